// What the recording view makes of a read file: the display's set-up after the data chunk, and
// what one channel may plot from the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "audio/sample_buffer.h"
#include "zoomdisp/core/display_model.h"
#include "zoomdisp/core/world_rect.h"

namespace manager {

// Applied in this order: the world (when given), MaxWindowWidth, MaxWindowHeight := WorldHeight,
// WindowRect := WorldRect, MonochromeBitmap, both markers to 0, Redraw.
struct DisplaySetup {
  std::optional<zoomdisp::WorldRect> World;  // none: bits that are not drawn leave the world
  int32_t MaxWindowWidth = 0;
  bool MonochromeBitmap = false;
};

DisplaySetup DisplaySetupFor(int32_t bitsPerSample, int32_t frames, int32_t channels, bool savedMonochrome);
// The set-up after a data chunk read into `samples` at the file's bits per sample: what the samples
// are drawn at, and a message that shows no sample (coded bytes nothing decodes) as a 16-bit one of
// at least the two frames a world spans, so that its centre line stands mid-height, whatever
// message was shown before.
DisplaySetup DisplaySetupFor(const audio::SampleBuffer& samples, int32_t fileBits, int32_t frames, int32_t channels,
                             bool savedMonochrome);

// The display a read file is fitted to: its coordinate model, its bitmap and the view's markers.
class ViewDisplay {
 public:
  virtual zoomdisp::DisplayModel& Model() = 0;
  virtual void SetMonochromeBitmap(bool on) = 0;
  virtual void SetStartMarker(double position) = 0;
  virtual void SetEndMarker(double position) = 0;

 protected:
  ~ViewDisplay() = default;
};

// Applies the set-up to the display, in its order; a read always starts with the selection at 0.
void FitDisplay(const DisplaySetup& setup, ViewDisplay& display);

// The arguments of one PlotUInt8Array, PlotInt16Array or PlotInt24Array call, in elements.
struct ChannelPlot {
  int32_t Count = 0;
  int32_t Start = 0;
  int32_t Stride = 0;
  int32_t Offset = 0;
  friend bool operator==(const ChannelPlot&, const ChannelPlot&) = default;
};

struct ViewState {
  size_t BufferBytes = 0;
  int32_t BitsPerSample = 0;
  int32_t Channels = 0;
  int64_t WorldWidth = 0;
  int32_t WindowLeft = 0;
  int64_t WindowWidth = 0;
};

// Channels x WorldWidth samples from the window's left frame, cut to the whole frames the buffer
// holds: a header that disagrees with its data never makes the plot read past the buffer. None when
// nothing can be drawn: bits other than 8, 16, 24, no channels, or fewer frames than the window.
std::optional<ChannelPlot> PlotChannelArgs(const ViewState& view, int32_t channel);

}  // namespace manager
