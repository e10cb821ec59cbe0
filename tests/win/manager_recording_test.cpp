// Finding the messages being recorded through the shipped DLL: every listed file is asked, off the
// window's thread, however long ago the directory says it was written, and a row acted on before
// that asking has reached it is asked first. The writer is the test, holding a real file open for
// writing in a scratch mailbox; the asking thread is held back by a stand-in for the DLL's
// CreateFileW that lets only the window's thread ask the recording. Closing the window while the
// asking goes on leaves no thread of the DLL.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/win/iat_patch.h"
#include "tests/win/mailbox_fixture.h"
#include "tests/win/popup_menus.h"
#include "tests/win/trash_folder.h"
#include "tests/win/wave_file.h"

namespace {

using test::Click;
using test::ManagerWindow;
using test::Row;

// The row showing this name in rows read back; -1 for none.
int RowNamed(const std::vector<Row>& rows, const std::wstring& name) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].name == name) return int(i);
  return -1;
}

// A message file another program holds open for writing, sharing reading and deleting (so a
// delete would be carried out when it closes), its last-write time set an hour back: on NTFS the
// directory shows such a file with the time it was opened.
class OldRecording {
 public:
  explicit OldRecording(const std::wstring& path)
      : file_(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                          nullptr)) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const uint64_t ago = ((uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime) - 36'000'000'000ull;
    written_ = {DWORD(ago), DWORD(ago >> 32)};
    if (file_ != INVALID_HANDLE_VALUE && !SetFileTime(file_, nullptr, nullptr, &written_)) Close();
  }
  OldRecording(const OldRecording&) = delete;
  OldRecording& operator=(const OldRecording&) = delete;
  ~OldRecording() { Close(); }

  bool Recording() const { return file_ != INVALID_HANDLE_VALUE; }
  FILETIME Written() const { return written_; }

 private:
  void Close() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
  }

  HANDLE file_;
  FILETIME written_{};
};

// Holds back every other thread's CreateFileW on one file until released (or 10 s have passed),
// so that the DLL's asking thread has not reached it while the window's thread acts.
class AskingHeldBack {
 public:
  AskingHeldBack(HMODULE module, std::wstring path)
      : path_(std::move(path)),
        window_(GetCurrentThreadId()),
        release_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        patch_(module, "KERNEL32.dll", "CreateFileW", reinterpret_cast<const void*>(&Open)) {
    active = this;
  }
  ~AskingHeldBack() {
    Release();
    active = nullptr;
    CloseHandle(release_);
  }
  AskingHeldBack(const AskingHeldBack&) = delete;
  AskingHeldBack& operator=(const AskingHeldBack&) = delete;

  bool Applied() const { return patch_.Applied() && release_; }
  // Whether another thread has been held back on the file.
  bool Holding() const { return held_ != 0; }
  void Release() const { SetEvent(release_); }

 private:
  static HANDLE WINAPI Open(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD how,
                            DWORD flags, HANDLE model) {
    AskingHeldBack& me = *active;
    if (GetCurrentThreadId() != me.window_ && name && _wcsicmp(name, me.path_.c_str()) == 0) {
      InterlockedExchange(&me.held_, 1);
      WaitForSingleObject(me.release_, 10000);
    }
    return me.patch_.Original<decltype(&CreateFileW)>()(name, access, share, security, how, flags, model);
  }

  static inline AskingHeldBack* active = nullptr;
  std::wstring path_;
  DWORD window_;
  HANDLE release_;
  LONG held_ = 0;
  test::ImportPatch patch_;
};

// The process's threads that started in the module's code.
int ThreadsOf(HMODULE module) {
  using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  const auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationThread")));
  const auto* base = reinterpret_cast<const BYTE*>(module);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(
      base + reinterpret_cast<const IMAGE_DOS_HEADER*>(module)->e_lfanew);
  const BYTE* end = base + nt->OptionalHeader.SizeOfImage;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (!query || snapshot == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != GetCurrentProcessId()) continue;
    const HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
    if (!thread) continue;
    const BYTE* start = nullptr;
    constexpr int kWin32StartAddress = 9;  // ThreadQuerySetWin32StartAddress
    if (query(thread, kWin32StartAddress, &start, sizeof start, nullptr) == 0 && start >= base && start < end) ++count;
    CloseHandle(thread);
  }
  CloseHandle(snapshot);
  return count;
}

class ManagerFindsRecordings : public test::MailboxTest {
 protected:
  std::wstring Path(const std::wstring& name) const { return mailbox_ + L"\\" + name; }
  // Three messages of a short tone: a.wav, b.wav and c.wav.
  void MakeMessages() const {
    test::Tone tone;
    tone.Milliseconds = 300;
    for (const wchar_t* name : {L"a.wav", L"b.wav", L"c.wav"}) ASSERT_TRUE(test::WriteToneFile(Path(name), tone));
  }
  // The directory's own time of a file, as the listing reads it.
  FILETIME ListedTime(const std::wstring& name) const {
    WIN32_FIND_DATAW data{};
    const HANDLE find = FindFirstFileW(Path(name).c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
    return data.ftLastWriteTime;
  }
};

TEST_F(ManagerFindsRecordings, ARecordingTheDirectoryShowsAsWrittenAnHourAgoShowsTheRecordingIcon) {
  MakeMessages();
  OldRecording recording(Path(L"b.wav"));
  ASSERT_TRUE(recording.Recording());
  const FILETIME written = recording.Written();
  const FILETIME listed = ListedTime(L"b.wav");
  ASSERT_EQ(CompareFileTime(&listed, &written), 0) << "the directory shows the time set back";
  Open([&](const ManagerWindow& w) {
    EXPECT_TRUE(test::WaitFor([&] { return w.Rows().size() == 3 && w.Rows()[1].icon == 3; }, 3000))
        << "icon " << w.Rows()[1].icon;
    EXPECT_EQ(w.Rows()[0].icon, 1);
    EXPECT_EQ(w.Rows()[2].icon, 1);
    Click(w.Exit());
  });
}

// Each action on the row of a recording that the asking thread has not reached: the file keeps
// its name and its place, and the row shows it being recorded.
TEST_F(ManagerFindsRecordings, AnActionOnARowNotAskedYetAsksItsFileFirst) {
  const struct {
    const char* name;
    std::function<void(const ManagerWindow&)> act;
  } cases[] = {
      {"a click", [](const ManagerWindow& w) { w.ClickRow(1); }},
      {"the row menu's Удалить",
       [](const ManagerWindow& w) {
         test::MenuAnswer answer(L"Удалить");
         test::RightClickRow(w.List(), 1);
         test::PumpMessages(300);
         EXPECT_EQ(answer.Shown(), 1);
       }},
      {"playing in order",
       [](const ManagerWindow& w) {
         Click(w.InOrder());
         test::WaitFor([&] {
           const std::vector<Row> rows = w.Rows();
           const int c = RowNamed(rows, L"c.wav");
           return c >= 0 && rows[size_t(c)].icon == 0;
         }, 8000);
         Click(w.Stop());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    MakeMessages();
    OldRecording recording(Path(L"b.wav"));
    ASSERT_TRUE(recording.Recording());
    AskingHeldBack held(plugin_.Module(), Path(L"b.wav"));
    ASSERT_TRUE(held.Applied());
    const test::TrashFolder trash;
    ASSERT_TRUE(trash.Ready()) << "XDG_DATA_HOME names no trash of the tests' own";
    std::vector<Row> rows;
    Open([&](const ManagerWindow& w) {
      EXPECT_TRUE(test::WaitFor([&] { return held.Holding(); }, 3000)) << "the asking thread never came to it";
      c.act(w);
      rows = w.Rows();
      held.Release();
      Click(w.Exit());
    });
    EXPECT_TRUE(Exists(L"b.wav")) << "neither marked nor deleted";
    EXPECT_TRUE(trash.Files().empty());
    const int row = RowNamed(rows, L"b.wav");
    ASSERT_GE(row, 0);
    EXPECT_EQ(rows[size_t(row)].icon, 3);
    TearDown();
  }
}

// Closed at once on ten thousand messages, while its thread is still asking them.
TEST_F(ManagerFindsRecordings, NoThreadOfTheDllIsLeftWhenTheWindowClosesWhileFilesAreBeingAsked) {
  const std::wstring folder = test::ManyMessages();
  ASSERT_FALSE(folder.empty()) << "VELT_MANY_MESSAGES names no folder: made by tests/win/many_messages.sh";
  int during = -1;
  OpenOn(folder, [&](const ManagerWindow& w) {
    EXPECT_EQ(w.Rows().size(), 10000u);
    during = ThreadsOf(plugin_.Module());
    Click(w.Exit());
  });
  EXPECT_GE(during, 1) << "the watch's thread runs while the window is open";
  EXPECT_EQ(ThreadsOf(plugin_.Module()), 0);
}

}  // namespace
