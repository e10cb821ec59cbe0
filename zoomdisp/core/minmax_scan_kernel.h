// The loop every vector kernel runs, over a lane type of its instruction set: two accumulator
// pairs, four vectors per step, then the channel's lanes folded into the result. Included only by
// the kernels' own files, inside a function carrying their target attribute.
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

// Vectors loaded per step: enough loads in flight to keep memory busy, few enough registers for i686.
constexpr size_t kVectors = 4;

// Lanes provides: Vec, Lane (the stored lane type), kLanes, kBytes (bytes one load advances),
// kOverread (bytes a load reads beyond those), kShift, Load, Min, Max, Highest, Lowest, Store.
// VELT_SIMD_TARGET names the instruction set of the including file.
template <class Lanes, class T>
VELT_SIMD_TARGET size_t ScanVectors(const T* first, size_t frames, size_t stride, MinMax& mm) {
  const size_t bytes = SpannedElements(frames, stride) * sizeof(T);
  const size_t steps = WholeSteps(bytes, kVectors * Lanes::kBytes, Lanes::kOverread);
  if (steps == 0) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(first);
  using Vec = typename Lanes::Vec;
  Vec lo0 = Lanes::Highest(), lo1 = lo0, hi0 = Lanes::Lowest(), hi1 = hi0;
  for (size_t s = 0; s < steps; ++s, p += kVectors * Lanes::kBytes) {
    const Vec a = Lanes::Load(p), b = Lanes::Load(p + Lanes::kBytes);
    const Vec c = Lanes::Load(p + 2 * Lanes::kBytes), d = Lanes::Load(p + 3 * Lanes::kBytes);
    lo0 = Lanes::Min(lo0, Lanes::Min(a, b));
    hi0 = Lanes::Max(hi0, Lanes::Max(a, b));
    lo1 = Lanes::Min(lo1, Lanes::Min(c, d));
    hi1 = Lanes::Max(hi1, Lanes::Max(c, d));
  }
  typename Lanes::Lane lo[Lanes::kLanes], hi[Lanes::kLanes];
  Lanes::Store(lo, Lanes::Min(lo0, lo1));
  Lanes::Store(hi, Lanes::Max(hi0, hi1));
  FoldLanes(lo, hi, stride, Lanes::kShift, mm);
  return steps * kVectors * Lanes::kLanes / stride;
}

}  // namespace zoomdisp::simd
