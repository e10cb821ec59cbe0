// The column scan on 256-bit vectors, for CPUs with AVX2.
#include <immintrin.h>

#define VELT_SIMD_TARGET __attribute__((target("avx2")))
#include "zoomdisp/core/minmax_scan_kernel.h"
#include "zoomdisp/core/minmax_simd.h"

namespace zoomdisp::simd {

namespace {

struct Bytes {
  using Vec = __m256i;
  using Lane = uint8_t;
  static constexpr size_t kLanes = 32, kBytes = 32, kOverread = 0, kUnderread = 0;
  static constexpr int kShift = 0;
  VELT_SIMD_TARGET static Vec Load(const unsigned char* p) { return _mm256_loadu_si256(reinterpret_cast<const Vec*>(p)); }
  VELT_SIMD_TARGET static Vec Min(Vec a, Vec b) { return _mm256_min_epu8(a, b); }
  VELT_SIMD_TARGET static Vec Max(Vec a, Vec b) { return _mm256_max_epu8(a, b); }
  VELT_SIMD_TARGET static Vec Highest() { return _mm256_set1_epi8(char(0xFF)); }
  VELT_SIMD_TARGET static Vec Lowest() { return _mm256_setzero_si256(); }
  VELT_SIMD_TARGET static void Store(Lane* out, Vec v) { _mm256_storeu_si256(reinterpret_cast<Vec*>(out), v); }
};

struct Words {
  using Vec = __m256i;
  using Lane = int16_t;
  static constexpr size_t kLanes = 16, kBytes = 32, kOverread = 0, kUnderread = 0;
  static constexpr int kShift = 0;
  VELT_SIMD_TARGET static Vec Load(const unsigned char* p) { return _mm256_loadu_si256(reinterpret_cast<const Vec*>(p)); }
  VELT_SIMD_TARGET static Vec Min(Vec a, Vec b) { return _mm256_min_epi16(a, b); }
  VELT_SIMD_TARGET static Vec Max(Vec a, Vec b) { return _mm256_max_epi16(a, b); }
  VELT_SIMD_TARGET static Vec Highest() { return _mm256_set1_epi16(INT16_MAX); }
  VELT_SIMD_TARGET static Vec Lowest() { return _mm256_set1_epi16(INT16_MIN); }
  VELT_SIMD_TARGET static void Store(Lane* out, Vec v) { _mm256_storeu_si256(reinterpret_cast<Vec*>(out), v); }
};

// Eight 3-byte samples from one 32-byte load that starts 4 bytes before them: the byte shuffle works
// within each 128-bit half, and so the first four samples lie in the low half (its bytes 4..15) and
// the next four in the high one (its bytes 0..11), with no move across the halves. Each sample goes
// into the top of a 32-bit lane (the sample times 256), in order.
struct Triples {
  using Vec = __m256i;
  using Lane = int32_t;
  static constexpr size_t kLanes = 8, kBytes = 24, kOverread = 4, kUnderread = 4;
  static constexpr int kShift = 8;
  VELT_SIMD_TARGET static Vec Load(const unsigned char* p) {
    const Vec spread = _mm256_setr_epi8(-1, 4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15,
                                        -1, 0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11);
    return _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const Vec*>(p - kUnderread)), spread);
  }
  VELT_SIMD_TARGET static Vec Min(Vec a, Vec b) { return _mm256_min_epi32(a, b); }
  VELT_SIMD_TARGET static Vec Max(Vec a, Vec b) { return _mm256_max_epi32(a, b); }
  VELT_SIMD_TARGET static Vec Highest() { return _mm256_set1_epi32(INT32_MAX); }
  VELT_SIMD_TARGET static Vec Lowest() { return _mm256_set1_epi32(INT32_MIN); }
  VELT_SIMD_TARGET static void Store(Lane* out, Vec v) { _mm256_storeu_si256(reinterpret_cast<Vec*>(out), v); }
};

}  // namespace

FrameRange ScanAvx2(const uint8_t* first, size_t frames, size_t stride, MinMax& mm) {
  return ScanVectors<Bytes>(first, frames, stride, mm);
}
FrameRange ScanAvx2(const int16_t* first, size_t frames, size_t stride, MinMax& mm) {
  return ScanVectors<Words>(first, frames, stride, mm);
}
FrameRange ScanAvx2(const Int24* first, size_t frames, size_t stride, MinMax& mm) {
  return ScanVectors<Triples>(first, frames, stride, mm);
}

}  // namespace zoomdisp::simd
