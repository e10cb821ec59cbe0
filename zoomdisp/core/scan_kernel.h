// The instruction sets the column scan can use. The DLL must run on any SSE2 CPU, so the wider
// kernels are chosen at run time from what the CPU reports; the scalar loop stays as the fallback
// and as the reference every other kernel must agree with.
#pragma once

#include <span>

namespace zoomdisp {

enum class ScanKernel { Scalar, Sse41, Avx2 };

// "scalar", "sse4.1", "avx2".
const char* ScanKernelName(ScanKernel kernel);
bool CpuRuns(ScanKernel kernel);
// Every kernel this CPU runs, the scalar one first and the widest last.
std::span<const ScanKernel> RunnableScanKernels();
// The widest kernel this CPU runs, detected once. It is the fastest by construction, so nothing is
// timed: the vector kernels run one loop with the same operations per vector, and a wider vector
// costs at most what two narrower ones do (a CPU that splits 256-bit operations runs each as two
// 128-bit ones), so it does no more work per byte in the cache; the scalar loop is at best the
// compiler's SSE2 form of the same minimum and maximum, with less in flight. Out of the cache
// every kernel gives the memory the same front-to-back read with no software prefetch, paced by
// the hardware's own.
ScanKernel BestScanKernel();

}  // namespace zoomdisp
