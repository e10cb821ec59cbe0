// The plot family: one channel of an interleaved sample array drawn across the display's window,
// as one min-to-max stroke per client column when the window holds more frames than the client
// has columns, otherwise as a polyline through every frame.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "zoomdisp/core/canvas.h"
#include "zoomdisp/core/client_mapping.h"
#include "zoomdisp/core/draw_column.h"
#include "zoomdisp/core/pen.h"
#include "zoomdisp/core/samples.h"
#include "zoomdisp/core/scan_kernel.h"

namespace zoomdisp {

// The window is wider than the array has frames. what() is the text the display puts after its
// class and component names.
struct TooFewSamplesError : std::runtime_error {
  explicit TooFewSamplesError(const std::string& function)
      : std::runtime_error(function + ": Length of array \"Samples\" < WindowWidth") {}
};

// What a plot draws on: the polyline through the display's pen onto the canvas, the strokes into
// the column sink (the canvas itself, or the monochrome buffer's bits).
struct PlotTarget {
  const ClientMapping& Map;
  Canvas& Lines;
  WorldPen& Pen;
  ColumnSink& Columns;
};

// Frame i of the channel is Samples[i * Stride + Offset], i < Count div Stride, plotted at world
// x = window Left + (i - Start), continuing at frame 0 after the last frame. Only
// Samples[0 .. Count - 1] is ever read: a Count beyond the span, a Stride below 1, an Offset
// outside the frame or a Start outside the frames draws nothing. The column path scans with
// `kernel`, which the CPU must run; every kernel draws the same.
void PlotUInt8Array(PlotTarget& target, std::span<const uint8_t> samples, int32_t count,
                    int32_t start, int32_t stride, int32_t offset,
                    ScanKernel kernel = BestScanKernel());
void PlotInt16Array(PlotTarget& target, std::span<const int16_t> samples, int32_t count,
                    int32_t start, int32_t stride, int32_t offset,
                    ScanKernel kernel = BestScanKernel());
void PlotInt24Array(PlotTarget& target, std::span<const Int24> samples, int32_t count,
                    int32_t start, int32_t stride, int32_t offset,
                    ScanKernel kernel = BestScanKernel());

}  // namespace zoomdisp
