/*
 * Sums a buffer with SSE2 or AVX2 loads and lists these readers in a table built on the first
 * request. The SSE2 reader is listed unconditionally, the AVX2 ones only after a check of the CPU,
 * so a caller that takes its reader from the table reaches AVX2 code only where it runs.
 */
#include "bench/read_floor.h"

#include <immintrin.h>

#include <cstring>
#include <vector>

#include "zoomdisp/core/scan_kernel.h"

namespace bench {

namespace {

// Four independent accumulators: no add waits for the one before it.
uint64_t ReadSse2(const void* data, size_t bytes) {
  const auto* p = static_cast<const __m128i*>(data);
  __m128i a = _mm_setzero_si128(), b = a, c = a, d = a;
  // Only whole 64-byte blocks are read: 200 bytes give 3 rounds, and the last 8 bytes stay out of
  // the sum.
  for (size_t i = 0, n = bytes / 64; i < n; ++i, p += 4) {
    a = _mm_add_epi64(a, _mm_loadu_si128(p));
    b = _mm_add_epi64(b, _mm_loadu_si128(p + 1));
    c = _mm_add_epi64(c, _mm_loadu_si128(p + 2));
    d = _mm_add_epi64(d, _mm_loadu_si128(p + 3));
  }
  uint64_t lanes[2];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), _mm_add_epi64(_mm_add_epi64(a, b), _mm_add_epi64(c, d)));
  return lanes[0] + lanes[1];
}

// kAhead > 0 also asks for the bytes that far ahead, as the plot kernels once did: the figure shows
// what a software prefetch costs or gains on this machine.
template <size_t kAhead>
__attribute__((target("avx2"))) uint64_t ReadAvx2(const void* data, size_t bytes) {
  const auto* p = static_cast<const __m256i*>(data);
  __m256i a = _mm256_setzero_si256(), b = a, c = a, d = a;
  for (size_t i = 0, n = bytes / 128; i < n; ++i, p += 4) {
    // At 512 the hint runs four rounds ahead; near the end it points past the buffer, which a
    // prefetch tolerates without faulting.
    if constexpr (kAhead > 0) __builtin_prefetch(reinterpret_cast<const char*>(p) + kAhead);
    a = _mm256_add_epi64(a, _mm256_loadu_si256(p));
    b = _mm256_add_epi64(b, _mm256_loadu_si256(p + 1));
    c = _mm256_add_epi64(c, _mm256_loadu_si256(p + 2));
    d = _mm256_add_epi64(d, _mm256_loadu_si256(p + 3));
  }
  uint64_t lanes[4];
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes),
                      _mm256_add_epi64(_mm256_add_epi64(a, b), _mm256_add_epi64(c, d)));
  return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

}  // namespace

std::span<const ReadKernel> RunnableReadKernels() {
  // Static, so the returned span and references to its elements stay valid after the call.
  static const std::vector<ReadKernel> runnable = [] {
    std::vector<ReadKernel> out{{"sse2", ReadSse2}};
    if (zoomdisp::CpuRuns(zoomdisp::ScanKernel::Avx2)) {
      out.push_back({"avx2", ReadAvx2<0>});
      out.push_back({"avx2_prefetch", ReadAvx2<512>});
    }
    return out;
  }();
  return runnable;
}

uint64_t SumWords(const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t sum = 0;
  // Written as i + 4 <= bytes because bytes - 4 would wrap below four bytes; a tail of one to
  // three bytes is skipped.
  for (size_t i = 0; i + 4 <= bytes; i += 4) {
    uint32_t w;
    std::memcpy(&w, p + i, 4);
    sum += w;
  }
  return sum;
}

}  // namespace bench
