// Times the plot family's column path over a whole recording into a 153-column monochrome buffer,
// beside a baseline that reads the same bytes once, and prints one line per case.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "zoomdisp/core/plot.h"

namespace {

using namespace zoomdisp;

constexpr size_t kBytes = size_t{64} << 20;
constexpr int32_t kColumns = 153, kRows = 100;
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

// The baseline: every byte of the array read once, four at a time.
uint64_t SumWords(const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t sum = 0;
  for (size_t i = 0; i + 4 <= bytes; i += 4) {
    uint32_t w;
    std::memcpy(&w, p + i, 4);
    sum += w;
  }
  return sum;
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
void PlotInto(PlotTarget& t, std::span<const T> s, int32_t count, int32_t stride) {
  if constexpr (std::is_same_v<T, uint8_t>) PlotUInt8Array(t, s, count, 0, stride, 0);
  else if constexpr (std::is_same_v<T, int16_t>) PlotInt16Array(t, s, count, 0, stride, 0);
  else PlotInt24Array(t, s, count, 0, stride, 0);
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

template <class T>
void Run(const char* type, int32_t stride) {
  const std::vector<T> samples = Signal<T>(kBytes / sizeof(T));
  const int32_t count = int32_t(samples.size());
  const int32_t frames = count / stride;
  const WorldRect window{0, SampleRange<T>::Max, frames - 1, SampleRange<T>::Min};
  const ClientMapping map{window, kColumns - 1, kRows - 1};
  std::vector<uint8_t> bits(MonoBitmapView::RowStride(kColumns) * kRows);
  MonoBitmapColumns columns{MonoBitmapView(bits, kColumns, kRows)};
  NoLines lines;
  WorldPen pen;
  PlotTarget target{map, lines, pen, columns};
  const size_t bytes = samples.size() * sizeof(T);

  const double plot = BestSeconds([&] {
    std::fill(bits.begin(), bits.end(), 0);
    PlotInto<T>(target, samples, count, stride);
    uint64_t set = 0;
    for (uint8_t b : bits) set += b;
    g_observed = g_observed + set;
  });
  const double base = BestSeconds([&] { g_observed = g_observed + SumWords(samples.data(), bytes); });
  const double mbps = bytes / plot / 1e6, baseMbps = bytes / base / 1e6;
  std::printf("plot target=%s type=%s stride=%d frames=%d columns=%d MBps=%.0f baseline_MBps=%.0f ratio=%.2f\n",
              kTarget, type, int(stride), int(frames), int(kColumns), mbps, baseMbps, mbps / baseMbps);
}

}  // namespace

int main() {
  for (int32_t stride : {1, 2}) {
    Run<uint8_t>("uint8", stride);
    Run<int16_t>("int16", stride);
    Run<Int24>("int24", stride);
  }
  return 0;
}
