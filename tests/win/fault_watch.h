// Hard faults (access violations, divide errors) raised by code of one module. Under Wine such a
// fault inside a window procedure can be swallowed by the message dispatch, so a test that must
// see it watches for it with a vectored handler for as long as this object lives.
#pragma once

#include <windows.h>

namespace test {

class FaultWatch {
 public:
  explicit FaultWatch(HMODULE module);
  FaultWatch(const FaultWatch&) = delete;
  FaultWatch& operator=(const FaultWatch&) = delete;
  ~FaultWatch();

  // Hard faults seen so far at an address inside the module, and the code of the first.
  int Faults() const;
  DWORD FirstCode() const;

 private:
  void* handler_;
};

}  // namespace test
