#include "ui/row_hints.h"

#include <commctrl.h>

#include "ui/control.h"
#include "ui/module.h"

namespace ui {

namespace {

constexpr UINT_PTR kToolId = 1;

TOOLINFOW ToolInfo(HWND list, const RECT& place) {
  TOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;  // understood by every comctl32 version
  // The tip shows beside the mouse, often over the list: the mouse goes through it to the rows.
  info.uFlags = TTF_TRANSPARENT;
  info.hwnd = list;
  info.uId = kToolId;
  info.rect = place;
  info.lpszText = LPSTR_TEXTCALLBACKW;
  return info;
}

}  // namespace

RowHints::RowHints(HWND list) : list_(list) {
  EnsureCommonControls();
  tip_.Reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetAncestor(list, GA_ROOT),
                             nullptr, ThisModule(), nullptr));
  if (!tip_.Get()) return;
  TOOLINFOW info = ToolInfo(list_, {});
  SendMessageW(tip_.Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  // A maximum width lets the tip break its lines at "\r\n".
  SendMessageW(tip_.Get(), TTM_SETMAXTIPWIDTH, 0, 600);
}

void RowHints::Relay(UINT msg, WPARAM wp, LPARAM lp, int row, const RECT& place) {
  if (!tip_.Get()) return;
  if (msg == WM_MOUSEMOVE && row != row_) {
    // The tip first sees the mouse leave the tool (which covers nothing for that), then enter it
    // on the new row, so that it hides the old text and shows the new row's after its delay, also
    // when the new row lies where the old one did before a scroll.
    Hide();
    row_ = row;
    SetToolPlace(row >= 0 ? place : RECT{});
  }
  RelayToTip(msg, wp, lp);
}

bool RowHints::Answer(const NMHDR& header, const Source& source) {
  if (!tip_.Get() || header.hwndFrom != tip_.Get() || header.code != TTN_GETDISPINFOW) return false;
  auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
  info.lpszText = nullptr;
  if (row_ < 0 || !source) return true;
  auto kept = texts_.find(row_);
  if (kept == texts_.end()) kept = texts_.emplace(row_, source(row_)).first;
  info.lpszText = const_cast<wchar_t*>(kept->second.c_str());
  return true;
}

void RowHints::Forget() {
  texts_.clear();
  Hide();
}

void RowHints::Hide() {
  row_ = -1;
  if (!tip_.Get()) return;
  SetToolPlace({});
  // A move outside every tool ends the tip's wait as well as its showing.
  RelayToTip(WM_MOUSEMOVE, 0, MAKELPARAM(-1, -1));
  SendMessageW(tip_.Get(), TTM_POP, 0, 0);
}

void RowHints::SetToolPlace(const RECT& place) {
  TOOLINFOW info = ToolInfo(list_, place);
  SendMessageW(tip_.Get(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
}

void RowHints::RelayToTip(UINT msg, WPARAM wp, LPARAM lp) const {
  MSG relayed{list_, msg, wp, lp, static_cast<DWORD>(GetMessageTime()), {}};
  GetCursorPos(&relayed.pt);
  SendMessageW(tip_.Get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

}  // namespace ui
