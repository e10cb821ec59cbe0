/*
 * Runs the mouse handling of an owner-drawn button itself. OwnMessage turns mouse messages into
 * the pair hot_ and down_, SetState repaints when the pair changes, and Draw reads it for the edge
 * and a one-pixel shift. Holding the mouse capture is what marks a press in progress. A release
 * inside the button sends WM_COMMAND to the parent, and when that is handed back to OnNotify it
 * fires OnClick.
 */
#include "ui/speed_button.h"

#include <windowsx.h>

namespace ui {

namespace {

constexpr int kGlyphSpacing = 4;  // between the glyph and the caption

}  // namespace

SpeedButton::SpeedButton(HWND parent, const SpeedButtonDesc& desc)
    : caption_(desc.Caption ? desc.Caption : L"") {
  if (!caption_.empty()) SetFont({});
  const std::wstring name = caption_.empty() ? OneLine(desc.Hint) : caption_;
  Create(L"BUTTON", 0, name.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_OWNERDRAW, desc.Place,
         parent);
  if (desc.Glyph) glyph_.Load(desc.Glyph, true);
  if (desc.Hint) hint_.emplace(Handle(), desc.Hint);
}

void SpeedButton::SetEnabled(bool on) {
  if (on == Enabled()) return;
  EnableWindow(Handle(), on);
  // A disabled window gets no mouse input, so the edge is cleared here and not left to a later
  // move.
  if (!on) SetState(false, false);
  InvalidateRect(Handle(), nullptr, FALSE);
}

void SpeedButton::Draw(HDC dc, const RECT& place) const {
  RECT edge = place;
  if (down_)
    DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
  else if (hot_)
    DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
  const SIZE size = glyph_.Size();
  const int shift = down_ ? 1 : 0;
  SelectGuard font(dc, FontHandle() ? FontHandle() : GetCurrentObject(dc, OBJ_FONT));
  SIZE text{};
  if (!caption_.empty())
    GetTextExtentPoint32W(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text);
  const int spacing = size.cx && text.cx ? kGlyphSpacing : 0;
  // Glyph, gap and caption are centred as one block: in a width of 100, a glyph of 16 and a text
  // of 40 start at (100 - 16 - 4 - 40) / 2 = 20, or at 21 while pressed.
  const int left = place.left + (place.right - place.left - size.cx - spacing - text.cx) / 2 + shift;
  const int middle = (place.top + place.bottom) / 2 + shift;
  if (IsWindowEnabled(Handle()))
    glyph_.Draw(dc, left, middle - size.cy / 2);
  else
    glyph_.DrawDisabled(dc, left, middle - size.cy / 2);
  if (caption_.empty()) return;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(Handle()) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  TextOutW(dc, left + size.cx + spacing, middle - text.cy / 2, caption_.c_str(),
           static_cast<int>(caption_.size()));
}

bool SpeedButton::OnNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
    Fire(OnClick);
    result = 0;
    return true;
  }
  return GraphicControl::OnNotify(msg, wp, lp, result);
}

bool SpeedButton::Inside(LPARAM point) const {
  RECT client{};
  GetClientRect(Handle(), &client);
  const POINT p{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  return PtInRect(&client, p) != FALSE;
}

void SpeedButton::SetState(bool hot, bool down) {
  if (hot == hot_ && down == down_) return;
  hot_ = hot;
  down_ = down;
  InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT SpeedButton::OwnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The button's own mouse handling would take the focus; this one does the pressing itself.
  switch (msg) {
    case WM_LBUTTONDOWN:
    // The second press of a quick pair comes as a double click; it counts as a press, or fast
    // clicking would lose every other one.
    case WM_LBUTTONDBLCLK:
      // BM_CLICK presses a disabled button too.
      if (!IsWindowEnabled(hwnd)) return 0;
      SetCapture(hwnd);
      SetState(true, true);
      return 0;
    case WM_MOUSEMOVE: {
      const bool inside = Inside(lp);
      if (!hot_ && inside) {
        // One request brings one WM_MOUSELEAVE, so it is made again each time the mouse comes in.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&track);
      }
      // A press dragged off the button loses its sunken edge and gets it back on return, as the
      // capture is still held.
      SetState(inside, GetCapture() == hwnd && inside);
      return Default(hwnd, msg, wp, lp);
    }
    case WM_MOUSELEAVE:
      SetState(false, down_);
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != hwnd) return 0;
      const bool click = Inside(lp);
      // This sends WM_CAPTURECHANGED before it returns, so down_ is already false when SetState
      // settles the hover.
      ReleaseCapture();
      SetState(click, false);
      // The click goes out last: a handler that opens a dialog finds the button released and the
      // capture free.
      if (click)
        SendMessageW(GetParent(hwnd), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window may take the capture in the middle of a press; the press then ends without
      // a click.
      SetState(hot_, false);
      return 0;
    default:
      return GraphicControl::OwnMessage(hwnd, msg, wp, lp);
  }
}

}  // namespace ui
