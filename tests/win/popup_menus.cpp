/*
 * Drives a thread's popup menus and input from within that same thread. MenuAnswer's thread timer
 * fires every 50 ms while a menu's modal loop dispatches messages; Tick finds the visible menu
 * window, waits out the open time and hands it to Answer, which reads the items and posts keys for
 * that loop to take. The timer callback gets no object, so it reaches the live MenuAnswer through
 * a file-level pointer, and two of them must not overlap in time.
 */
#include "tests/win/popup_menus.h"

#include <commctrl.h>

#include <utility>

namespace test {

namespace {

MenuAnswer* active = nullptr;

BOOL CALLBACK FindShownMenu(HWND w, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(w, name, 16);
  if (lstrcmpW(name, L"#32768") != 0 || !IsWindowVisible(w)) return TRUE;
  *reinterpret_cast<HWND*>(found) = w;
  return FALSE;
}

// The popup menu window of the thread that shows now.
HWND ShownMenuWindow() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindShownMenu, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

// The down message has to precede the up message in the queue; F10 goes as the system pair, as
// Windows itself sends it.
void PostKey(HWND to, WORD key) {
  const bool system = key == VK_F10;
  PostMessageW(to, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1);
  PostMessageW(to, system ? WM_SYSKEYUP : WM_KEYUP, key, 0xC0000001);
}

KeyHeld::KeyHeld(BYTE key, BYTE left) : key_(key), left_(left) { Set(0x80); }
KeyHeld::~KeyHeld() { Set(0); }

void KeyHeld::Set(BYTE state) const {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // The whole table is read first, so writing it back changes just these two entries; 0x80 is the
  // bit for a key that is down.
  keys[key_] = keys[left_] = state;
  SetKeyboardState(keys);
}

MenuAnswer::MenuAnswer(std::wstring pick, DWORD openMs)
    : pick_(std::move(pick)), openMs_(openMs), timer_(SetTimer(nullptr, 0, 50, &Tick)) {
  active = this;
}

MenuAnswer::~MenuAnswer() {
  active = nullptr;
  KillTimer(nullptr, timer_);
}

void CALLBACK MenuAnswer::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (!active) return;
  MenuAnswer& me = *active;
  const HWND menu = ShownMenuWindow();
  // The window answered last is skipped, so a menu still closing on a later tick gets no second
  // set of keys.
  if (!menu || menu == me.answered_) return;
  if (menu != me.seen_) {
    me.seen_ = menu;
    me.seenAt_ = GetTickCount();
  }
  if (GetTickCount() - me.seenAt_ >= me.openMs_) me.Answer(menu);
}

void MenuAnswer::Answer(HWND menuWindow) {
  answered_ = menuWindow;
  ++shown_;
  items_.clear();
  checked_.clear();
  const auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
  const int count = GetMenuItemCount(menu);
  int downs = 0;
  int picked = -1;
  for (int i = 0; i < count; ++i) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    items_.emplace_back(text);
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if (state & MF_CHECKED) checked_.emplace_back(text);
    if (picked >= 0 || (state & MF_SEPARATOR)) continue;
    // Separators never get here, so with "Open", a separator and "Save", picking "Save" takes two
    // Downs.
    ++downs;
    if (!pick_.empty() && items_.back() == pick_) picked = i;
  }
  // The menu's own loop takes the keys, whatever window they are posted to.
  if (picked < 0) {
    PostKey(menuWindow, VK_ESCAPE);
    return;
  }
  for (int i = 0; i < downs; ++i) PostKey(menuWindow, VK_DOWN);
  PostKey(menuWindow, VK_RETURN);
}

void RightClickRow(HWND list, int row) {
  RECT r{};
  ListView_GetItemRect(list, row, &r, LVIR_BOUNDS);
  const LPARAM at = MAKELPARAM(r.left + 200, (r.top + r.bottom) / 2);  // on the name column
  // The list view follows a press until the button comes up, so the release waits in the queue.
  PostMessageW(list, WM_RBUTTONUP, 0, at);
  SendMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, at);
}

}  // namespace test
