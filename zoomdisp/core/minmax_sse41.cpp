// The column scan on 128-bit vectors, for CPUs with SSE4.1 (signed 32-bit min/max and pshufb).
#include <immintrin.h>

// Must precede the kernel header, whose ScanVectors carries this attribute; the intrinsics need it
// on each function that uses them.
#define VELT_SIMD_TARGET __attribute__((target("sse4.1")))
#include "zoomdisp/core/minmax_scan_kernel.h"
#include "zoomdisp/core/minmax_simd.h"

namespace zoomdisp::simd {

namespace {

struct Bytes {
  using Vec = __m128i;
  using Lane = uint8_t;
  // One step of four vectors takes 64 bytes: 64 frames at stride 1, or 32 at stride 2, where the
  // wanted channel holds the even lanes.
  static constexpr size_t kLanes = 16, kBytes = 16, kOverread = 0, kUnderread = 0;
  static constexpr int kShift = 0;
  VELT_SIMD_TARGET static Vec Load(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const Vec*>(p)); }
  VELT_SIMD_TARGET static Vec Min(Vec a, Vec b) { return _mm_min_epu8(a, b); }
  VELT_SIMD_TARGET static Vec Max(Vec a, Vec b) { return _mm_max_epu8(a, b); }
  // Highest and Lowest start the accumulators at the ends of the lane's range, so the first
  // samples loaded replace them or equal them.
  VELT_SIMD_TARGET static Vec Highest() { return _mm_set1_epi8(char(0xFF)); }
  VELT_SIMD_TARGET static Vec Lowest() { return _mm_setzero_si128(); }
  VELT_SIMD_TARGET static void Store(Lane* out, Vec v) { _mm_storeu_si128(reinterpret_cast<Vec*>(out), v); }
};

// Same layout as Bytes, but the samples are signed, so the comparisons and starting values are
// too.
struct Words {
  using Vec = __m128i;
  using Lane = int16_t;
  static constexpr size_t kLanes = 8, kBytes = 16, kOverread = 0, kUnderread = 0;
  static constexpr int kShift = 0;
  VELT_SIMD_TARGET static Vec Load(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const Vec*>(p)); }
  VELT_SIMD_TARGET static Vec Min(Vec a, Vec b) { return _mm_min_epi16(a, b); }
  VELT_SIMD_TARGET static Vec Max(Vec a, Vec b) { return _mm_max_epi16(a, b); }
  VELT_SIMD_TARGET static Vec Highest() { return _mm_set1_epi16(INT16_MAX); }
  VELT_SIMD_TARGET static Vec Lowest() { return _mm_set1_epi16(INT16_MIN); }
  VELT_SIMD_TARGET static void Store(Lane* out, Vec v) { _mm_storeu_si128(reinterpret_cast<Vec*>(out), v); }
};

// Four 3-byte samples from a 16-byte load, each moved into the top of a 32-bit lane: the lane is
// the sample times 256, so signed 32-bit min/max order them as the samples.
struct Triples {
  using Vec = __m128i;
  using Lane = int32_t;
  // A load uses 12 bytes but reads 16, so a 48-byte step needs 52 readable bytes. At stride 1, 17
  // frames (51 bytes) give no step, and 18 give one that folds 16.
  static constexpr size_t kLanes = 4, kBytes = 12, kOverread = 4, kUnderread = 0;
  static constexpr int kShift = 8;
  VELT_SIMD_TARGET static Vec Load(const unsigned char* p) {
    // An index of -1 writes a zero byte, which fills the low byte of each lane. Sample -2 (FE FF
    // FF) becomes -512, and the shift by kShift in FoldLanes restores -2.
    const Vec spread = _mm_setr_epi8(-1, 0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const Vec*>(p)), spread);
  }
  VELT_SIMD_TARGET static Vec Min(Vec a, Vec b) { return _mm_min_epi32(a, b); }
  VELT_SIMD_TARGET static Vec Max(Vec a, Vec b) { return _mm_max_epi32(a, b); }
  VELT_SIMD_TARGET static Vec Highest() { return _mm_set1_epi32(INT32_MAX); }
  VELT_SIMD_TARGET static Vec Lowest() { return _mm_set1_epi32(INT32_MIN); }
  VELT_SIMD_TARGET static void Store(Lane* out, Vec v) { _mm_storeu_si128(reinterpret_cast<Vec*>(out), v); }
};

}  // namespace

// Stride must be 1 or 2, so that the channel keeps the same lanes in each vector. For 100 frames
// at stride 1 this returns {0, 64}, and the caller scans the other 36.
FrameRange ScanSse41(const uint8_t* first, size_t frames, size_t stride, MinMax& mm) {
  return ScanVectors<Bytes>(first, frames, stride, mm);
}
FrameRange ScanSse41(const int16_t* first, size_t frames, size_t stride, MinMax& mm) {
  return ScanVectors<Words>(first, frames, stride, mm);
}
FrameRange ScanSse41(const Int24* first, size_t frames, size_t stride, MinMax& mm) {
  return ScanVectors<Triples>(first, frames, stride, mm);
}

}  // namespace zoomdisp::simd
