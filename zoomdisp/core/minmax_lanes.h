// What the vector kernels share: how many elements their vectors may cover, and the final fold of
// the channel's lanes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "zoomdisp/core/samples.h"

namespace zoomdisp::simd {

// Elements from the first frame's element up to and including the last frame's: only these may be
// read, since the other channel's element after the last frame may lie past the array.
inline size_t SpannedElements(size_t frames, size_t stride) { return frames == 0 ? 0 : (frames - 1) * stride + 1; }

// Steps of `stepBytes` whose loads, reaching `overread` bytes past the step, stay inside `bytes`.
inline size_t WholeSteps(size_t bytes, size_t stepBytes, size_t overread) {
  return bytes < stepBytes + overread ? 0 : (bytes - overread) / stepBytes;
}

// Folds the lanes that hold the channel (every stride-th, from lane 0) into mm. 24-bit lanes hold
// the sample shifted up by `shift` bits.
template <class Lane, size_t N>
void FoldLanes(const Lane (&lo)[N], const Lane (&hi)[N], size_t stride, int shift, MinMax& mm) {
  for (size_t i = 0; i < N; i += stride) {
    mm.Min = std::min<int32_t>(mm.Min, int32_t(lo[i]) >> shift);
    mm.Max = std::max<int32_t>(mm.Max, int32_t(hi[i]) >> shift);
  }
}

}  // namespace zoomdisp::simd
