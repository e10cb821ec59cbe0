#include "ui/popup_menu.h"

namespace ui {

PopupMenu::PopupMenu(std::initializer_list<MenuItem> items) : PopupMenu(std::span(items.begin(), items.size())) {}

PopupMenu::PopupMenu(std::span<const MenuItem> items) : menu_(CreatePopupMenu()) {
  for (const MenuItem& item : items) {
    if (!item.Text)
      AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenuW(menu_, MF_STRING | (item.Checked ? MF_CHECKED : MF_UNCHECKED), item.Id, item.Text);
  }
}

PopupMenu::~PopupMenu() { DestroyMenu(menu_); }

UINT PopupMenu::Track(HWND owner, POINT screen) const {
  // The pick comes back as the result, not as a command to the owner.
  return static_cast<UINT>(TrackPopupMenuEx(menu_, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON | TPM_LEFTALIGN,
                                            screen.x, screen.y, owner, nullptr));
}

}  // namespace ui
