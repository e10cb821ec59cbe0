#include "zoomdisp/core/plot.h"

#include <algorithm>
#include <cstddef>

#include "zoomdisp/core/minmax_scan.h"

namespace zoomdisp {

namespace {

// Rows this far off the client are all alike: saturating there keeps the join arithmetic
// (which adds one) from overflowing and the mapping from failing, and changes no drawn pixel.
constexpr int64_t kRowLimit = int64_t{1} << 30;

int32_t SaturateRow(int64_t row) { return static_cast<int32_t>(std::clamp(row, -kRowLimit, kRowLimit)); }

int32_t TruncateRow(double row) {
  if (!(row > -double(kRowLimit))) return static_cast<int32_t>(-kRowLimit);
  if (!(row < double(kRowLimit))) return static_cast<int32_t>(kRowLimit);
  return static_cast<int32_t>(row);
}

// One channel of a validated array: frame f is base[f * stride], f < frames.
template <class T>
struct Channel {
  const T* Base;
  int32_t Frames;
  size_t Stride;
  ScanKernel Kernel;

  const T* At(int32_t frame) const { return Base + size_t(frame) * Stride; }
  int32_t Value(int32_t frame) const { return ReadSample(*At(frame)); }
  int32_t Next(int32_t frame) const { return frame + 1 == Frames ? 0 : frame + 1; }
};

template <class T>
void PlotDirect(PlotTarget& t, const Channel<T>& ch, int32_t start) {
  const WorldRect& win = t.Map.Window;
  int32_t frame = start;
  t.Pen.MoveTo(t.Lines, t.Map, win.Left, ch.Value(frame));
  for (int64_t x = int64_t{win.Left} + 1; x <= win.Right; ++x) {
    frame = ch.Next(frame);
    t.Pen.LineTo(t.Lines, t.Map, double(x), ch.Value(frame));
  }
}

// Folds `count` frames from `frame` on into mm, across the end of the array; returns the frame
// after the last one read.
template <class T>
int32_t ScanColumn(const Channel<T>& ch, int32_t frame, int64_t count, MinMax& mm) {
  const int64_t beforeWrap = std::min<int64_t>(count, ch.Frames - frame);
  ScanFrames(ch.Kernel, ch.At(frame), size_t(beforeWrap), ch.Stride, mm);
  if (count == beforeWrap) return frame + beforeWrap == ch.Frames ? 0 : int32_t(frame + beforeWrap);
  ScanFrames(ch.Kernel, ch.At(0), size_t(count - beforeWrap), ch.Stride, mm);
  return int32_t(count - beforeWrap);
}

template <class T>
void PlotColumns(PlotTarget& t, const Channel<T>& ch, int32_t start) {
  const WorldRect& win = t.Map.Window;
  const int64_t left = win.Left, right = win.Right, top = win.Top, bottom = win.Bottom;
  const int32_t cw = t.Map.MaxX + 1, chh = t.Map.MaxY + 1;
  // T maps to row 0 and B to row CH, one below the last.
  const auto ymap = [&](int32_t v) { return SaturateRow((v - top) * chh / (bottom - top)); };

  int32_t frame = start;
  int32_t prev = ch.Value(frame);
  int32_t lowPrev = ymap(prev), highPrev = lowPrev;
  int64_t x = left;
  for (int32_t k = 0; k < cw; ++k) {
    const int32_t v = ch.Value(frame);
    const int32_t mid = TruncateRow(((double(v) + prev) * 0.5 - double(top)) * chh / double(bottom - top));
    const int64_t h = std::min(right, left + (int64_t{k} + 1) * (right - left) / cw);
    MinMax mm{SampleRange<T>::Max, SampleRange<T>::Min};
    frame = ScanColumn(ch, frame, h - x + 1, mm);
    prev = ch.Value(frame == 0 ? ch.Frames - 1 : frame - 1);
    x = h + 1;

    int32_t low = ymap(mm.Min), high = ymap(mm.Max);
    if (highPrev - 1 > low) {  // wholly above the previous column
      low = std::max(low, mid);
      highPrev = std::min(highPrev, low + 1);
    } else if (high - 1 > lowPrev) {  // wholly below it
      lowPrev = std::max(lowPrev, mid);
      high = std::min(high, lowPrev + 1);
    }
    t.Columns.DrawColumn(k - 1, lowPrev, highPrev);  // only now joined with this one
    if (h == right) {
      t.Columns.DrawColumn(k, low, high);
      return;
    }
    lowPrev = low;
    highPrev = high;
  }
}

template <class T>
void PlotArray(const char* function, PlotTarget& t, std::span<const T> samples, int32_t count,
               int32_t start, int32_t stride, int32_t offset, ScanKernel kernel) {
  if (stride < 1 || offset < 0 || offset >= stride || count < 0 || size_t(count) > samples.size())
    return;
  const int32_t frames = count / stride;
  const WorldRect& win = t.Map.Window;
  if (int64_t{win.Right} - win.Left + 1 > frames) throw TooFewSamplesError(function);
  if (start < 0 || start >= frames || !win.IsValid() || t.Map.MaxX < 0 || t.Map.MaxY < 0) return;

  const Channel<T> ch{samples.data() + offset, frames, size_t(stride), kernel};
  if (int64_t{win.Right} - win.Left <= int64_t{t.Map.MaxX} + 1)
    PlotDirect(t, ch, start);
  else
    PlotColumns(t, ch, start);
}

}  // namespace

void PlotUInt8Array(PlotTarget& target, std::span<const uint8_t> samples, int32_t count,
                    int32_t start, int32_t stride, int32_t offset, ScanKernel kernel) {
  PlotArray("PlotUInt8Array", target, samples, count, start, stride, offset, kernel);
}

void PlotInt16Array(PlotTarget& target, std::span<const int16_t> samples, int32_t count,
                    int32_t start, int32_t stride, int32_t offset, ScanKernel kernel) {
  PlotArray("PlotInt16Array", target, samples, count, start, stride, offset, kernel);
}

void PlotInt24Array(PlotTarget& target, std::span<const Int24> samples, int32_t count,
                    int32_t start, int32_t stride, int32_t offset, ScanKernel kernel) {
  PlotArray("PlotInt24Array", target, samples, count, start, stride, offset, kernel);
}

}  // namespace zoomdisp
