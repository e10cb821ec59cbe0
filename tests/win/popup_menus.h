// Answers the thread's next popup menu as a user does with the keyboard: once the menu shows (and
// has stayed open for `openMs`, while its loop runs the thread's timers), its items are read from
// the menu window, then Down moves to the item with the given text and Enter picks it; with no text
// (or none that matches) Escape dismisses the menu. A separator reads as an empty item, which Down
// passes over.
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
  // The texts of the last one's checked items.
  const std::vector<std::wstring>& Checked() const { return checked_; }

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
  std::vector<std::wstring> checked_;
};

// A key held down in the thread's key state (as a user's press leaves it), as the key messages
// the thread takes meanwhile see it.
class KeyHeld {
 public:
  // The key and its left one (VK_SHIFT and VK_LSHIFT).
  KeyHeld(BYTE key, BYTE left);
  KeyHeld(const KeyHeld&) = delete;
  KeyHeld& operator=(const KeyHeld&) = delete;
  ~KeyHeld();

 private:
  void Set(BYTE state) const;
  BYTE key_, left_;
};

struct ShiftHeld : KeyHeld {
  ShiftHeld() : KeyHeld(VK_SHIFT, VK_LSHIFT) {}
};
struct ControlHeld : KeyHeld {
  ControlHeld() : KeyHeld(VK_CONTROL, VK_LCONTROL) {}
};

// A key pressed and released on a window as posted keyboard input; F10 comes as a system key.
void PostKey(HWND to, WORD key);

// Presses and releases the right button on a row of a list view, as the mouse does.
void RightClickRow(HWND list, int row);

}  // namespace test
