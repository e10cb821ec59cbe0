/*
 * Finds out which scan kernels the CPU can run and keeps that list for the life of the process.
 */
#include "zoomdisp/core/scan_kernel.h"

#include <vector>

namespace zoomdisp {

const char* ScanKernelName(ScanKernel kernel) {
  switch (kernel) {
    case ScanKernel::Sse41: return "sse4.1";
    case ScanKernel::Avx2: return "avx2";
    case ScanKernel::Scalar: break;
  }
  return "scalar";
}

bool CpuRuns(ScanKernel kernel) {
  // Also checks that the system saves the wide registers (XGETBV) before it reports AVX2.
  __builtin_cpu_init();
  switch (kernel) {
    case ScanKernel::Sse41: return __builtin_cpu_supports("sse4.1");
    case ScanKernel::Avx2: return __builtin_cpu_supports("avx2");
    case ScanKernel::Scalar: break;
  }
  return true;
}

std::span<const ScanKernel> RunnableScanKernels() {
  static const std::vector<ScanKernel> runnable = [] {
    std::vector<ScanKernel> out;
    // Narrowest to widest: BestScanKernel relies on this order.
    for (ScanKernel k : {ScanKernel::Scalar, ScanKernel::Sse41, ScanKernel::Avx2})
      if (CpuRuns(k)) out.push_back(k);
    return out;
  }();
  return runnable;
}

// The list is never empty, since CpuRuns accepts Scalar on any CPU. With SSE4.1 but no AVX2 it is
// {Scalar, Sse41}, and this returns Sse41.
ScanKernel BestScanKernel() { return RunnableScanKernels().back(); }

}  // namespace zoomdisp
