// The loop every vector kernel runs, over a lane type of its instruction set: four vectors per step
// combined pairwise into one minimum and one maximum, then the channel's lanes folded into the
// result. Included only by the kernels' own files, inside a function carrying their target attribute.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "zoomdisp/core/minmax_simd.h"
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
// kOverread and kUnderread (bytes a load reads after and before those), kShift, Load, Min, Max,
// Highest, Lowest, Store. VELT_SIMD_TARGET names the instruction set of the including file.
template <class Lanes, class T>
VELT_SIMD_TARGET FrameRange ScanVectors(const T* first, size_t frames, size_t stride, MinMax& mm) {
  // The loads begin this many frames in, so that what they read before their samples is the run's.
  const size_t head = (Lanes::kUnderread + stride * sizeof(T) - 1) / (stride * sizeof(T));
  if (frames <= head) return {0, 0};
  const size_t bytes = SpannedElements(frames - head, stride) * sizeof(T);
  const size_t steps = WholeSteps(bytes, kVectors * Lanes::kBytes, Lanes::kOverread);
  if (steps == 0) return {0, 0};
  const auto* p = reinterpret_cast<const unsigned char*>(first + head * stride);
  using Vec = typename Lanes::Vec;
  // One accumulator pair, the step's vectors combined as a tree before it: with i686's eight vector
  // registers two pairs left one of them on the stack, and its store and reload on every step
  // bounded the loop below the scalar one in the cache. The pair waits on one operation per step.
  Vec lo = Lanes::Highest(), hi = Lanes::Lowest();
  for (size_t s = 0; s < steps; ++s, p += kVectors * Lanes::kBytes) {
    const Vec a = Lanes::Load(p), b = Lanes::Load(p + Lanes::kBytes);
    const Vec abLo = Lanes::Min(a, b), abHi = Lanes::Max(a, b);
    const Vec c = Lanes::Load(p + 2 * Lanes::kBytes), d = Lanes::Load(p + 3 * Lanes::kBytes);
    lo = Lanes::Min(lo, Lanes::Min(abLo, Lanes::Min(c, d)));
    hi = Lanes::Max(hi, Lanes::Max(abHi, Lanes::Max(c, d)));
  }
  typename Lanes::Lane los[Lanes::kLanes], his[Lanes::kLanes];
  Lanes::Store(los, lo);
  Lanes::Store(his, hi);
  FoldLanes(los, his, stride, Lanes::kShift, mm);
  return {head, head + steps * kVectors * Lanes::kLanes / stride};
}

}  // namespace zoomdisp::simd
