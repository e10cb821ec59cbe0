// What code leaves behind: GDI objects, USER objects and heap memory. Wine's GetGuiResources and
// private-bytes counters read 0, so the GDI and USER checks count how many more objects the process
// can still create (Wine's handle tables have fixed sizes), and the memory check adds up the busy
// blocks of every heap of the process.
//
// Use: wrap one whole use of a window in a function and ask what repeating it leaked, e.g.
//   EXPECT_EQ(test::GdiObjectsLeftBy([&] { plugin.Call("vivadid", host, L"TVoce_mail", use); }), 0);
// The first run is not counted: the system keeps some objects for later calls (fonts, caches).
#pragma once

#include <cstdint>
#include <functional>

namespace test {

// How many GDI objects the process can still create now.
int FreeGdiSlots();
// How many USER objects (windows, menus, icons, accelerator tables share one table) it can still create.
int FreeUserSlots();
// Bytes in use in all the process's heaps.
int64_t HeapBytesInUse();

// Runs `cycle` once, then `repeats` times more, and returns the GDI objects those repeats left.
int GdiObjectsLeftBy(const std::function<void()>& cycle, int repeats = 3);
int UserObjectsLeftBy(const std::function<void()>& cycle, int repeats = 3);
// The heap bytes those repeats left, per repeat.
int64_t HeapBytesLeftBy(const std::function<void()>& cycle, int repeats = 3);

}  // namespace test
