#include "tests/win/leak_check.h"

#include <windows.h>

#include <vector>

namespace test {

int FreeGdiSlots() {
  std::vector<HRGN> taken;
  while (HRGN r = CreateRectRgn(0, 0, 1, 1)) taken.push_back(r);
  for (HRGN r : taken) DeleteObject(r);
  return static_cast<int>(taken.size());
}

int GdiObjectsLeftBy(const std::function<void()>& cycle, int repeats) {
  cycle();
  const int before = FreeGdiSlots();
  for (int i = 0; i < repeats; ++i) cycle();
  return before - FreeGdiSlots();
}

}  // namespace test
