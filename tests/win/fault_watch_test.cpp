// The watch for hard faults sees one that the message dispatch swallows (a timer procedure's), and
// none of another module's.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

#include "tests/win/fault_watch.h"
#include "tests/win/plugin.h"

namespace {

volatile uintptr_t g_badAddress = 8;  // not constant, so the write is a real access

void CALLBACK WriteNowhere(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  *reinterpret_cast<volatile int*>(g_badAddress) = 1;
}

TEST(FaultWatch, SeesAFaultTheDispatchSwallows) {
  const test::FaultWatch watch(GetModuleHandleW(nullptr));
  SetTimer(nullptr, 0, 1, WriteNowhere);
  test::PumpMessages(100);
  EXPECT_EQ(watch.Faults(), 1);
  EXPECT_EQ(watch.FirstCode(), DWORD(EXCEPTION_ACCESS_VIOLATION));
}

TEST(FaultWatch, IgnoresOtherModules) {
  const test::FaultWatch watch(GetModuleHandleW(L"kernel32.dll"));
  SetTimer(nullptr, 0, 1, WriteNowhere);
  test::PumpMessages(100);
  EXPECT_EQ(watch.Faults(), 0);
}

}  // namespace
