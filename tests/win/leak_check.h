// What code leaves behind: GDI objects, USER objects, heap and committed memory, and handles.
// Wine's GetGuiResources, private-bytes and handle counters read 0, so the GDI and USER checks
// count how many more objects the process can still create (Wine's handle tables have fixed
// sizes), the memory checks add up the busy blocks of every heap or the committed regions of the
// address space, and the handle check tries every handle value.
//
// Use: wrap one whole use of a window in a function and ask what repeating it leaked, e.g.
//   EXPECT_EQ(test::GdiObjectsLeftBy([&] { plugin.Call("vivadid", host, L"TVoce_mail", use); }), 0);
// The first run is not counted: the system keeps some objects for later calls (fonts, caches).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test {

// How many GDI objects the process can still create now.
int FreeGdiSlots();
// How many USER objects (windows, menus, icons, accelerator tables share one table) it can still create.
int FreeUserSlots();
// How many thread storage (TLS) indices the process can still take.
int FreeTlsSlots();
// Bytes in use in all the process's heaps.
int64_t HeapBytesInUse();
// Bytes of the process's address space that are committed (heaps, stacks, mapped images).
int64_t CommittedBytes();
// The process's open handles, each as its value; Wine's handle count reads 0, so every value
// is tried.
std::vector<HANDLE> OpenHandles();
// The kind of object a handle is ("Semaphore", "Mutant", "Event"...).
std::wstring HandleKind(HANDLE handle);
// The object's name, empty for an unnamed one.
std::wstring HandleName(HANDLE handle);

// Runs `cycle` once, then `repeats` times more, and returns the GDI objects those repeats left.
int GdiObjectsLeftBy(const std::function<void()>& cycle, int repeats = 3);
int UserObjectsLeftBy(const std::function<void()>& cycle, int repeats = 3);
// The heap bytes those repeats left, per repeat.
int64_t HeapBytesLeftBy(const std::function<void()>& cycle, int repeats = 3);

}  // namespace test
