// The DLL's allocations above a limit fail, as they do in a process whose address space is used
// up: a stand-in for the malloc it imports (operator new allocates through it).
#pragma once

#include <windows.h>

#include <cstddef>

#include "tests/win/iat_patch.h"

namespace test {

class AllocationLimit {
 public:
  AllocationLimit(HMODULE module, size_t limit)
      : patch_(module, "msvcrt.dll", "malloc", reinterpret_cast<const void*>(&Limited)) {
    limit_ = limit;
    original_ = patch_.Original<Malloc>();
  }
  bool Applied() const { return patch_.Applied(); }

 private:
  using Malloc = void*(__cdecl*)(size_t);
  static void* __cdecl Limited(size_t bytes) { return bytes > limit_ ? nullptr : original_(bytes); }
  static inline size_t limit_ = 0;
  static inline Malloc original_ = nullptr;
  ImportPatch patch_;
};

}  // namespace test
