#include "ui/bevel.h"

namespace ui {

BevelFrame::BevelFrame(HWND parent, Bounds place) {
  Create(L"STATIC", 0, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_OWNERDRAW, place, parent);
}

void BevelFrame::Draw(HDC dc, const RECT& place) const {
  // A raised frame: a ridge, light outside top-left and dark inside, then the reverse.
  RECT r = place;
  DrawEdge(dc, &r, EDGE_BUMP, BF_RECT);
}

}  // namespace ui
