/*
 * Measures what repeated runs of a function leave behind, by taking a number before and after the
 * repeats. Free GDI and USER slots are counted by creating small objects until that fails and then
 * destroying them all; heap use is the sum of the busy blocks in the heaps that can be locked. All
 * three go through one routine that reports how far its number fell.
 */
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
