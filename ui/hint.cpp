#include "ui/hint.h"

#include <commctrl.h>

#include "ui/control.h"
#include "ui/module.h"

namespace ui {

namespace {

TOOLINFOW ToolInfo(HWND tool, const wchar_t* text) {
  TOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;  // understood by every comctl32 version
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = GetParent(tool);
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.lpszText = const_cast<wchar_t*>(text);
  return info;
}

}  // namespace

std::wstring OneLine(const wchar_t* text) {
  std::wstring line(text ? text : L"");
  for (size_t at = line.find(L"\r\n"); at != std::wstring::npos; at = line.find(L"\r\n", at)) {
    size_t from = at, to = at + 2;
    while (from > 0 && line[from - 1] == L' ') --from;
    while (to < line.size() && line[to] == L' ') ++to;
    line.replace(from, to - from, L" ");
    at = from + 1;
  }
  return line;
}

Hint::Hint(HWND tool, const wchar_t* text) : tool_(tool) {
  EnsureCommonControls();
  tip_.Reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, GetAncestor(tool, GA_ROOT), nullptr,
                             ThisModule(), nullptr));
  if (!tip_.Get()) return;
  TOOLINFOW info = ToolInfo(tool, text);
  SendMessageW(tip_.Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  // A maximum width lets the tip break its lines.
  SendMessageW(tip_.Get(), TTM_SETMAXTIPWIDTH, 0, 400);
}

void Hint::SetText(const wchar_t* text) {
  TOOLINFOW info = ToolInfo(tool_, text);
  SendMessageW(tip_.Get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace ui
