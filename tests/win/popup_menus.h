// Answers the thread's next popup menu as a user does with the keyboard: once the menu shows (and
// has stayed open for `openMs`, while its loop runs the thread's timers), its items are read from
// the menu window, then Down moves to the item with the given text and Enter picks it; with no text
// (or none that matches) Escape dismisses the menu.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace test {

class MenuAnswer {
 public:
  explicit MenuAnswer(std::wstring pick = {}, DWORD openMs = 0);
  MenuAnswer(const MenuAnswer&) = delete;
  MenuAnswer& operator=(const MenuAnswer&) = delete;
  ~MenuAnswer();

  // How many menus showed while it waited, and the items of the last one, in order.
  int Shown() const { return shown_; }
  const std::vector<std::wstring>& Items() const { return items_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void Answer(HWND menuWindow);

  std::wstring pick_;
  DWORD openMs_;
  UINT_PTR timer_;
  HWND seen_ = nullptr;
  DWORD seenAt_ = 0;
  HWND answered_ = nullptr;
  int shown_ = 0;
  std::vector<std::wstring> items_;
};

// Shift held down in the thread's key state, as the key messages the thread takes meanwhile see it.
class ShiftHeld {
 public:
  ShiftHeld();
  ShiftHeld(const ShiftHeld&) = delete;
  ShiftHeld& operator=(const ShiftHeld&) = delete;
  ~ShiftHeld();
};

// A key pressed and released on a window as posted keyboard input; F10 comes as a system key.
void PostKey(HWND to, WORD key);

// Presses and releases the right button on a row of a list view, as the mouse does.
void RightClickRow(HWND list, int row);

}  // namespace test
