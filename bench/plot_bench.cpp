// Times the plot family over a whole recording several times the size of the last-level cache,
// beside the fastest plain read of the same bytes (the floor every ratio is taken against), and
// prints one line per case: the column path into a 153-column monochrome buffer and onto a canvas,
// the direct path, and whether every kernel's strokes equal the scalar reference's. A scan line
// gives each kernel's speed on a run that stays in the cache, where memory no longer evens them
// out; both it and the bitmap line say how the kernel the CPU runs compares with its fastest.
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
#include "zoomdisp/core/minmax_scan.h"
#include "zoomdisp/core/plot.h"
#include "zoomdisp/core/raster_canvas.h"

namespace {

using namespace zoomdisp;

constexpr size_t kBytes = size_t{256} << 20;
constexpr int32_t kColumns = 153, kRows = 100;
constexpr int32_t kDirectWidth = 1920, kDirectCalls = 2000;
constexpr int kRepetitions = 5;
// Rounds of the works compared on one line: enough that each meets a quiet moment of a shared machine.
constexpr int kRounds = 11;
// A run of the scan that stays in the second-level cache of any CPU with SSE4.1, read often enough
// to time.
constexpr size_t kCachedBytes = size_t{64} << 10;
constexpr int kCachedPasses = 2000;

#ifdef _WIN32
constexpr const char* kTarget = "i686";
#else
constexpr const char* kTarget = "native";
#endif

volatile uint64_t g_observed;  // keeps the optimiser from dropping the work

double Seconds(const std::function<void()>& work) {
  const auto t0 = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double BestSeconds(const std::function<void()>& work) {
  double best = 1e30;
  for (int i = 0; i < kRepetitions; ++i) best = std::min(best, Seconds(work));
  return best;
}

// Pieces of work timed in turns, each once per round, so that the figures compared on one line
// saw the same load of a shared machine; each keeps its best time.
class Rounds {
 public:
  size_t Add(std::function<void()> work) {
    works_.push_back(std::move(work));
    best_.push_back(1e30);
    return works_.size() - 1;
  }
  void Run() {
    for (int r = 0; r < kRounds; ++r)
      for (size_t i = 0; i < works_.size(); ++i) best_[i] = std::min(best_[i], Seconds(works_[i]));
  }
  double Best(size_t i) const { return best_[i]; }

 private:
  std::vector<std::function<void()>> works_;
  std::vector<double> best_;
};

double MBps(size_t bytes, double seconds) { return double(bytes) / seconds / 1e6; }

struct Floor {
  const char* Kernel;
  double MBps;
};

// Each read kernel on these bytes as work of `rounds`; Fastest tells the floor once they ran.
class FloorWorks {
 public:
  FloorWorks(Rounds& rounds, const void* data, size_t bytes) : rounds_(rounds), bytes_(bytes) {
    for (const bench::ReadKernel& k : bench::RunnableReadKernels())
      ids_.push_back(rounds.Add([&k, data, bytes] { g_observed = g_observed + k.Read(data, bytes); }));
  }
  Floor Fastest(std::string* all = nullptr) const {
    Floor best{"", 0};
    for (size_t i = 0; i < ids_.size(); ++i) {
      const bench::ReadKernel& k = bench::RunnableReadKernels()[i];
      const double rate = MBps(bytes_, rounds_.Best(ids_[i]));
      if (all) *all += std::string(" ") + k.Name + "_MBps=" + std::to_string(int64_t(rate + 0.5));
      if (rate > best.MBps) best = {k.Name, rate};
    }
    return best;
  }

 private:
  const Rounds& rounds_;
  size_t bytes_;
  std::vector<size_t> ids_;
};

// Each scan kernel's figure as " name_MBps=..." and how the kernel the CPU runs compares with
// the fastest of them.
struct KernelFigures {
  std::string Each;
  double Chosen = 0;
  double Fastest = 0;

  void Add(ScanKernel kernel, double rate) {
    Each += std::string(" ") + ScanKernelName(kernel) + "_MBps=" + std::to_string(int64_t(rate + 0.5));
    if (kernel == BestScanKernel()) Chosen = rate;
    Fastest = std::max(Fastest, rate);
  }
};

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
  std::function<void()> IntoBitmap(ScanKernel kernel) {
    return [this, kernel] {
      std::fill(bits_.begin(), bits_.end(), 0);
      Plot(bitmapColumns_, kernel);
      uint64_t set = 0;
      for (uint8_t b : bits_) set += b;
      g_observed = g_observed + set;
    };
  }

  // Strokes drawn with the canvas pen.
  std::function<void()> OntoCanvas(ScanKernel kernel) {
    return [this, kernel] {
      Plot(canvasColumns_, kernel);
      g_observed = g_observed + canvas_.Pixel(kColumns / 2, kRows / 2);
    };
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

  const std::vector<T>& samples_;
  int32_t count_, stride_;
  ClientMapping map_;
  std::vector<uint8_t> bits_ = std::vector<uint8_t>(MonoBitmapView::RowStride(kColumns) * kRows);
  MonoBitmapColumns bitmapColumns_{MonoBitmapView(bits_, kColumns, kRows)};
  RasterCanvas canvas_{kColumns, kRows, 0xFFFFFF};
  CanvasColumns canvasColumns_{canvas_, kRows - 1};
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

// Each kernel scanning the first kCachedBytes of the recording over and over.
template <class T>
void PrintCachedScan(const char* type, const std::vector<T>& samples, int32_t stride) {
  const size_t frames = kCachedBytes / sizeof(T) / size_t(stride);
  Rounds rounds;
  std::vector<size_t> ids;
  for (ScanKernel kernel : RunnableScanKernels())
    ids.push_back(rounds.Add([&, kernel] {
      MinMax mm{SampleRange<T>::Max, SampleRange<T>::Min};
      for (int pass = 0; pass < kCachedPasses; ++pass) ScanFrames(kernel, samples.data(), frames, size_t(stride), mm);
      g_observed = g_observed + uint32_t(mm.Max - mm.Min);
    }));
  rounds.Run();
  KernelFigures figures;
  for (size_t i = 0; i < ids.size(); ++i)
    figures.Add(RunnableScanKernels()[i], MBps(kCachedBytes * kCachedPasses, rounds.Best(ids[i])));
  std::printf("scan target=%s type=%s stride=%d cache=in bytes=%llu kernel=%s vs_fastest=%.2f%s\n", kTarget, type,
              int(stride), (unsigned long long)kCachedBytes, ScanKernelName(BestScanKernel()),
              figures.Chosen / figures.Fastest, figures.Each.c_str());
}

template <class T>
bool Run(const char* type, int32_t stride) {
  const std::vector<T> samples = Signal<T>(kBytes / sizeof(T));
  WholeRecording<T> plot(samples, stride);
  const size_t bytes = plot.Bytes();
  const ScanKernel best = BestScanKernel();
  // The floor, every kernel the CPU runs into the bitmap (the scalar one being the plot before the
  // vector kernels) and the canvas, in turns.
  Rounds rounds;
  const FloorWorks floorWorks(rounds, samples.data(), bytes);
  std::vector<size_t> bitmapIds;
  for (ScanKernel kernel : RunnableScanKernels()) bitmapIds.push_back(rounds.Add(plot.IntoBitmap(kernel)));
  const size_t canvasId = rounds.Add(plot.OntoCanvas(best));
  rounds.Run();

  const Floor floor = floorWorks.Fastest();
  KernelFigures figures;
  for (size_t i = 0; i < bitmapIds.size(); ++i)
    figures.Add(RunnableScanKernels()[i], MBps(bytes, rounds.Best(bitmapIds[i])));
  const double canvas = MBps(bytes, rounds.Best(canvasId));
  std::string checked;
  const bool equal = StrokesEqual(plot, checked);
  const char* k = ScanKernelName(best);
  std::printf("plot target=%s type=%s stride=%d sink=bitmap kernel=%s frames=%d columns=%d MBps=%.0f "
              "floor_MBps=%.0f ratio=%.2f vs_fastest=%.2f strokes=%s%s%s%s\n",
              kTarget, type, int(stride), k, int(plot.Frames()), int(kColumns), figures.Chosen, floor.MBps,
              figures.Chosen / floor.MBps, figures.Chosen / figures.Fastest, equal ? "equal" : "DIFFER",
              checked.empty() ? "" : ":", checked.c_str(), figures.Each.c_str());
  std::printf("plot target=%s type=%s stride=%d sink=canvas kernel=%s frames=%d columns=%d MBps=%.0f "
              "floor_MBps=%.0f ratio=%.2f\n",
              kTarget, type, int(stride), k, int(plot.Frames()), int(kColumns), canvas, floor.MBps, canvas / floor.MBps);
  PrintCachedScan(type, samples, stride);
  std::printf("direct target=%s type=%s stride=%d width=%d Msamples_per_s=%.1f\n", kTarget, type, int(stride),
              int(kDirectWidth), DirectSamplesPerSecond(samples, stride) / 1e6);
  return equal;
}

void PrintFloor() {
  const std::vector<uint8_t> buffer = Signal<uint8_t>(kBytes);
  Rounds rounds;
  const FloorWorks floorWorks(rounds, buffer.data(), buffer.size());
  const size_t baselineId =
      rounds.Add([&] { g_observed = g_observed + bench::SumWords(buffer.data(), buffer.size()); });
  rounds.Run();
  std::string all;
  const Floor floor = floorWorks.Fastest(&all);
  std::printf("floor target=%s bytes=%llu kernel=%s MBps=%.0f%s scalar_sum_MBps=%.0f\n", kTarget, (unsigned long long)buffer.size(),
              floor.Kernel, floor.MBps, all.c_str(), MBps(buffer.size(), rounds.Best(baselineId)));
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
