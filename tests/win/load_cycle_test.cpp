// A host that loads the plug-in for each call and frees it after: a hundred loads, each with both
// exports, leave neither committed memory nor handles nor thread storage behind in the one
// process.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/win/leak_check.h"
#include "tests/win/mailbox_fixture.h"
#include "tests/win/own_load_fixture.h"

namespace {

void Close(HWND form) { PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0); }

// One load of the plug-in, both its windows opened and closed, and its unload. In the manager a
// click on the row of a file that is no message makes the reading throw (and the window take it
// quietly), so the run-time's exception handling has run too.
void LoadCallFree(HWND host) {
  {
    const test::Plugin plugin;
    ASSERT_NE(plugin.Module(), nullptr);
    plugin.Call("vivadid", host, L"TVoce_mail", [](HWND form) {
      test::ManagerWindow(form).ClickRow(0);
      Close(form);
    });
    plugin.Call("set_ansver", host, L"TSet_ans", Close);
  }
  ASSERT_EQ(GetModuleHandleW(L"Velt_ans.dll"), nullptr) << "the plug-in stayed loaded";
}

std::vector<HANDLE> Added(const std::vector<HANDLE>& before, const std::vector<HANDLE>& after) {
  std::vector<HANDLE> added;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
  return added;
}

// Wine's printing driver, which the file dialogs bring in, makes this mutex at each of its loads
// and never closes it.
bool IsWinspoolMutex(HANDLE h) {
  return test::HandleKind(h) == L"Mutant" && test::HandleName(h).ends_with(L"\\__WINE_WINSPOOL_MUTEX__");
}

using LoadCycles = test::OwnLoadTest;

TEST_F(LoadCycles, AHundredLoadsWithBothExportsLeaveNoMemoryNoHandlesAndNoThreadStorage) {
  constexpr int kCycles = 100;
  // The first loads set up what the system keeps for later ones (its own DLLs, fonts, classes).
  for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(LoadCallFree(host_.Get()));
  const int64_t committed = test::CommittedBytes();
  const std::vector<HANDLE> handles = test::OpenHandles();
  const int tls = test::FreeTlsSlots();
  const DWORD start = GetTickCount();
  for (int i = 0; i < kCycles; ++i) ASSERT_NO_FATAL_FAILURE(LoadCallFree(host_.Get()));
  const DWORD took = GetTickCount() - start;
  const int64_t grown = test::CommittedBytes() - committed;
  const int tlsTaken = tls - test::FreeTlsSlots();
  std::vector<HANDLE> added = Added(handles, test::OpenHandles());
  std::map<std::wstring, int> kinds;
  for (HANDLE h : added) ++kinds[test::HandleKind(h) + L" " + test::HandleName(h)];
  std::printf("%d loads in %lu ms: committed memory %+lld bytes (%+lld a load), %zu handles more, "
              "%d TLS indices taken\n", kCycles, took, static_cast<long long>(grown),
              static_cast<long long>(grown / kCycles), added.size(), tlsTaken);
  for (const auto& [kind, count] : kinds) std::printf("  %d x %ls\n", count, kind.c_str());

  EXPECT_LT(grown, 256 * 1024);
  std::erase_if(added, IsWinspoolMutex);
  EXPECT_LE(added.size(), 8u);
  EXPECT_LE(tlsTaken, 0);
}

}  // namespace

namespace {

// The measures above see a leak of each kind, so the figures there mean what they say.
TEST(ProcessMeasures, SeeALeftHandleTlsIndexAndCommittedMemory) {
  const std::vector<HANDLE> before = test::OpenHandles();
  const int tls = test::FreeTlsSlots();
  const int64_t committed = test::CommittedBytes();
  const HANDLE semaphore = CreateSemaphoreW(nullptr, 0, 1, nullptr);
  const DWORD index = TlsAlloc();
  void* block = VirtualAlloc(nullptr, 1 << 20, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  EXPECT_EQ(Added(before, test::OpenHandles()), std::vector<HANDLE>{semaphore});
  EXPECT_EQ(test::HandleKind(semaphore), L"Semaphore");
  EXPECT_EQ(tls - test::FreeTlsSlots(), 1);
  EXPECT_GE(test::CommittedBytes() - committed, 1 << 20);
  VirtualFree(block, 0, MEM_RELEASE);
  TlsFree(index);
  CloseHandle(semaphore);
}

}  // namespace
