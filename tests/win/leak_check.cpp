#include "tests/win/leak_check.h"

#include <windows.h>

#include <vector>

namespace test {

namespace {

// How much `measure` fell over `repeats` runs of `cycle`, after one run that is not counted.
int64_t FallBy(const std::function<void()>& cycle, int repeats, int64_t (*measure)()) {
  cycle();
  const int64_t before = measure();
  for (int i = 0; i < repeats; ++i) cycle();
  return before - measure();
}

// The wrappers widen the result, so that all three measures have the one function type FallBy
// takes.
int64_t FreeGdi() { return FreeGdiSlots(); }
int64_t FreeUser() { return FreeUserSlots(); }
// Negated because a leak makes heap use grow: from 1000 to 1300 bytes, FallBy gets -1000 - (-1300)
// = 300.
int64_t NegativeHeapBytes() { return -HeapBytesInUse(); }

}  // namespace

int FreeGdiSlots() {
  std::vector<HRGN> taken;
  while (HRGN r = CreateRectRgn(0, 0, 1, 1)) taken.push_back(r);
  for (HRGN r : taken) DeleteObject(r);
  return static_cast<int>(taken.size());
}

int FreeUserSlots() {
  // An accelerator table is the smallest USER object: one handle and no GDI object behind it.
  ACCEL key{FVIRTKEY, VK_F1, 1};
  std::vector<HACCEL> taken;
  while (HACCEL a = CreateAcceleratorTableW(&key, 1)) taken.push_back(a);
  for (HACCEL a : taken) DestroyAcceleratorTable(a);
  return static_cast<int>(taken.size());
}

int FreeTlsSlots() {
  std::vector<DWORD> taken;
  for (DWORD index; (index = TlsAlloc()) != TLS_OUT_OF_INDEXES;) taken.push_back(index);
  for (DWORD index : taken) TlsFree(index);
  return static_cast<int>(taken.size());
}

int64_t HeapBytesInUse() {
  std::vector<HANDLE> heaps(64);
  DWORD count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
  if (count > heaps.size()) {
    heaps.resize(count);
    count = GetProcessHeaps(count, heaps.data());
  }
  int64_t busy = 0;
  // The second bound matters when more heaps appear between the two calls and the count again
  // exceeds the room.
  for (DWORD i = 0; i < count && i < heaps.size(); ++i) {
    if (!HeapLock(heaps[i])) continue;
    // HeapWalk starts at the heap's first block only when the entry's data pointer is null, so the
    // entry is zeroed for each heap.
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heaps[i], &entry))
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += entry.cbData;
    HeapUnlock(heaps[i]);
  }
  return busy;
}

int64_t CommittedBytes() {
  int64_t committed = 0;
  MEMORY_BASIC_INFORMATION region{};
  for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
       at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT) committed += static_cast<int64_t>(region.RegionSize);
    if (region.RegionSize == 0) break;
  }
  return committed;
}

std::vector<HANDLE> OpenHandles() {
  // Handles are multiples of 4, given out from the lowest free one: past a long run of closed
  // values there are no more.
  std::vector<HANDLE> open;
  DWORD flags = 0;
  for (uintptr_t value = 4, unused = 0; unused < 4096; value += 4) {
    const HANDLE h = reinterpret_cast<HANDLE>(value);
    if (GetHandleInformation(h, &flags)) {
      open.push_back(h);
      unused = 0;
    } else {
      ++unused;
    }
  }
  return open;
}

namespace {

// What NtQueryObject tells of a handle that starts with a UNICODE_STRING: the object's name (1) or
// its type's name (2).
std::wstring ObjectText(HANDLE handle, int what) {
  using QueryObject = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  static const auto query = reinterpret_cast<QueryObject>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
  alignas(8) unsigned char info[1024] = {};
  if (!query || query(handle, what, info, sizeof info, nullptr) < 0) return L"?";
  const USHORT bytes = *reinterpret_cast<const USHORT*>(info);
  const wchar_t* text = *reinterpret_cast<wchar_t* const*>(info + sizeof(void*));
  return text ? std::wstring(text, bytes / sizeof(wchar_t)) : std::wstring();
}

}  // namespace

std::wstring HandleKind(HANDLE handle) { return ObjectText(handle, 2); }

std::wstring HandleName(HANDLE handle) { return ObjectText(handle, 1); }

int GdiObjectsLeftBy(const std::function<void()>& cycle, int repeats) {
  return static_cast<int>(FallBy(cycle, repeats, FreeGdi));
}

int UserObjectsLeftBy(const std::function<void()>& cycle, int repeats) {
  return static_cast<int>(FallBy(cycle, repeats, FreeUser));
}

int64_t HeapBytesLeftBy(const std::function<void()>& cycle, int repeats) {
  return FallBy(cycle, repeats, NegativeHeapBytes) / repeats;
}

}  // namespace test
