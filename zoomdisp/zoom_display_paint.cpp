// The display's picture: the paint order, the buffer, the selection strip, marker lines, pen and
// colours, and the sample plots.
#include "zoomdisp/zoom_display.h"

#include "zoomdisp/colors.h"
#include "zoomdisp/marker.h"

namespace zoomdisp {

// Drawing goes to the buffer if there is one and straight to the window otherwise; Paint ends by
// copying the buffer to the window. With both a buffer and a paint handler, the handler runs again
// only when the model calls the buffer dirty. The selection strip is inverted into the finished
// picture, so a change of its mode or colour first undoes it with the old setting and then applies
// the new one. The plots choose a column writer to suit the target and share worldPen_ with MoveTo
// and LineTo.
GdiCanvas& TCustomZoomDisplay::DrawingCanvas() { return buffer_ ? buffer_->Canvas() : *windowCanvas_; }

void TCustomZoomDisplay::Paint() {
  GdiCanvas& canvas = DrawingCanvas();
  canvas.SetPen(pen_.Desc());
  canvas.SetBrushColor(color_);
  // SetBuffered and SetMonochromeBitmap only raise this flag; the colours are set here, before the
  // picture is drawn or copied.
  if (colorTableDirty_) {
    SetMonochromeColors();
    colorTableDirty_ = false;
  }
  if (!OnPaint || !buffer_ || model_.BufferDirty()) {
    canvas.FillRect(ClientRect(), color_);
    if (OnPaint) OnPaint(*this);
    // The strip and the marker lines invert what is already there, so they have to follow the
    // handler's drawing.
    DrawSelection(selectionMode_);
    DrawMarkerLines();
    // Without a handler the flag stays as it was, so a handler assigned later still gets to fill a
    // dirty buffer.
    if (OnPaint) model_.SetBufferDirty(false);
  }
  if (buffer_) {
    BitBlt(windowCanvas_->Dc(), 0, 0, buffer_->Width(), buffer_->Height(), buffer_->Dc(), 0, 0, SRCCOPY);
  }
}

void TCustomZoomDisplay::DrawSelection(TDrawSelectionMode mode) {
  GdiCanvas& canvas = DrawingCanvas();
  const PixelRect strip = model_.SelectionStrip();
  switch (mode) {
    case TDrawSelectionMode::smNop:
      break;
    case TDrawSelectionMode::smInvert:
      canvas.InvertRect(strip);
      break;
    case TDrawSelectionMode::smPatInvert:
      // A 1-bit picture has no grey to mix in: the strip is inverted.
      if (buffer_ && monochrome_) {
        canvas.InvertRect(strip);
      } else {
        canvas.PatInvert(strip, selectionColor_);
      }
      break;
  }
}

// A second call with the same mode, strip and colour undoes the first. In smNop nothing is drawn.
void TCustomZoomDisplay::ToggleSelection(TDrawSelectionMode mode) {
  DrawSelection(mode);
  // In the picture the change shows only once the strip is copied to the screen again.
  if (buffer_) {
    const RECT r = ToRect(model_.SelectionStrip());
    InvalidateRect(Handle(), &r, FALSE);
  }
}

void TCustomZoomDisplay::DrawMarkerLines() {
  GdiCanvas& canvas = DrawingCanvas();
  // The pen inverts the pixels beneath it, so two lines at the same place cancel each other out.
  canvas.SetPenMode(PenMode::Not);
  const ClientMapping map = Mapping();
  for (const auto& m : markers_) {
    if (!m->Visible() || !m->ShowLine()) continue;
    const PixelLine line = MarkerPaintLine(m->Kind(), m->Position(), map);
    canvas.MoveTo(line.From.X, line.From.Y);
    canvas.LineTo(line.To.X, line.To.Y);
  }
}

void TCustomZoomDisplay::SetMonochromeColors() {
  if (buffer_ && buffer_->Monochrome()) buffer_->SetColors(color_, pen_.GetColor());
}

void TCustomZoomDisplay::PenChanged() {
  SetMonochromeColors();
  // Before either canvas exists there is nothing to update; Paint sets the pen from pen_ in any
  // case.
  if (buffer_ || windowCanvas_) DrawingCanvas().SetPen(pen_.Desc());
}

void TCustomZoomDisplay::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  // InvalidateRect with a null handle would invalidate every window on the screen, hence the test.
  if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
  SetMonochromeColors();
}

void TCustomZoomDisplay::SetBuffered(bool v) {
  if (v == Buffered()) return;
  if (v) {
    buffer_ = std::make_unique<DisplayBuffer>(ClientWidth(), ClientHeight(), monochrome_);
    colorTableDirty_ = true;
    // The new bitmap holds no picture yet. With a handler set, Paint would otherwise copy it to
    // the window unfilled.
    model_.SetBufferDirty(true);
  } else {
    buffer_.reset();
  }
}

void TCustomZoomDisplay::SetMonochromeBitmap(bool v) {
  if (v == monochrome_) return;
  if (buffer_) {
    buffer_->SetMonochrome(v);
    colorTableDirty_ = true;
  }
  // Without a buffer only the choice is stored, and SetBuffered hands it to the next buffer it
  // creates.
  monochrome_ = v;
}

void TCustomZoomDisplay::SetDrawSelectionMode(TDrawSelectionMode mode) {
  if (mode == selectionMode_) return;
  // Going from smInvert to smNop, this call inverts the strip back and the second one leaves it
  // plain.
  ToggleSelection(selectionMode_);
  selectionMode_ = mode;
  ToggleSelection(selectionMode_);
}

void TCustomZoomDisplay::SetSelectionColor(Color c) {
  // Only smPatInvert draws with this colour; in the other modes the new value is just stored for
  // later.
  if (selectionMode_ == TDrawSelectionMode::smPatInvert && c != selectionColor_) {
    ToggleSelection(selectionMode_);
    selectionColor_ = c;
    ToggleSelection(selectionMode_);
  }
  selectionColor_ = c;
}

void TCustomZoomDisplay::MoveTo(double x, double y) { worldPen_.MoveTo(DrawingCanvas(), Mapping(), x, y); }

void TCustomZoomDisplay::LineTo(double x, double y) { worldPen_.LineTo(DrawingCanvas(), Mapping(), x, y); }

// Runs one plot against a target built for the current canvas and mapping. The target and its
// columns live only for that call, so the plot must not keep references to them.
template <typename Plot>
void TCustomZoomDisplay::PlotWith(Plot plot) {
  GdiCanvas& canvas = DrawingCanvas();
  const ClientMapping map = Mapping();
  try {
    // A 1-bit buffer is plotted through its bitmap bits, anything else through the canvas.
    if (buffer_ && monochrome_) {
      MonoBitmapColumns columns(buffer_->MonoBits());
      PlotTarget target{map, canvas, worldPen_, columns};
      plot(target);
    } else {
      CanvasColumns columns(canvas, map.MaxY);
      PlotTarget target{map, canvas, worldPen_, columns};
      plot(target);
    }
  } catch (const TooFewSamplesError& e) {
    // Too few samples ends in a message to the user; other exceptions pass on to the caller.
    DisplayError(e.what());
  }
}

void TCustomZoomDisplay::PlotUInt8Array(std::span<const uint8_t> samples, int32_t count, int32_t start,
                                        int32_t stride, int32_t offset) {
  // The qualified name is needed here and in the two plots below: inside the class, the member of
  // the same name hides the free function.
  PlotWith([&](PlotTarget& t) { zoomdisp::PlotUInt8Array(t, samples, count, start, stride, offset); });
}

void TCustomZoomDisplay::PlotInt16Array(std::span<const int16_t> samples, int32_t count, int32_t start,
                                        int32_t stride, int32_t offset) {
  PlotWith([&](PlotTarget& t) { zoomdisp::PlotInt16Array(t, samples, count, start, stride, offset); });
}

void TCustomZoomDisplay::PlotInt24Array(std::span<const Int24> samples, int32_t count, int32_t start,
                                        int32_t stride, int32_t offset) {
  PlotWith([&](PlotTarget& t) { zoomdisp::PlotInt24Array(t, samples, count, start, stride, offset); });
}

}  // namespace zoomdisp
