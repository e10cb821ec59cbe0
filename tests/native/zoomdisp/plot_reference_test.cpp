// The plot family against a plain, step-by-step rendering of the column and direct paths, on
// random layouts: every stroke and every pixel must agree. The plots read arrays exactly Count
// long that end at a guard page, so a read past them faults in every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <type_traits>
#include <vector>

#include "guarded_array.h"
#include "plot_fixture.h"
#include "plot_reference.h"
#include "zoomdisp/core/int_math.h"
#include "zoomdisp/core/plot.h"
#include "zoomdisp/core/raster_canvas.h"

namespace zoomdisp::testing {
namespace {

template <class T>
T RandomSample(std::mt19937& rng, int32_t level, int32_t spread) {
  const int32_t v = std::clamp<int32_t>(level + std::uniform_int_distribution<int32_t>(-spread, spread)(rng),
                                        SampleRange<T>::Min, SampleRange<T>::Max);
  return SampleOf<T>(v);
}

// A random walk with occasional jumps, so that columns are sometimes apart and must be joined.
template <class T>
std::vector<T> RandomSignal(std::mt19937& rng, size_t n) {
  const int32_t range = SampleRange<T>::Max - SampleRange<T>::Min;
  std::uniform_int_distribution<int32_t> anywhere(SampleRange<T>::Min, SampleRange<T>::Max);
  std::vector<T> out;
  int32_t level = anywhere(rng);
  const int32_t spread = std::max(1, range / std::uniform_int_distribution<int32_t>(4, 4000)(rng));
  for (size_t i = 0; i < n; ++i) {
    if (std::uniform_int_distribution<int>(0, 300)(rng) == 0) level = anywhere(rng);
    out.push_back(RandomSample<T>(rng, level, spread));
  }
  return out;
}

template <class T>
Layout RandomLayout(std::mt19937& rng) {
  const auto pick = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
  Layout a{};
  a.Width = pick(1, 400);
  a.Height = pick(2, 300);
  const int32_t w = pick(0, 3) == 0 ? pick(2, a.Width + 1) : pick(a.Width + 2, 6000);
  a.Window.Left = pick(-100000, 100000);
  a.Window.Right = a.Window.Left + w - 1;
  // Vertically anything from a narrow band to more than the whole sample range.
  const int64_t span = int64_t{SampleRange<T>::Max} - SampleRange<T>::Min;
  const int32_t height = int32_t(std::max<int64_t>(2, span >> pick(0, 12)));
  a.Window.Bottom = pick(SampleRange<T>::Min - height / 4, SampleRange<T>::Max - height / 2);
  a.Window.Top = a.Window.Bottom + height;
  a.Stride = pick(1, 5);
  a.Offset = pick(0, a.Stride - 1);
  const int32_t frames = w + (pick(0, 2) == 0 ? 0 : pick(0, 3 * w));
  a.Count = frames * a.Stride + pick(0, a.Stride - 1);
  a.Start = pick(0, 1) == 0 ? pick(0, frames - 1) : std::max(0, frames - pick(1, w));  // often wraps
  return a;
}

template <class T>
void PlotInto(PlotTarget& t, std::span<const T> s, const Layout& a, ScanKernel k) {
  if constexpr (std::is_same_v<T, uint8_t>) PlotUInt8Array(t, s, a.Count, a.Start, a.Stride, a.Offset, k);
  else if constexpr (std::is_same_v<T, int16_t>) PlotInt16Array(t, s, a.Count, a.Start, a.Stride, a.Offset, k);
  else PlotInt24Array(t, s, a.Count, a.Start, a.Stride, a.Offset, k);
}

// One layout drawn with `kernel`: the strokes, the canvas pixels and the bitmap bits of the column
// path, or the pen's segments of the direct path, against the reference.
template <class T>
void CompareLayout(const std::vector<T>& samples, const Layout& a, ScanKernel kernel) {
  const ClientMapping map{a.Window, a.Width - 1, a.Height - 1};
  const GuardedArray<T> guarded(samples);
  const std::span<const T> plotted = guarded.Span();
  if (int64_t{a.Window.Right} - a.Window.Left > a.Width) {
    PlotFixture f(a.Window, a.Width, a.Height);
    PlotInto(f.Target, plotted, a, kernel);
    const std::vector<Stroke> expected = ReferenceColumns(samples, a);
    ASSERT_EQ(f.Columns.Strokes, expected);

    RasterCanvas canvas(a.Width, a.Height, kWhite), reference(a.Width, a.Height, kWhite);
    WorldPen pen;
    CanvasColumns onCanvas(canvas, a.Height - 1);
    PlotTarget canvasTarget{map, canvas, pen, onCanvas};
    PlotInto(canvasTarget, plotted, a, kernel);
    std::vector<uint8_t> bits(MonoBitmapView::RowStride(a.Width) * size_t(a.Height));
    MonoBitmapView view(bits, a.Width, a.Height);
    MonoBitmapColumns inBitmap(view);
    PlotTarget bitmapTarget{map, canvas, pen, inBitmap};
    PlotInto(bitmapTarget, plotted, a, kernel);
    std::vector<std::vector<bool>> rows(size_t(a.Height), std::vector<bool>(size_t(a.Width)));
    for (const Stroke& s : expected) {
      PaintStrokeOnCanvas(reference, s);
      PaintStrokeInBitmap(rows, s);
    }
    for (int32_t y = 0; y < a.Height; ++y)
      for (int32_t x = 0; x < a.Width; ++x) {
        ASSERT_EQ(canvas.Pixel(x, y), reference.Pixel(x, y)) << x << "," << y;
        ASSERT_EQ(view.Bit(x, y), rows[size_t(y)][size_t(x)]) << x << "," << y;
      }
  } else {
    PlotFixture f(a.Window, a.Width, a.Height);
    PlotInto(f.Target, plotted, a, kernel);
    RecordingCanvas reference;
    WorldPen pen;
    const std::vector<int32_t> values = ReferenceDirectValues(samples, a);
    pen.MoveTo(reference, map, a.Window.Left, values[0]);
    for (size_t x = 1; x < values.size(); ++x) pen.LineTo(reference, map, a.Window.Left + double(x), values[x]);
    ASSERT_EQ(f.Lines.Segments, reference.Segments);
    ASSERT_TRUE(f.Columns.Strokes.empty());
  }
}

// Every kernel this CPU runs draws each random layout, so a vector kernel is held to the
// step-by-step rendering and not only the one the CPU would pick.
template <class T>
void CompareWithReference(uint32_t seed, int cases) {
  for (ScanKernel kernel : RunnableScanKernels()) {
    SCOPED_TRACE(::testing::Message() << "kernel " << ScanKernelName(kernel));
    std::mt19937 rng(seed);
    for (int i = 0; i < cases; ++i) {
      const Layout a = RandomLayout<T>(rng);
      const std::vector<T> samples = RandomSignal<T>(rng, size_t(a.Count));  // exactly Count long
      SCOPED_TRACE(::testing::Message() << "case " << i << " window " << a.Window.Left << ".." << a.Window.Right
                                        << " client " << a.Width << "x" << a.Height << " count " << a.Count
                                        << " start " << a.Start << " stride " << a.Stride << " offset " << a.Offset);
      CompareLayout(samples, a, kernel);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(PlotReference, UInt8MatchesStepByStepRendering) { CompareWithReference<uint8_t>(1, 400); }
TEST(PlotReference, Int16MatchesStepByStepRendering) { CompareWithReference<int16_t>(2, 400); }
TEST(PlotReference, Int24MatchesStepByStepRendering) { CompareWithReference<Int24>(3, 400); }

}  // namespace
}  // namespace zoomdisp::testing
