// Minimum and maximum of one channel over a run of frames that lie one after another in memory:
// the column path's inner loop, which sees every sample of the window once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "zoomdisp/core/samples.h"

namespace zoomdisp {

struct MinMax {
  int32_t Min;
  int32_t Max;
};

namespace detail {

// kStride 0 takes the stride at run time. The branch-free loop on the sample type itself is what
// the compiler turns into vector min/max (with interleaved loads for a constant stride).
template <class T, size_t kStride>
void ScanLoop(const T* p, size_t frames, size_t stride, MinMax& mm) {
  using Acc = std::conditional_t<std::is_same_v<T, Int24>, int32_t, T>;
  const size_t step = kStride != 0 ? kStride : stride;
  // mm only ever holds values of the type, so narrowing it is exact.
  Acc lo = static_cast<Acc>(mm.Min), hi = static_cast<Acc>(mm.Max);
  for (size_t f = 0; f < frames; ++f) {
    const Acc v = static_cast<Acc>(ReadSample(p[f * step]));
    lo = v < lo ? v : lo;
    hi = v > hi ? v : hi;
  }
  mm = {lo, hi};
}

}  // namespace detail

// Folds frames [0, frames) of the channel starting at first (element first[f * stride]) into mm,
// which holds values of the type.
template <class T>
void ScanFrames(const T* first, size_t frames, size_t stride, MinMax& mm) {
  if (stride == 1) detail::ScanLoop<T, 1>(first, frames, 1, mm);
  else if (stride == 2) detail::ScanLoop<T, 2>(first, frames, 2, mm);
  else detail::ScanLoop<T, 0>(first, frames, stride, mm);
}

}  // namespace zoomdisp
