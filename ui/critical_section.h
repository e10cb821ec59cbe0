// A critical section of the platform (the DLL's C++ runtime has no mutex), entered for a scope.
#pragma once

#include <windows.h>

namespace ui {

class CriticalSection {
 public:
  CriticalSection() { InitializeCriticalSection(&section_); }
  ~CriticalSection() { DeleteCriticalSection(&section_); }
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

  class Lock {
   public:
    explicit Lock(CriticalSection& c) : c_(c) { EnterCriticalSection(&c_.section_); }
    ~Lock() { LeaveCriticalSection(&c_.section_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    CriticalSection& c_;
  };

 private:
  CRITICAL_SECTION section_;
};

}  // namespace ui
