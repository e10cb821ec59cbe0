// The column scan with every kernel the CPU runs: runs of every length around the vector steps,
// the extremes at every position, and the other channels holding values beyond them that must
// not count. The arrays end at a guard page (and, once more, begin at one), so a kernel reading
// past the run faults in the i686 build under Wine as well.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "guarded_array.h"
#include "plot_fixture.h"
#include "zoomdisp/core/minmax_scan.h"

namespace zoomdisp {
namespace {

// frames frames of `stride` channels; channel `offset` is `level` except for lo at frame i and hi at
// frame j; every other channel alternates between the type's extremes, which lie beyond lo and hi.
template <class T>
std::vector<T> Interleaved(size_t frames, size_t stride, size_t offset, size_t i, size_t j, int32_t lo, int32_t hi) {
  std::vector<T> out;
  for (size_t f = 0; f < frames; ++f)
    for (size_t c = 0; c < stride; ++c) {
      int32_t v = (f + c) % 2 ? SampleRange<T>::Min : SampleRange<T>::Max;
      if (c == offset) v = f == i ? lo : f == j ? hi : (lo + hi) / 2;
      out.push_back(testing::SampleOf<T>(v));
    }
  // Count ends at the last frame's channel element, so a kernel reading past it reads past the array.
  out.resize((frames - 1) * stride + offset + 1);
  return out;
}

template <class T>
void ScanEveryPlacement() {
  const int32_t lo = SampleRange<T>::Min + 1, hi = SampleRange<T>::Max - 1;
  for (ScanKernel kernel : RunnableScanKernels())
    for (size_t stride : {1, 2, 3})
      for (size_t offset = 0; offset < stride; ++offset)
        for (size_t frames : {1, 2, 15, 16, 17, 31, 32, 33, 47, 48, 49, 64, 65, 97, 130})
          for (size_t i = 0; i < frames; ++i) {
            const size_t j = (i * 7 + 3) % frames;
            if (frames > 1 && i == j) continue;
            const std::vector<T> samples = Interleaved<T>(frames, stride, offset, i, j, lo, hi);
            for (testing::Guarded edge : {testing::Guarded::After, testing::Guarded::Before}) {
              const testing::GuardedArray<T> guarded(samples, edge);
              MinMax mm{SampleRange<T>::Max, SampleRange<T>::Min};
              ScanFrames(kernel, guarded.Data() + offset, frames, stride, mm);
              const int32_t wantHi = frames == 1 ? lo : hi;  // one frame: j == i, which holds lo
              ASSERT_EQ(mm.Min, lo) << ScanKernelName(kernel) << " stride " << stride << " offset " << offset
                                    << " frames " << frames << " min at " << i;
              ASSERT_EQ(mm.Max, wantHi) << ScanKernelName(kernel) << " stride " << stride << " offset " << offset
                                        << " frames " << frames << " max at " << j;
            }
          }
}

TEST(MinMaxScan, UInt8EveryKernelFindsTheChannelsExtremesOnly) { ScanEveryPlacement<uint8_t>(); }
TEST(MinMaxScan, Int16EveryKernelFindsTheChannelsExtremesOnly) { ScanEveryPlacement<int16_t>(); }
TEST(MinMaxScan, Int24EveryKernelFindsTheChannelsExtremesOnly) { ScanEveryPlacement<Int24>(); }

// What the column keeps from before: a run folds into the minimum and maximum it is given.
TEST(MinMaxScan, EveryKernelFoldsIntoTheGivenRange) {
  const testing::GuardedArray<int16_t> samples(std::vector<int16_t>(100, 5));
  for (ScanKernel kernel : RunnableScanKernels()) {
    MinMax mm{-7, 9};
    ScanFrames(kernel, samples.Data(), samples.Span().size(), 1, mm);
    EXPECT_EQ(mm.Min, -7) << ScanKernelName(kernel);
    EXPECT_EQ(mm.Max, 9) << ScanKernelName(kernel);
  }
}

}  // namespace
}  // namespace zoomdisp
