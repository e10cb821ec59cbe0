// The drawing surface of the zoom display's portable code. The Win32 control implements it over a
// device context; RasterCanvas implements it in memory with the same pixel rules.
#pragma once

#include <cstdint>

namespace zoomdisp {

// A colour as the platform stores it: 0x00BBGGRR.
using Color = uint32_t;

inline constexpr Color MakeColor(uint8_t r, uint8_t g, uint8_t b) {
  return Color{r} | Color{g} << 8 | Color{b} << 16;
}
inline constexpr uint8_t RedOf(Color c) { return static_cast<uint8_t>(c); }
inline constexpr uint8_t GreenOf(Color c) { return static_cast<uint8_t>(c >> 8); }
inline constexpr uint8_t BlueOf(Color c) { return static_cast<uint8_t>(c >> 16); }

// A rectangle of client pixels; Right and Bottom are outside it, as the platform's.
struct PixelRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

enum class PenMode {
  Copy,  // the pen's colour
  Not,   // inverts the pixel, whatever the colour
  Xor,   // the pixel exclusive-or the pen's colour
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Lines run from the current position to (x, y), leaving out (x, y) itself, and end there.
  virtual void MoveTo(int32_t x, int32_t y) = 0;
  virtual void LineTo(int32_t x, int32_t y) = 0;
  virtual void SetPenMode(PenMode mode) = 0;
  virtual void SetPenColor(Color color) = 0;

  virtual void FillRect(const PixelRect& rect, Color color) = 0;
  virtual void InvertRect(const PixelRect& rect) = 0;
  // Exclusive or of the rectangle's pixels with a solid brush of the colour.
  virtual void PatInvert(const PixelRect& rect, Color brush) = 0;
};

}  // namespace zoomdisp
