// Minimum and maximum of one channel over a run of frames that lie one after another in memory:
// the column path's inner loop, which sees every sample of the window once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "zoomdisp/core/minmax_simd.h"
#include "zoomdisp/core/samples.h"
#include "zoomdisp/core/scan_kernel.h"

namespace zoomdisp {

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

template <class T>
void ScanScalar(const T* first, size_t frames, size_t stride, MinMax& mm) {
  if (stride == 1) ScanLoop<T, 1>(first, frames, 1, mm);
  else if (stride == 2) ScanLoop<T, 2>(first, frames, 2, mm);
  else ScanLoop<T, 0>(first, frames, stride, mm);
}

// Frames the kernel folded; wider strides are left to the scalar loop.
template <class T>
simd::FrameRange ScanVectorPart(ScanKernel kernel, const T* first, size_t frames, size_t stride, MinMax& mm) {
  if (stride > 2) return {0, 0};
  switch (kernel) {
    case ScanKernel::Sse41: return simd::ScanSse41(first, frames, stride, mm);
    case ScanKernel::Avx2: return simd::ScanAvx2(first, frames, stride, mm);
    case ScanKernel::Scalar: break;
  }
  return {0, 0};
}

}  // namespace detail

// Folds frames [0, frames) of the channel starting at first (element first[f * stride]) into mm,
// which holds values of the type, with the given kernel, which the CPU must run.
template <class T>
void ScanFrames(ScanKernel kernel, const T* first, size_t frames, size_t stride, MinMax& mm) {
  const simd::FrameRange done = detail::ScanVectorPart(kernel, first, frames, stride, mm);
  detail::ScanScalar(first, done.Begin, stride, mm);
  detail::ScanScalar(first + done.End * stride, frames - done.End, stride, mm);
}

}  // namespace zoomdisp
