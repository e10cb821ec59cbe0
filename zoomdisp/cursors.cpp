#include "zoomdisp/cursors.h"

#include <array>

#include "ui/module.h"

namespace zoomdisp {

namespace {

struct Entry {
  TCursor Id;
  HCURSOR Cursor;
};

HCURSOR Load(const wchar_t* name) {
  HCURSOR c = LoadCursorW(ui::ThisModule(), name);
  return c ? c : LoadCursorW(nullptr, IDC_ARROW);
}

// The process's cursor table. Cursors loaded from resources are shared and never freed.
const std::array<Entry, 4>& Table() {
  static const std::array<Entry, 4> table{{
      {crZoomCross, Load(L"CROSSHAIRS")},
      {crOpenHand, Load(L"OPENHAND")},
      {crGrip, Load(L"GRIP")},
      {crNoDrop, LoadCursorW(nullptr, IDC_NO)},
  }};
  return table;
}

}  // namespace

HCURSOR ScreenCursor(TCursor id) {
  for (const Entry& e : Table())
    if (e.Id == id) return e.Cursor;
  return LoadCursorW(nullptr, IDC_ARROW);
}

}  // namespace zoomdisp
