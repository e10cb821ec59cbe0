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

// The tooltip of the tool's top-level window, made on the first hint: under Wine each window costs
// more than a millisecond to make, and one tooltip can watch every tool of the window.
constexpr wchar_t kSharedTip[] = L"ui.Hints";

HWND SharedTip(HWND tool) {
  const HWND root = GetAncestor(tool, GA_ROOT);
  if (const auto tip = static_cast<HWND>(GetPropW(root, kSharedTip)); tip && IsWindow(tip)) return tip;
  EnsureCommonControls();
  const HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, root, nullptr,
                                   ThisModule(), nullptr);
  if (!tip) return nullptr;
  // A maximum width lets the tip break its lines.
  SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 400);
  SetPropW(root, kSharedTip, tip);
  return tip;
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

Hint::Hint(HWND tool, const wchar_t* text) : tool_(tool), tip_(SharedTip(tool)) {
  if (!tip_) return;
  TOOLINFOW info = ToolInfo(tool, text);
  SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

// The tip may be gone already, with its window.
Hint::~Hint() {
  if (!tip_ || !IsWindow(tip_)) return;
  TOOLINFOW info = ToolInfo(tool_, nullptr);
  SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void Hint::SetText(const wchar_t* text) {
  TOOLINFOW info = ToolInfo(tool_, text);
  SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace ui
