// A popup menu of plain items, shown at a point until the user picks one or dismisses it.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <span>

namespace ui {

struct MenuItem {
  UINT Id;  // not 0: 0 means nothing was picked
  const wchar_t* Text;  // none: a separator line
  bool Checked = false;
};

class PopupMenu {
 public:
  explicit PopupMenu(std::initializer_list<MenuItem> items);
  explicit PopupMenu(std::span<const MenuItem> items);
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;
  ~PopupMenu();

  // Shows the menu at a screen point and returns the picked item's id, 0 for none.
  UINT Track(HWND owner, POINT screen) const;

 private:
  HMENU menu_;
};

}  // namespace ui
