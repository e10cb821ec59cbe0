/*
 * Walks the calling thread's top-level windows, picks out the tooltip controls by class name and
 * asks each for its tools. The list travels through the enumeration's LPARAM.
 */
#include "tests/win/tooltips.h"

#include <commctrl.h>

namespace test {

namespace {

using Tools = std::vector<std::pair<HWND, std::wstring>>;

BOOL CALLBACK CollectTips(HWND hwnd, LPARAM lp) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  if (_wcsicmp(name, TOOLTIPS_CLASSW) != 0) return TRUE;
  auto* tools = reinterpret_cast<Tools*>(lp);
  const int count = static_cast<int>(SendMessageW(hwnd, TTM_GETTOOLCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    TOOLINFOW info{};
    // The structure size without the last reserved field, which older common controls accept too.
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.lpszText = text;
    SendMessageW(hwnd, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&info));
    // The tool's id is taken as its window handle.
    tools->emplace_back(reinterpret_cast<HWND>(info.uId), text);
  }
  return TRUE;
}

}  // namespace

Tools ThreadTooltips() {
  Tools tools;
  EnumThreadWindows(GetCurrentThreadId(), CollectTips, reinterpret_cast<LPARAM>(&tools));
  return tools;
}

}  // namespace test
