// Vector kernels of the column scan for channels one or two elements apart. Each folds the leading
// frames that fill whole vectors into mm and returns how many it folded; the caller scans the rest.
// With two channels the vectors take both, and only the lanes of the wanted one count at the end.
// Call a kernel only when CpuRuns says the CPU has its instruction set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zoomdisp/core/samples.h"

namespace zoomdisp::simd {

size_t ScanSse41(const uint8_t* first, size_t frames, size_t stride, MinMax& mm);
size_t ScanSse41(const int16_t* first, size_t frames, size_t stride, MinMax& mm);
size_t ScanSse41(const Int24* first, size_t frames, size_t stride, MinMax& mm);

size_t ScanAvx2(const uint8_t* first, size_t frames, size_t stride, MinMax& mm);
size_t ScanAvx2(const int16_t* first, size_t frames, size_t stride, MinMax& mm);
size_t ScanAvx2(const Int24* first, size_t frames, size_t stride, MinMax& mm);

}  // namespace zoomdisp::simd
