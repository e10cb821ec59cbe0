// The mailbox folder removed while the manager is open and then made again with its files, through
// the shipped DLL. The window keeps the folder its current directory, which no Windows program can
// remove then; a program of the system (rm, started through Wine) can, as another user's or a
// network share's removal would.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/win/mailbox_fixture.h"
#include "tests/win/trash_folder.h"

namespace {

using test::Click;
using test::ManagerWindow;
using test::Row;

std::vector<std::wstring> Names(const std::vector<Row>& rows) {
  std::vector<std::wstring> names;
  for (const Row& r : rows) names.push_back(r.name);
  return names;
}

// Pumps the window's loop until `done` holds; the milliseconds it took, or -1 after `limitMs`.
long WaitFor(const std::function<bool()>& done, DWORD limitMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > limitMs) return -1;
    test::PumpMessages(10);
  }
  return static_cast<long>(GetTickCount() - start);
}

// Removes a folder with everything in it through the system's rm; false when it could not be started.
bool RemoveFromOutside(const std::wstring& folder) {
  const std::string unix = test::UnixPathOf(folder);
  if (unix.empty()) return false;
  std::wstring command = L"start.exe /unix /bin/rm -rf \"";
  wchar_t wide[MAX_PATH * 2] = {};
  MultiByteToWideChar(CP_UTF8, 0, unix.c_str(), -1, wide, MAX_PATH * 2);
  command += wide;
  command += L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

class ManagerFolder : public test::MailboxTest {};

TEST_F(ManagerFolder, TheFolderRemovedEmptiesTheListAndItsFilesComeBackWithIt) {
  Make(L"a.wav", 20000);
  Make(L"b.wav", 20000);
  Open([&](const ManagerWindow& w) {
    const std::wstring label = test::WindowText(w.Header());
    EXPECT_EQ(Names(w.Rows()), (std::vector<std::wstring>{L"a.wav", L"b.wav"}));
    EXPECT_TRUE(RemoveFromOutside(mailbox_));
    EXPECT_GE(WaitFor([&] { return GetFileAttributesW(mailbox_.c_str()) == INVALID_FILE_ATTRIBUTES; }, 5000), 0)
        << "rm never removed the folder";
    const long emptied = WaitFor([&] { return w.Rows().empty(); }, 3000);
    EXPECT_GE(emptied, 0) << "the rows of the files gone stayed";
    EXPECT_EQ(test::WindowText(w.Header()), label);
    // The folder back, with its files.
    EXPECT_TRUE(CreateDirectoryW(mailbox_.c_str(), nullptr));
    Make(L"a.wav", 20000);
    Make(L"c.wav", 20000);
    const long back = WaitFor([&] { return Names(w.Rows()) == std::vector<std::wstring>{L"a.wav", L"c.wav"}; }, 5000);
    std::printf("[ folder gone: %ld ms to an empty list; back: %ld ms to its rows ]\n", emptied, back);
    EXPECT_GE(back, 0) << "the files of the folder back never showed";
    // And new files follow as before.
    Make(L"d.wav", 20000);
    EXPECT_GE(WaitFor([&] { return w.Rows().size() == 3; }, 2000), 0) << "a file after the folder came back";
    Click(w.Exit());
  });
}

}  // namespace
