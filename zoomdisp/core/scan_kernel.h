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
// The widest kernel this CPU runs, detected once.
ScanKernel BestScanKernel();

}  // namespace zoomdisp
