// Times the plot family over a whole recording several times the size of the last-level cache,
// beside the fastest plain read of the same bytes (the floor every ratio is taken against), and
// prints one line per case: the column path into a 153-column monochrome buffer and onto a canvas,
// the direct path, and whether every kernel's strokes equal the scalar reference's.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/read_floor.h"
#include "tests/native/zoomdisp/plot_fixture.h"
#include "zoomdisp/core/plot.h"
#include "zoomdisp/core/raster_canvas.h"

namespace {

using namespace zoomdisp;

constexpr size_t kBytes = size_t{256} << 20;
constexpr int32_t kColumns = 153, kRows = 100;
constexpr int32_t kDirectWidth = 1920, kDirectCalls = 2000;
constexpr int kRepetitions = 5;

#ifdef _WIN32
constexpr const char* kTarget = "i686";
#else
constexpr const char* kTarget = "native";
#endif

volatile uint64_t g_observed;  // keeps the optimiser from dropping the work

double BestSeconds(const std::function<void()>& work) {
  double best = 1e30;
  for (int i = 0; i < kRepetitions; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

double MBps(size_t bytes, double seconds) { return double(bytes) / seconds / 1e6; }

struct Floor {
  const char* Kernel;
  double MBps;
};

// The fastest of the read kernels on these bytes; `all` gets each kernel's figure.
Floor MeasureFloor(const void* data, size_t bytes, std::string* all = nullptr) {
  Floor best{"", 0};
  for (const bench::ReadKernel& k : bench::RunnableReadKernels()) {
    const double rate = MBps(bytes, BestSeconds([&] { g_observed = g_observed + k.Read(data, bytes); }));
    if (all) *all += std::string(" ") + k.Name + "_MBps=" + std::to_string(int64_t(rate + 0.5));
    if (rate > best.MBps) best = {k.Name, rate};
  }
  return best;
}

template <class T>
std::vector<T> Signal(size_t n) {
  std::vector<T> out(n);
  uint32_t state = 12345;
  for (T& v : out) {
    state = state * 1664525u + 1013904223u;
    if constexpr (std::is_same_v<T, Int24>) v = Int24{{uint8_t(state >> 8), uint8_t(state >> 16), uint8_t(state >> 24)}};
    else v = T(state >> 16);
  }
  return out;
}

template <class T>
void PlotInto(PlotTarget& t, std::span<const T> s, int32_t count, int32_t start, int32_t stride, ScanKernel k) {
  if constexpr (std::is_same_v<T, uint8_t>) PlotUInt8Array(t, s, count, start, stride, 0, k);
  else if constexpr (std::is_same_v<T, int16_t>) PlotInt16Array(t, s, count, start, stride, 0, k);
  else PlotInt24Array(t, s, count, start, stride, 0, k);
}

// Canvas for the pen, which the column path never touches.
class NoLines final : public Canvas {
 public:
  void MoveTo(int32_t, int32_t) override {}
  void LineTo(int32_t, int32_t) override {}
  void SetPenMode(PenMode) override {}
  void SetPenColor(Color) override {}
  void FillRect(const PixelRect&, Color) override {}
  void InvertRect(const PixelRect&) override {}
  void PatInvert(const PixelRect&, Color) override {}
};

// The whole recording in one window, so the column path reads every sample once.
template <class T>
class WholeRecording {
 public:
  WholeRecording(const std::vector<T>& samples, int32_t stride)
      : samples_(samples),
        count_(int32_t(samples.size())),
        stride_(stride),
        map_{{0, SampleRange<T>::Max, count_ / stride - 1, SampleRange<T>::Min}, kColumns - 1, kRows - 1} {}

  int32_t Frames() const { return count_ / stride_; }
  size_t Bytes() const { return samples_.size() * sizeof(T); }

  // Into the monochrome buffer, as the waveform view draws.
  double TimeBitmap(ScanKernel kernel) {
    std::vector<uint8_t> bits(MonoBitmapView::RowStride(kColumns) * kRows);
    MonoBitmapColumns columns{MonoBitmapView(bits, kColumns, kRows)};
    return Time(columns, kernel, [&] {
      std::fill(bits.begin(), bits.end(), 0);
    }, [&] {
      uint64_t set = 0;
      for (uint8_t b : bits) set += b;
      g_observed = g_observed + set;
    });
  }

  // Strokes drawn with the canvas pen.
  double TimeCanvas(ScanKernel kernel) {
    RasterCanvas canvas(kColumns, kRows, 0xFFFFFF);
    CanvasColumns columns(canvas, kRows - 1);
    return Time(columns, kernel, [] {}, [&] { g_observed = g_observed + canvas.Pixel(kColumns / 2, kRows / 2); });
  }

  std::vector<testing::Stroke> Strokes(ScanKernel kernel) {
    testing::RecordingColumns columns;
    Plot(columns, kernel);
    return columns.Strokes;
  }

 private:
  void Plot(ColumnSink& columns, ScanKernel kernel) {
    NoLines lines;
    WorldPen pen;
    PlotTarget target{map_, lines, pen, columns};
    PlotInto<T>(target, samples_, count_, 0, stride_, kernel);
  }

  double Time(ColumnSink& columns, ScanKernel kernel, const std::function<void()>& before,
              const std::function<void()>& after) {
    return BestSeconds([&] {
      before();
      Plot(columns, kernel);
      after();
    });
  }

  const std::vector<T>& samples_;
  int32_t count_, stride_;
  ClientMapping map_;
};

// Windows as wide as the client, one after another from the start of the recording: the direct
// path's polyline through every frame onto a canvas.
template <class T>
double DirectSamplesPerSecond(const std::vector<T>& samples, int32_t stride) {
  const WorldRect window{0, SampleRange<T>::Max, kDirectWidth - 1, SampleRange<T>::Min};
  const ClientMapping map{window, kDirectWidth - 1, kRows - 1};
  RasterCanvas canvas(kDirectWidth, kRows, 0xFFFFFF);
  NoLines unused;
  CanvasColumns columns(unused, kRows - 1);
  WorldPen pen;
  PlotTarget target{map, canvas, pen, columns};
  const double seconds = BestSeconds([&] {
    for (int32_t call = 0; call < kDirectCalls; ++call)
      PlotInto<T>(target, samples, int32_t(samples.size()), call * kDirectWidth, stride, BestScanKernel());
    g_observed = g_observed + canvas.Pixel(kDirectWidth / 2, kRows / 2);
  });
  return double(kDirectCalls) * kDirectWidth / seconds;
}

// Every kernel the CPU runs against the scalar one; names the kernels that agree, or returns false.
template <class T>
bool StrokesEqual(WholeRecording<T>& plot, std::string& checked) {
  const std::vector<testing::Stroke> reference = plot.Strokes(ScanKernel::Scalar);
  for (ScanKernel kernel : RunnableScanKernels()) {
    if (kernel == ScanKernel::Scalar) continue;
    if (plot.Strokes(kernel) != reference) return false;
    checked += checked.empty() ? "" : ",";
    checked += ScanKernelName(kernel);
  }
  return true;
}

template <class T>
bool Run(const char* type, int32_t stride) {
  const std::vector<T> samples = Signal<T>(kBytes / sizeof(T));
  WholeRecording<T> plot(samples, stride);
  const size_t bytes = plot.Bytes();
  const Floor floor = MeasureFloor(samples.data(), bytes);
  const ScanKernel best = BestScanKernel();
  // Every kernel the CPU runs into the bitmap, the scalar one being the plot before the vector kernels.
  std::string each;
  double bitmap = 0;
  for (ScanKernel kernel : RunnableScanKernels()) {
    const double rate = MBps(bytes, plot.TimeBitmap(kernel));
    if (kernel == best) bitmap = rate;
    each += std::string(" ") + ScanKernelName(kernel) + "_MBps=" + std::to_string(int64_t(rate + 0.5));
  }
  const double canvas = MBps(bytes, plot.TimeCanvas(best));
  std::string checked;
  const bool equal = StrokesEqual(plot, checked);
  const char* k = ScanKernelName(best);
  std::printf("plot target=%s type=%s stride=%d sink=bitmap kernel=%s frames=%d columns=%d MBps=%.0f "
              "floor_MBps=%.0f ratio=%.2f strokes=%s%s%s%s\n",
              kTarget, type, int(stride), k, int(plot.Frames()), int(kColumns), bitmap, floor.MBps,
              bitmap / floor.MBps, equal ? "equal" : "DIFFER", checked.empty() ? "" : ":", checked.c_str(), each.c_str());
  std::printf("plot target=%s type=%s stride=%d sink=canvas kernel=%s frames=%d columns=%d MBps=%.0f "
              "floor_MBps=%.0f ratio=%.2f\n",
              kTarget, type, int(stride), k, int(plot.Frames()), int(kColumns), canvas, floor.MBps, canvas / floor.MBps);
  std::printf("direct target=%s type=%s stride=%d width=%d Msamples_per_s=%.1f\n", kTarget, type, int(stride),
              int(kDirectWidth), DirectSamplesPerSecond(samples, stride) / 1e6);
  return equal;
}

void PrintFloor() {
  const std::vector<uint8_t> buffer = Signal<uint8_t>(kBytes);
  std::string all;
  const Floor floor = MeasureFloor(buffer.data(), buffer.size(), &all);
  const double baseline =
      MBps(buffer.size(), BestSeconds([&] { g_observed = g_observed + bench::SumWords(buffer.data(), buffer.size()); }));
  std::printf("floor target=%s bytes=%llu kernel=%s MBps=%.0f%s scalar_sum_MBps=%.0f\n", kTarget, (unsigned long long)buffer.size(),
              floor.Kernel, floor.MBps, all.c_str(), baseline);
}

}  // namespace

int main() {
  PrintFloor();
  bool equal = true;
  for (int32_t stride : {1, 2}) {
    equal = Run<uint8_t>("uint8", stride) && equal;
    equal = Run<int16_t>("int16", stride) && equal;
    equal = Run<Int24>("int24", stride) && equal;
  }
  return equal ? 0 : 1;
}
