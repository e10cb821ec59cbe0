// A plain, step-by-step rendering of the plot family's column and direct paths, to check the
// plot against: here, and on the manager's display under Wine.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "plot_fixture.h"
#include "zoomdisp/core/int_math.h"
#include "zoomdisp/core/raster_canvas.h"
#include "zoomdisp/core/samples.h"

namespace zoomdisp::testing {

struct Layout {
  WorldRect Window;
  int32_t Width, Height;  // client
  int32_t Count, Start, Stride, Offset;
};

// The column path one frame at a time, as the display's documentation walks it through.
template <class T>
std::vector<Stroke> ReferenceColumns(const std::vector<T>& samples, const Layout& a) {
  const int32_t L = a.Window.Left, T0 = a.Window.Top, R = a.Window.Right, B = a.Window.Bottom;
  const int32_t CW = a.Width, CH = a.Height;
  const int32_t frames = a.Count / a.Stride, W = R - L + 1, run = std::min(W, frames - a.Start);
  const auto element = [&](int32_t frame) { return ReadSample(samples.at(size_t(frame * a.Stride + a.Offset))); };
  const auto ymap = [&](int32_t v) { return IntMulDiv(v - T0, CH, B - T0); };
  std::vector<Stroke> out;
  int32_t p = a.Start;  // read position
  int32_t prev = element(p), lowPrev = ymap(prev), highPrev = lowPrev, x = L, left = run;
  int32_t mn = 0, mx = 0;
  const auto read = [&] {
    prev = element(p++);
    mn = std::min(mn, prev);
    mx = std::max(mx, prev);
  };
  for (int32_t k = 0; k <= CW; ++k) {
    const int32_t v = element(p == frames ? 0 : p);  // the array is circular
    const int32_t mid = int32_t(std::trunc(((double(v) + prev) * 0.5 - T0) * CH / (B - T0)));
    mn = SampleRange<T>::Max;
    mx = SampleRange<T>::Min;
    const int32_t h = std::min(R, L + IntMulDiv(k + 1, R - L, CW));
    if (x + left - 1 < h) {
      const int32_t wrap = x + left - 1;
      for (; x <= wrap; ++x) read();
      left = std::min(R - x + 1, frames);
      p = 0;
    }
    left -= h - x + 1;
    for (; x <= h; ++x) read();
    int32_t low = ymap(mn), high = ymap(mx);
    if (highPrev - 1 > low) {
      low = std::max(low, mid);
      highPrev = std::min(highPrev, low + 1);
    } else if (high - 1 > lowPrev) {
      lowPrev = std::max(lowPrev, mid);
      high = std::min(high, lowPrev + 1);
    }
    out.push_back({k - 1, lowPrev, highPrev});
    if (h == R) {
      out.push_back({k, low, high});
      break;
    }
    lowPrev = low;
    highPrev = high;
  }
  return out;
}

// Frame values in window order for the direct path.
template <class T>
std::vector<int32_t> ReferenceDirectValues(const std::vector<T>& samples, const Layout& a) {
  const int32_t frames = a.Count / a.Stride, W = a.Window.Right - a.Window.Left + 1;
  std::vector<int32_t> values;
  for (int32_t i = 0; i < W; ++i)
    values.push_back(ReadSample(samples.at(size_t((a.Start + i) % frames * a.Stride + a.Offset))));
  return values;
}

constexpr Color kBlack = 0, kWhite = 0xFFFFFF;

// The rows a stroke covers on a canvas of `height` rows (the line's end point left out, as GDI
// does); false when it covers none.
inline bool StrokeRowsOnCanvas(const Stroke& s, int32_t height, int32_t& first, int32_t& last) {
  const int32_t maxY = height - 1;
  first = std::max(0, s.High);
  last = std::min(maxY - 1, s.Low);
  return s.K >= 0 && last >= 0 && first < maxY;
}

// The two ways of drawing a stroke, pixel by pixel.
inline void PaintStrokeOnCanvas(RasterCanvas& c, const Stroke& s) {
  int32_t first = 0, last = 0;
  if (!StrokeRowsOnCanvas(s, c.Height(), first, last)) return;
  for (int32_t y = first; y <= last; ++y) c.FillRect({s.K, y, s.K + 1, y + 1}, kBlack);
}
inline void PaintStrokeInBitmap(std::vector<std::vector<bool>>& rows, const Stroke& s) {
  const int32_t ch = int32_t(rows.size()), lo = std::min(ch - 1, s.Low), hi = std::max(0, s.High);
  if (s.K < 0 || lo < 0 || hi > lo) return;
  for (int32_t y = hi; y <= lo; ++y) rows[size_t(y)][size_t(s.K)] = true;
}

}  // namespace zoomdisp::testing
