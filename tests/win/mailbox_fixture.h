// A scratch mailbox directory (with a Cyrillic name, so the path needs the host's code page) that
// the settings point at, its files made with exact sizes, times and attributes, and the manager
// window opened on it through the shipped DLL, with its real controls found by class and place.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/win/plugin.h"

namespace test {

// What one row of the message list shows, read back from the list view.
struct Row {
  std::wstring number, date, time, name;
  int icon = -1;
  bool checked = false;
  friend bool operator==(const Row&, const Row&) = default;
};
void PrintTo(const Row& row, std::ostream* os);

class ManagerWindow {
 public:
  explicit ManagerWindow(HWND form);

  HWND Form() const { return form_; }
  HWND Panel1() const { return panel_; }
  HWND At(const wchar_t* className, int left, int top) const;
  HWND List() const { return At(L"SysListView32", 16, 24); }
  HWND Slider() const { return At(L"msctls_trackbar32", 384, 48); }
  HWND Header() const { return At(L"Static", 16, 8); }
  HWND Image2() const { return At(L"Static", 4, 4); }
  HWND Image3() const { return At(L"Static", 4, 108); }
  HWND Panel3() const { return At(L"TPanel", 384, 80); }
  HWND Display() const { return FindWindowExW(Panel3(), nullptr, L"TZoomDisplay", nullptr); }
  HWND DeleteListened() const { return At(L"Button", 16, 168); }
  HWND DeleteChecked() const { return At(L"Button", 48, 168); }
  HWND InOrder() const { return At(L"Button", 112, 168); }
  HWND Play() const { return At(L"Button", 184, 168); }
  HWND Stop() const { return At(L"Button", 208, 168); }
  HWND Exit() const { return At(L"Button", 424, 168); }

  std::vector<Row> Rows() const;
  // The row that shows this name; a failed expectation and -1 for none.
  int RowOf(const std::wstring& name) const;
  void Check(int row) const;
  // The row the list has selected, -1 for none.
  int SelectedRow() const;
  // Presses and releases the left button on a row as the mouse does, with the keys `held` (MK_CONTROL,
  // MK_SHIFT) down, and lets the window take it.
  void ClickRow(int row, WPARAM held = 0) const;
  // A key pressed (`downs` times: the repeats of a held key come with bit 30 set) and released on
  // the focused control, as posted keyboard input the window's modal loop takes.
  void PressKey(WORD key, int downs = 1) const;
  // Moves the slider as the user does: the trackbar tells its parent of the new position.
  void Slide(int position) const;
  // Another window takes the activation, then the manager gets it back.
  void Reactivate() const;

 private:
  HWND form_;
  HWND panel_;
};

void Click(HWND button);

// The folder of ten thousand messages (VELT_MANY_MESSAGES), made once for a whole test run by
// tests/win/many_messages.sh, not by each run of a suite: Wine looks through the whole folder for
// each new name it creates. Empty when none is named.
std::wstring ManyMessages();

// A key pressed and released with the keys `held` (VK_CONTROL, VK_SHIFT) down around it, as the
// keyboard sends them: the window reads the held keys' state, which only input (not a posted
// message) sets. The active window's focused control gets it.
void Chord(std::initializer_list<WORD> held, WORD key);
// Keys pressed in this order, as the keyboard sends them; a key down already comes again as the
// keyboard's repeat does (with bit 30 set). Released in the reverse order.
void KeysDown(std::initializer_list<WORD> keys);
void KeysUp(std::initializer_list<WORD> keys);

class MailboxTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A file of exactly these bytes.
  void Write(const std::wstring& name, const std::vector<uint8_t>& bytes) const;
  // A file of `size` bytes with a last-write time in local time.
  void Make(const std::wstring& name, DWORD size, const SYSTEMTIME& local = Noon(),
            DWORD attributes = FILE_ATTRIBUTE_NORMAL) const;
  bool Exists(const std::wstring& name) const;
  std::vector<std::wstring> Files() const;  // names of the directory's files, sorted
  static SYSTEMTIME Noon();

  // Points the settings at `directory` (the mailbox unless told) and opens the window; `during`
  // runs inside its modal loop and must end it.
  void Open(const std::function<void(const ManagerWindow&)>& during);
  void OpenOn(const std::wstring& directory, const std::function<void(const ManagerWindow&)>& during);
  std::vector<Row> OpenAndRead();
  // Opens the window and runs each step on its own tick of the window's modal loop, so that input
  // a step posts is taken by that loop (and the form's key preview) before the next step; a step
  // that waits may pump, the next one still waits for it. Then exits.
  using Step = std::function<void(const ManagerWindow&)>;
  void OpenAndRun(const std::vector<Step>& steps);
  // As OpenAndRun, for steps of which the last closes the window itself: true when it did, false
  // when the window was still open on the next tick (and was exited then).
  bool OpenAndRunToClose(const std::vector<Step>& steps);

  std::wstring mailbox_;
  Plugin plugin_;
  HostWindow host_;

 private:
  // Runs the steps, then exits (`exited` set); the number of steps run.
  size_t RunSteps(const std::vector<Step>& steps, bool& exited);
};

}  // namespace test
