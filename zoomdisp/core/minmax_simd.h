// Vector kernels of the column scan for channels one or two elements apart. Each folds a run of
// frames that fill whole vectors into mm and returns which frames it folded (from the first, or
// from a few frames in where its loads begin before their samples); the caller scans the rest.
// With two channels the vectors take both, and only the lanes of the wanted one count at the end.
// Call a kernel only when CpuRuns says the CPU has its instruction set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zoomdisp/core/samples.h"

namespace zoomdisp::simd {

// Frames [Begin, End) of a run.
struct FrameRange {
  size_t Begin;
  size_t End;
};

FrameRange ScanSse41(const uint8_t* first, size_t frames, size_t stride, MinMax& mm);
FrameRange ScanSse41(const int16_t* first, size_t frames, size_t stride, MinMax& mm);
FrameRange ScanSse41(const Int24* first, size_t frames, size_t stride, MinMax& mm);

FrameRange ScanAvx2(const uint8_t* first, size_t frames, size_t stride, MinMax& mm);
FrameRange ScanAvx2(const int16_t* first, size_t frames, size_t stride, MinMax& mm);
FrameRange ScanAvx2(const Int24* first, size_t frames, size_t stride, MinMax& mm);

}  // namespace zoomdisp::simd
