// The portable drawing interface over a device context that outlives it (a window's own DC or a
// memory DC): the pen stays selected and the current position stays in the DC between calls.
#pragma once

#include <windows.h>

#include "ui/handles.h"
#include "zoomdisp/core/canvas.h"

namespace zoomdisp {

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

struct PenDesc {
  Color PenColor = 0;  // black
  int Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
  PenMode Mode = PenMode::Copy;
  friend bool operator==(const PenDesc&, const PenDesc&) = default;
};

RECT ToRect(const PixelRect& r);

class GdiCanvas final : public Canvas {
 public:
  explicit GdiCanvas(HDC dc);  // borrowed
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;
  ~GdiCanvas() override;

  HDC Dc() const { return dc_; }
  const PenDesc& Pen() const { return pen_; }
  void SetPen(const PenDesc& pen);  // a copy of all its settings
  // A solid brush of this colour: it also fills the gaps of a dotted or dashed pen's lines.
  void SetBrushColor(Color color);

  void MoveTo(int32_t x, int32_t y) override;
  void LineTo(int32_t x, int32_t y) override;
  void SetPenMode(PenMode mode) override;
  void SetPenColor(Color color) override;
  void FillRect(const PixelRect& rect, Color color) override;
  void InvertRect(const PixelRect& rect) override;
  void PatInvert(const PixelRect& rect, Color brush) override;

 private:
  void ApplyPen();

  HDC dc_;
  PenDesc pen_;
  ui::Pen handle_;
  HGDIOBJ original_;
};

}  // namespace zoomdisp
