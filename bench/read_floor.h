// The floor the plots are measured against: the fastest plain read of a buffer this CPU can do,
// with the widest vectors it has and several accumulators, so that nothing but memory bounds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace bench {

struct ReadKernel {
  const char* Name;
  // Reads every whole vector of the buffer once; the result only keeps the reads alive.
  uint64_t (*Read)(const void* data, size_t bytes);
};

// The read kernels this CPU runs, SSE2 first and the widest last.
std::span<const ReadKernel> RunnableReadKernels();

// The former baseline: a scalar sum of 32-bit words, bound by its arithmetic rather than by memory.
uint64_t SumWords(const void* data, size_t bytes);

}  // namespace bench
