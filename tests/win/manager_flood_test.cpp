// A flood of files arriving while the manager is open, through the shipped DLL: a thread of the
// test writes 2 000 messages at once while another asks the window every 5 ms whether it answers;
// the rows are read back from the real list view, once with the files named to the window as they
// come, once with more notices than the watch can name (its threads held meanwhile). The figures
// (the longest wait for an answer, the time to the last row) are printed for the record.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <cstdio>
#include <memory>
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

// The threads of the DLL that run, suspended for the object's life: the mailbox's watch held back,
// as on a loaded machine, while notices pile up beyond what its buffer can name.
class HeldThreads {
 public:
  explicit HeldThreads(HMODULE module) {
    using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll"), "NtQueryInformationThread")));
    const auto base = reinterpret_cast<const BYTE*>(module);
    const auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const DWORD size = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew)->OptionalHeader.SizeOfImage;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (!query || snapshot == INVALID_HANDLE_VALUE) return;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
      if (entry.th32OwnerProcessID != GetCurrentProcessId() || entry.th32ThreadID == GetCurrentThreadId()) continue;
      const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME | THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
      if (!thread) continue;
      const BYTE* start = nullptr;
      constexpr int kStartAddress = 9;  // ThreadQuerySetWin32StartAddress
      if (query(thread, kStartAddress, &start, sizeof start, nullptr) == 0 && start >= base && start < base + size &&
          SuspendThread(thread) != DWORD(-1))
        threads_.push_back(thread);
      else
        CloseHandle(thread);
    }
    CloseHandle(snapshot);
  }
  ~HeldThreads() {
    for (const HANDLE thread : threads_) {
      ResumeThread(thread);
      CloseHandle(thread);
    }
  }
  HeldThreads(const HeldThreads&) = delete;
  HeldThreads& operator=(const HeldThreads&) = delete;

  size_t Count() const { return threads_.size(); }

 private:
  std::vector<HANDLE> threads_;
};

class ManagerFlood : public test::MailboxTest {};

// Followed as they come, the files reach the window by name; with the DLL's threads held until all
// are written, their notices overflow the watch's buffer, and the list is read again whole.
TEST_F(ManagerFlood, TwoThousandFilesAreListedWhileTheWindowAnswersAndTheChecksStay) {
  const struct {
    const char* name;
    bool held;
  } cases[] = {{"followed by name", false}, {"too many to name", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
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
        auto held = c.held ? std::make_unique<HeldThreads>(plugin_.Module()) : nullptr;
        EXPECT_TRUE(!held || held->Count() > 0) << "the DLL's threads were found";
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
        if (held) {
          writing.Join();
          held.reset();
      }
      // One message a look, so that the looking costs the window nothing to speak of.
      while (ListView_GetItemCount(w.List()) < 4 + kFlood && GetTickCount() - start < 20000) test::PumpMessages(20);
      listedAfter = GetTickCount() - start;
      writing.Join();
      test::PumpMessages(500);  // anything still to come
      }
      rows = w.Rows();
      Click(w.Exit());
    });
    std::printf("[ %s, %d files: listed after %lu ms; the window's longest wait to answer %lu ms ]\n", c.name,
                kFlood, static_cast<unsigned long>(listedAfter), static_cast<unsigned long>(longest));
    ASSERT_EQ(rows.size(), size_t(4 + kFlood));
    EXPECT_EQ(rows.front().name, L"a.wav");
    EXPECT_EQ(rows.back().name, FloodName(kFlood - 1));
    std::vector<std::wstring> checked;
    for (const Row& r : rows)
      if (r.checked) checked.push_back(r.name);
    EXPECT_EQ(checked, (std::vector<std::wstring>{L"b.wav", L"d.wav"})) << "the checks stay with their rows";
    EXPECT_EQ(rows.back().number, std::to_wstring(4 + kFlood));
  }
}

}  // namespace
