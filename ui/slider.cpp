/*
 * Wraps a trackbar window and keeps a copy of its position in value_. The user's moves arrive as
 * scroll messages in OnNotify and the program's through SetValue; both end in Changed, which
 * compares with the copy and fires OnChange only on a real difference. Painting passes through
 * OnNotify too: a brush made from what lies beneath fills the background, and custom draw replaces
 * the thumb when a picture of it is loaded.
 */
#include "ui/slider.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/graphic_control.h"

namespace ui {

Slider::Slider(HWND parent, const SliderDesc& desc)
    : desc_(desc), name_(desc.Name ? desc.Name : OneLine(desc.Hint)), value_(desc.MinValue) {
  EnsureCommonControls();
  const DWORD orientation = desc.Vertical ? TBS_VERT | TBS_BOTH : TBS_HORZ | TBS_BOTH;
  Create(TRACKBAR_CLASSW, 0, name_.c_str(),
         WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP |
             (desc.Ticks ? TBS_AUTOTICKS : TBS_NOTICKS) | orientation,
         desc.Place, parent);
  SendMessageW(Handle(), TBM_SETRANGEMIN, FALSE, desc.MinValue);
  SendMessageW(Handle(), TBM_SETRANGEMAX, FALSE, desc.MaxValue);
  SendMessageW(Handle(), TBM_SETLINESIZE, 0, desc.Increment);
  SendMessageW(Handle(), TBM_SETPAGESIZE, 0, desc.Increment);
  SendMessageW(Handle(), TBM_SETPOS, TRUE, value_);
  if (desc.Hint) hint_.emplace(Handle(), desc.Hint);
  if (desc.Thumb) thumb_.Load(desc.Thumb, true);
}

void Slider::SetValue(int value) {
  value = std::clamp(value, desc_.MinValue, desc_.MaxValue);
  // TBM_SETPOS sends no scroll message back, so Changed has to be called here.
  SendMessageW(Handle(), TBM_SETPOS, TRUE, value);
  Changed(value);
}

void Slider::Changed(int value) {
  if (value == value_) return;
  value_ = value;
  Fire(OnChange);
}

LRESULT Slider::OwnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_GETOBJECT && !name_.empty())
    if (const LRESULT object = AnswerGetObject(hwnd, wp, lp)) return object;
  return Default(hwnd, msg, wp, lp);
}

LRESULT Slider::CustomDraw(const NMCUSTOMDRAW& draw) const {
  // The trackbar reports its parts one by one only after this answer; without it the thumb's stage
  // would not come.
  if (draw.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw.dwDrawStage != CDDS_ITEMPREPAINT || draw.dwItemSpec != TBCD_THUMB) return CDRF_DODEFAULT;
  const SIZE size = thumb_.Size();
  // The picture holds both states side by side: in one 40 pixels wide each is 20, and the pressed
  // thumb is taken from columns 20 to 40.
  const int width = size.cx / 2;
  const int state = (draw.uItemState & CDIS_SELECTED) ? 1 : 0;
  const RECT& r = draw.rc;
  const SavedDc saved(draw.hdc);
  IntersectClipRect(draw.hdc, r.left, r.top, r.right, r.bottom);
  thumb_.DrawPart(draw.hdc, (r.left + r.right - width) / 2, (r.top + r.bottom - size.cy) / 2,
                  {state * width, 0, (state + 1) * width, size.cy});
  return CDRF_SKIPDEFAULT;
}

bool Slider::OnNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      Changed(static_cast<int>(SendMessageW(Handle(), TBM_GETPOS, 0, 0)));
      result = 0;
      return true;
    case WM_NOTIFY: {
      const auto& draw = *reinterpret_cast<const NMCUSTOMDRAW*>(lp);
      if (draw.hdr.code != NM_CUSTOMDRAW || !thumb_) return false;
      result = CustomDraw(draw);
      return true;
    }
    case WM_CTLCOLORSTATIC: {
      // A brush of the picture beneath, aligned with the control, stands for transparency.
      beneath_ = PaintLayersBelow(Handle(), reinterpret_cast<HDC>(wp));
      // The brush is used after this returns, so a member owns it until the next request replaces
      // it.
      background_.Reset(CreatePatternBrush(beneath_.Get()));
      result = reinterpret_cast<LRESULT>(background_.Get());
      return true;
    }
    default:
      return false;
  }
}

}  // namespace ui
