#include "tests/win/mailbox_fixture.h"

#include <commctrl.h>

#include <iterator>
#include <ostream>

#include "host/host_settings.h"
#include "tests/win/child_windows.h"
#include "tests/win/folder_files.h"
#include "tests/win/registry_fixture.h"
#include "ui/timer.h"

namespace test {

namespace {

// Depth first, since RemoveDirectoryW takes only an empty directory. A directory that does not
// exist is no error: the search fails and so does the removal, both quietly.
void RemoveTree(const std::wstring& dir) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = dir + L"\\" + name;
      // DeleteFileW refuses a read-only file. The directory test below still works because it
      // reads the attributes the search saved.
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(path);
      else
        DeleteFileW(path.c_str());
    } while (FindNextFileW(find, &data));
    // An open search handle would keep the directory from going away.
    FindClose(find);
  }
  RemoveDirectoryW(dir.c_str());
}

}  // namespace

void PrintTo(const Row& r, std::ostream* os) {
  auto narrow = [](const std::wstring& s) {
    std::string out;
    // Names outside ASCII print as question marks, so two different Cyrillic names of the same
    // length look alike in a failure message.
    for (wchar_t c : s) out += c < 128 ? char(c) : '?';
    return out;
  };
  *os << "{" << narrow(r.number) << ", " << narrow(r.date) << ", " << narrow(r.time) << ", "
      << narrow(r.name) << ", icon " << r.icon << (r.checked ? ", checked}" : "}");
}

ManagerWindow::ManagerWindow(HWND form)
    : form_(form), panel_(FindWindowExW(form, nullptr, L"TPanel", nullptr)) {}

HWND ManagerWindow::At(const wchar_t* className, int left, int top) const {
  return ChildAt(panel_, className, left, top);
}

std::vector<Row> ManagerWindow::Rows() const {
  const HWND list = List();
  auto text = [list](int row, int column) {
    wchar_t buffer[512] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 512;
    SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return std::wstring(buffer);
  };
  std::vector<Row> rows;
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = i;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // The state image index sits in bits 12 to 15: 1 is an unchecked box, 2 a checked one, so
    // 0x2000 >> 12 == 2 reads as checked.
    const auto state = SendMessageW(list, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK);
    rows.push_back({text(i, 0), text(i, 1), text(i, 2), text(i, 3), item.iImage,
                    ((state & LVIS_STATEIMAGEMASK) >> 12) == 2});
  }
  return rows;
}

void ManagerWindow::Check(int row) const { ListView_SetCheckState(List(), row, TRUE); }

void ManagerWindow::Slide(int position) const {
  const HWND slider = Slider();
  SendMessageW(slider, TBM_SETPOS, TRUE, position);
  // TBM_SETPOS moves the thumb without notifying the parent, so the scroll message is sent by
  // hand.
  SendMessageW(GetParent(slider), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
               reinterpret_cast<LPARAM>(slider));
}

void ManagerWindow::Reactivate() const {
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr,
                               nullptr, nullptr, nullptr);
  SetActiveWindow(other);
  SetActiveWindow(form_);
  DestroyWindow(other);
  SetActiveWindow(form_);
}

// The first match wins: with x.wav and ~x.wav both shown as x.wav, this gives the upper row.
int ManagerWindow::RowOf(const std::wstring& name) const {
  const std::vector<Row> rows = Rows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].name == name) return static_cast<int>(i);
  ADD_FAILURE() << "no row for a name";
  return -1;
}

int ManagerWindow::SelectedRow() const { return ListView_GetNextItem(List(), -1, LVNI_SELECTED); }

void ManagerWindow::ClickRow(int row, WPARAM held) const {
  const HWND list = List();
  RECT r{};
  ASSERT_TRUE(ListView_GetItemRect(list, row, &r, LVIR_BOUNDS));
  const LPARAM at = MAKELPARAM(r.left + 200, (r.top + r.bottom) / 2);  // on the name column
  // The list view follows a press until the button comes up, so the release waits in the queue.
  PostMessageW(list, WM_LBUTTONUP, held, at);
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON | held, at);
  PumpMessages(30);
}

void ManagerWindow::PressKey(WORD key, int downs) const {
  const HWND focus = GetFocus();
  // Bit 30 says the key was already down, which marks the second and later presses as repeats; the
  // release below also has bit 31 set. GetFocus sees only the calling thread's focus, so this must
  // run on the window's thread.
  for (int i = 0; i < downs; ++i) PostMessageW(focus, WM_KEYDOWN, key, i ? 0x40000001 : 1);
  PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
}

void Click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

std::wstring ManyMessages() {
  wchar_t folder[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableW(L"VELT_MANY_MESSAGES", folder, MAX_PATH);
  return n && n < MAX_PATH ? folder : L"";
}

namespace {

void Send(const std::vector<WORD>& keys, DWORD flags) {
  std::vector<INPUT> input(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    input[i].type = INPUT_KEYBOARD;
    input[i].ki.wVk = keys[i];
    input[i].ki.dwFlags = flags;
  }
  ASSERT_EQ(SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT)), input.size());
}

}  // namespace

void KeysDown(std::initializer_list<WORD> keys) { Send(keys, 0); }

void KeysUp(std::initializer_list<WORD> keys) { Send({std::rbegin(keys), std::rend(keys)}, KEYEVENTF_KEYUP); }

void Chord(std::initializer_list<WORD> held, WORD key) {
  std::vector<WORD> keys(held);
  keys.push_back(key);
  Send(keys, 0);
  Send({keys.rbegin(), keys.rend()}, KEYEVENTF_KEYUP);
}

void MailboxTest::SetUp() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring scratch = std::wstring(temp) + L"velt_manager_" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(scratch.c_str(), nullptr);
  mailbox_ = scratch + L"\\Почта";
  // Clears what an earlier run with the same process id, or an earlier SetUp in this test, may
  // have left.
  RemoveTree(mailbox_);
  ASSERT_TRUE(CreateDirectoryW(mailbox_.c_str(), nullptr));
  SettingsKey::Remove();
}

void MailboxTest::TearDown() {
  SettingsKey::Remove();
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  SetCurrentDirectoryW(temp);  // a test may have made the mailbox's folder current
  RemoveTree(mailbox_.substr(0, mailbox_.find_last_of(L'\\')));
}

SYSTEMTIME MailboxTest::Noon() {
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 12;
  t.wDay = 21;
  t.wHour = 12;
  return t;
}

void MailboxTest::Make(const std::wstring& name, DWORD size, const SYSTEMTIME& local,
                       DWORD attributes) const {
  const std::wstring path = mailbox_ + L"\\" + name;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const std::vector<char> bytes(size, 'x');
  DWORD written = 0;
  if (size) WriteFile(file, bytes.data(), size, &written, nullptr);
  FILETIME localTime, utc;
  SystemTimeToFileTime(&local, &localTime);
  LocalFileTimeToFileTime(&localTime, &utc);
  // Set after the write, which would otherwise stamp the current time.
  SetFileTime(file, nullptr, nullptr, &utc);
  CloseHandle(file);
  // Attributes come last, once the contents and time are in place and the handle is closed.
  SetFileAttributesW(path.c_str(), attributes);
}

void MailboxTest::Write(const std::wstring& name, const std::vector<uint8_t>& bytes) const {
  HANDLE file = CreateFileW((mailbox_ + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  if (!bytes.empty()) WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  CloseHandle(file);
  ASSERT_EQ(written, bytes.size());
}

bool MailboxTest::Exists(const std::wstring& name) const {
  return GetFileAttributesW((mailbox_ + L"\\" + name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::wstring> MailboxTest::Files() const { return FilesIn(mailbox_); }

void MailboxTest::Open(const std::function<void(const ManagerWindow&)>& during) {
  OpenOn(mailbox_, during);
}

void MailboxTest::OpenOn(const std::wstring& directory,
                         const std::function<void(const ManagerWindow&)>& during) {
  // If either assertion fails, `during` never runs, so OpenAndRead returns no rows and RunSteps
  // returns 0.
  ASSERT_NE(plugin_.Module(), nullptr);
  ASSERT_TRUE(host::PointSettingsAtMailbox(directory));
  plugin_.Call("vivadid", host_.Get(), L"TVoce_mail", [&](HWND form) { during(ManagerWindow(form)); });
}

std::vector<Row> MailboxTest::OpenAndRead() {
  std::vector<Row> rows;
  Open([&](const ManagerWindow& w) {
    rows = w.Rows();
    Click(w.Exit());
  });
  return rows;
}

void MailboxTest::OpenAndRun(const std::vector<Step>& steps) {
  bool exited = false;
  EXPECT_EQ(RunSteps(steps, exited), steps.size()) << "the window closed before every step ran";
}

bool MailboxTest::OpenAndRunToClose(const std::vector<Step>& steps) {
  bool exited = false;
  EXPECT_EQ(RunSteps(steps, exited), steps.size()) << "the window closed before every step ran";
  // `exited` is set only by the tick after the last step, so false means the window was gone
  // before that tick.
  return !exited;
}

// With two steps, ticks one and two run them and tick three clicks Exit. If step two closes the
// window, tick three never comes and `exited` stays false.
size_t MailboxTest::RunSteps(const std::vector<Step>& steps, bool& exited) {
  size_t next = 0;
  ui::Timer ticks(50);
  Open([&](const ManagerWindow& w) {
    // `w` is copied because the callback's ManagerWindow is a temporary that is gone when the
    // ticks arrive; the locals taken by reference live until Open returns.
    ticks.SetOnTimer([&, w] {
      ticks.SetEnabled(false);  // a step that waits pumps the ticks too
      if (next < steps.size()) {
        // `next` moves on before the step runs, so a step that closes the window still counts as
        // run.
        steps[next++](w);
        ticks.SetEnabled(true);
        return;
      }
      exited = true;
      Click(w.Exit());
    });
    ticks.SetEnabled(true);
  });
  return next;
}

}  // namespace test
