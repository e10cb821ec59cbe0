// A flood of files arriving while the manager is open, through the shipped DLL: a thread of the
// test writes 2 000 messages at once while another asks the window every 5 ms whether it answers;
// the rows are read back from the real list view. The figures (the longest wait for an answer, the
// time to the last row) are printed for the record.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/win/mailbox_fixture.h"
#include "tests/win/test_thread.h"

namespace {

using test::Click;
using test::ManagerWindow;
using test::Row;
using test::TestThread;

constexpr int kFlood = 2000;

// Long names, as a host that puts the caller's name in them writes: more than the watch's notices
// can name at once.
std::wstring FloodName(int i) { return L"m" + std::to_wstring(10000 + i) + L"_" + std::wstring(100, L'x') + L".wav"; }

class ManagerFlood : public test::MailboxTest {};

TEST_F(ManagerFlood, TwoThousandFilesAreListedWhileTheWindowAnswersAndTheChecksStay) {
  for (const wchar_t* name : {L"a.wav", L"b.wav", L"c.wav", L"d.wav"}) Make(name, 20000);
  std::vector<Row> rows;
  DWORD longest = 0, listedAfter = 0;
  Open([&](const ManagerWindow& w) {
    w.Check(1);
    w.Check(3);
    const HWND form = w.Form();
    {
    // How long the window takes to answer, asked without a pause between answers.
    TestThread asking([&](TestThread& self) {
      while (!self.Stopping()) {
        const DWORD sent = GetTickCount();
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(form, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer);
        const DWORD took = GetTickCount() - sent;
        if (took > longest) longest = took;
        Sleep(5);
      }
    });
    const std::wstring mailbox = mailbox_;
    const DWORD start = GetTickCount();
    TestThread writing([&](TestThread&) {
      const std::vector<char> bytes(2000, 'x');
      for (int i = 0; i < kFlood; ++i) {
        const std::wstring path = mailbox + L"\\" + FloodName(i);
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
        CloseHandle(file);
      }
    });
    // One message a look, so that the looking costs the window nothing to speak of.
    while (ListView_GetItemCount(w.List()) < 4 + kFlood && GetTickCount() - start < 20000) test::PumpMessages(20);
    listedAfter = GetTickCount() - start;
    writing.Join();
    test::PumpMessages(500);  // anything still to come
    }
    rows = w.Rows();
    Click(w.Exit());
  });
  std::printf("[ %d files: listed after %lu ms; the window's longest wait to answer %lu ms ]\n", kFlood,
              static_cast<unsigned long>(listedAfter), static_cast<unsigned long>(longest));
  ASSERT_EQ(rows.size(), size_t(4 + kFlood));
  EXPECT_EQ(rows.front().name, L"a.wav");
  EXPECT_EQ(rows.back().name, FloodName(kFlood - 1));
  std::vector<std::wstring> checked;
  for (const Row& r : rows)
    if (r.checked) checked.push_back(r.name);
  EXPECT_EQ(checked, (std::vector<std::wstring>{L"b.wav", L"d.wav"})) << "the checks stay with their rows";
  EXPECT_EQ(rows.back().number, std::to_wstring(4 + kFlood));
}

}  // namespace
