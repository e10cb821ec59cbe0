/*
 * Carries out the portable canvas calls with GDI on a borrowed device context. A change of colour,
 * width or style goes through ApplyPen, which makes and selects a new GDI pen from pen_, while a
 * change of mode alone only sets the DC's raster operation. FillRect and PatInvert make a brush
 * for the one call. The constructor notes the pen it finds selected, and the destructor puts it
 * back.
 */
#include "zoomdisp/gdi_canvas.h"

#include "zoomdisp/colors.h"

namespace zoomdisp {

namespace {

int PenStyleOf(TPenStyle s) {
  switch (s) {
    case TPenStyle::psDash: return PS_DASH;
    case TPenStyle::psDot: return PS_DOT;
    case TPenStyle::psDashDot: return PS_DASHDOT;
    case TPenStyle::psDashDotDot: return PS_DASHDOTDOT;
    case TPenStyle::psClear: return PS_NULL;
    case TPenStyle::psInsideFrame: return PS_INSIDEFRAME;
    case TPenStyle::psSolid: break;
  }
  return PS_SOLID;
}

int Rop2Of(PenMode m) {
  switch (m) {
    case PenMode::Not: return R2_NOT;
    case PenMode::Xor: return R2_XORPEN;
    case PenMode::Copy: break;
  }
  return R2_COPYPEN;
}

}  // namespace

RECT ToRect(const PixelRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

GdiCanvas::GdiCanvas(HDC dc) : dc_(dc), original_(GetCurrentObject(dc, OBJ_PEN)) { SetPen(pen_); }

// Runs before handle_ is destroyed, so that pen is no longer selected when it is deleted.
GdiCanvas::~GdiCanvas() { SelectObject(dc_, original_); }

// CreatePen keeps the dashed and dotted styles only up to width 1; a wider pen comes out solid.
void GdiCanvas::ApplyPen() {
  ui::Pen pen(CreatePen(PenStyleOf(pen_.Style), pen_.Width, ColorToRgb(pen_.PenColor)));
  SelectObject(dc_, pen.Get());
  handle_ = std::move(pen);  // the previous pen is no longer selected
}

void GdiCanvas::SetPen(const PenDesc& pen) {
  pen_ = pen;
  ApplyPen();
  SetROP2(dc_, Rop2Of(pen_.Mode));
}

void GdiCanvas::SetBrushColor(Color color) {
  SetBkMode(dc_, OPAQUE);
  SetBkColor(dc_, ColorToRgb(color));
}

void GdiCanvas::MoveTo(int32_t x, int32_t y) { MoveToEx(dc_, x, y, nullptr); }
void GdiCanvas::LineTo(int32_t x, int32_t y) { ::LineTo(dc_, x, y); }

void GdiCanvas::SetPenMode(PenMode mode) {
  pen_.Mode = mode;
  SetROP2(dc_, Rop2Of(mode));
}

void GdiCanvas::SetPenColor(Color color) {
  pen_.PenColor = color;
  ApplyPen();
}

void GdiCanvas::FillRect(const PixelRect& rect, Color color) {
  const ui::Brush brush(CreateSolidBrush(ColorToRgb(color)));
  const RECT r = ToRect(rect);
  ::FillRect(dc_, &r, brush.Get());
}

void GdiCanvas::InvertRect(const PixelRect& rect) {
  const RECT r = ToRect(rect);
  ::InvertRect(dc_, &r);
}

// PATINVERT XORs the brush into the pixels, so a second call with the same arguments restores
// them: a channel of 255 under a brush of 128 becomes 127, then 255 again.
void GdiCanvas::PatInvert(const PixelRect& rect, Color brush) {
  const ui::Brush solid(CreateSolidBrush(ColorToRgb(brush)));
  const ui::SelectGuard select(dc_, solid.Get());
  PatBlt(dc_, rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top, PATINVERT);
}

}  // namespace zoomdisp
