// Minimum and maximum of one channel over a run of frames that lie one after another in memory:
// the column path's inner loop, which sees every sample of the window once.
#pragma once

#include <algorithm>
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

// 8- and 16-bit samples: scan every element of the span in fixed blocks of lanes, which the
// compiler turns into vector min/max; a lane only ever sees one channel when the stride divides
// the lane count, so the lanes of the wanted channel are folded at the end.
template <class T>
void ScanLanes(const T* p, size_t elements, size_t stride, MinMax& mm) {
  constexpr size_t kLanes = 32 / sizeof(T);
  T lo[kLanes], hi[kLanes];
  std::fill_n(lo, kLanes, static_cast<T>(SampleRange<T>::Max));
  std::fill_n(hi, kLanes, static_cast<T>(SampleRange<T>::Min));
  size_t i = 0;
  for (; i + kLanes <= elements; i += kLanes)
    for (size_t j = 0; j < kLanes; ++j) {
      lo[j] = std::min(lo[j], p[i + j]);
      hi[j] = std::max(hi[j], p[i + j]);
    }
  for (size_t j = 0; j < kLanes; j += stride) {
    mm.Min = std::min<int32_t>(mm.Min, lo[j]);
    mm.Max = std::max<int32_t>(mm.Max, hi[j]);
  }
  for (; i < elements; i += stride) {  // i stays a multiple of the stride
    mm.Min = std::min<int32_t>(mm.Min, p[i]);
    mm.Max = std::max<int32_t>(mm.Max, p[i]);
  }
}

template <class T>
void ScanStrided(const T* p, size_t frames, size_t stride, MinMax& mm) {
  int32_t lo = mm.Min, hi = mm.Max;
  for (size_t f = 0; f < frames; ++f) {
    const int32_t v = ReadSample(p[f * stride]);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  mm = {lo, hi};
}

}  // namespace detail

// Folds frames [0, frames) of the channel starting at first (element first[f * stride]) into mm.
template <class T>
void ScanFrames(const T* first, size_t frames, size_t stride, MinMax& mm) {
  if (frames == 0) return;
  constexpr size_t kLanes = 32 / sizeof(T);
  if constexpr (!std::is_same_v<T, Int24>) {
    if (kLanes % stride == 0) {
      // Elements from the first frame's sample to the last frame's, nothing beyond.
      detail::ScanLanes(first, (frames - 1) * stride + 1, stride, mm);
      return;
    }
  }
  detail::ScanStrided(first, frames, stride, mm);
}

}  // namespace zoomdisp
