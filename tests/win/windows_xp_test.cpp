// The shipped DLL as Windows XP SP3 answers its calls, where XP refuses arguments that later Windows
// take: a stand-in for the import that keeps XP's rules.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/win/iat_patch.h"
#include "tests/win/mailbox_fixture.h"

namespace {

// XP's FindFirstFileExW knows only the standard information level and no flags (the basic level
// and the large fetch came with Windows 7); it refuses the others as an invalid parameter.
HANDLE WINAPI XpFindFirstFileExW(LPCWSTR name, FINDEX_INFO_LEVELS level, LPVOID data,
                                 FINDEX_SEARCH_OPS search, LPVOID filter, DWORD flags) {
  if (level != FindExInfoStandard || flags != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  return FindFirstFileExW(name, level, data, search, filter, flags);
}

class ManagerOnXp : public test::MailboxTest {
 protected:
  test::ImportPatch find_{plugin_.Module(), "KERNEL32.dll", "FindFirstFileExW",
                          reinterpret_cast<const void*>(&XpFindFirstFileExW)};
};

TEST_F(ManagerOnXp, ListsTheMailbox) {
  ASSERT_TRUE(find_.Applied());
  Make(L"a.wav", 2000);
  Make(L"b.wav", 0);
  std::vector<std::wstring> names;
  for (const test::Row& row : OpenAndRead()) names.push_back(row.name);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"a.wav", L"b.wav"}));
}

}  // namespace
