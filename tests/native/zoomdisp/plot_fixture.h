// Test doubles for the plot family: a canvas that records the pen's moves and lines, a sink that
// records the column strokes, and a target that draws into both.
#pragma once

#include <cstdint>
#include <ostream>
#include <type_traits>
#include <vector>

#include "zoomdisp/core/canvas.h"
#include "zoomdisp/core/client_mapping.h"
#include "zoomdisp/core/draw_column.h"
#include "zoomdisp/core/pen.h"
#include "zoomdisp/core/plot.h"
#include "zoomdisp/core/samples.h"

namespace zoomdisp::testing {

// A sample of type T holding v; a 24-bit one as its three little-endian bytes.
template <class T>
T SampleOf(int32_t v) {
  if constexpr (std::is_same_v<T, Int24>) {
    const uint32_t u = uint32_t(v);
    return Int24{{uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16)}};
  } else {
    return T(v);
  }
}

struct Segment {
  ClientPoint From;
  ClientPoint To;
  friend bool operator==(const Segment&, const Segment&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Segment& s) {
    return os << "(" << s.From.X << "," << s.From.Y << ")-(" << s.To.X << "," << s.To.Y << ")";
  }
};

class RecordingCanvas final : public Canvas {
 public:
  void MoveTo(int32_t x, int32_t y) override { at_ = {x, y}; }
  void LineTo(int32_t x, int32_t y) override {
    Segments.push_back({at_, {x, y}});
    at_ = {x, y};
  }
  void SetPenMode(PenMode) override {}
  void SetPenColor(Color) override {}
  void FillRect(const PixelRect&, Color) override {}
  void InvertRect(const PixelRect&) override {}
  void PatInvert(const PixelRect&, Color) override {}

  std::vector<Segment> Segments;

 private:
  ClientPoint at_;
};

struct Stroke {
  int32_t K;
  int32_t Low;
  int32_t High;
  friend bool operator==(const Stroke&, const Stroke&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Stroke& s) {
    return os << "k" << s.K << ":" << s.High << ".." << s.Low;
  }
};

class RecordingColumns final : public ColumnSink {
 public:
  void DrawColumn(int32_t k, int32_t low, int32_t high) override { Strokes.push_back({k, low, high}); }
  std::vector<Stroke> Strokes;
};

// A display with the given window on a client of width x height pixels.
struct PlotFixture {
  PlotFixture(WorldRect window, int32_t width, int32_t height) : Map{window, width - 1, height - 1} {}

  ClientMapping Map;
  RecordingCanvas Lines;
  WorldPen Pen;
  RecordingColumns Columns;
  PlotTarget Target{Map, Lines, Pen, Columns};
};

}  // namespace zoomdisp::testing
