#include "manager/core/wav_view.h"

#include <algorithm>

namespace manager {
namespace {

// Bytes of one sample of a drawn width; 0 for widths that are not drawn.
int32_t SampleBytes(int32_t bitsPerSample) {
  switch (bitsPerSample) {
    case 8: case 16: case 24: return bitsPerSample / 8;
    default: return 0;
  }
}

}  // namespace

DisplaySetup DisplaySetupFor(int32_t bitsPerSample, int32_t frames, int32_t channels, bool savedMonochrome) {
  DisplaySetup setup;
  // F - 1 in 32 bits, as the frame count's own arithmetic wraps.
  const auto right = static_cast<int32_t>(static_cast<uint32_t>(frames) - 1u);
  switch (bitsPerSample) {
    // 8-bit samples are unsigned, so their world spans 0 to 255; the wider ones are signed around
    // 0.
    case 8: setup.World = zoomdisp::WorldRect{0, 255, right, 0}; break;
    case 16: setup.World = zoomdisp::WorldRect{0, 32767, right, -32768}; break;
    case 24: setup.World = zoomdisp::WorldRect{0, 8388607, right, -8388608}; break;
    default: break;
  }
  setup.MaxWindowWidth = frames;
  setup.MonochromeBitmap = savedMonochrome && channels == 1;
  return setup;
}

DisplaySetup DisplaySetupFor(const audio::SampleBuffer& samples, int32_t fileBits, int32_t frames, int32_t channels,
                             bool savedMonochrome) {
  if (samples.Kind() == audio::SampleKind::NotDrawn)
    return DisplaySetupFor(16, std::max(frames, 2), channels, savedMonochrome);
  return DisplaySetupFor(samples.DrawnBits(fileBits), frames, channels, savedMonochrome);
}

void FitDisplay(const DisplaySetup& setup, ViewDisplay& display) {
  zoomdisp::DisplayModel& model = display.Model();
  if (setup.World) model.SetWorldRect(*setup.World);
  model.SetMaxWindowWidth(setup.MaxWindowWidth);
  // Read back after the world is set; without a new world this is the height of the one already
  // there.
  model.SetMaxWindowHeight(static_cast<int32_t>(model.WorldHeight()));
  model.SetWindowRect(model.World());
  display.SetMonochromeBitmap(setup.MonochromeBitmap);
  display.SetStartMarker(0);
  display.SetEndMarker(0);
  model.Redraw();
}

std::optional<ChannelPlot> PlotChannelArgs(const ViewState& view, int32_t channel) {
  const int32_t sampleBytes = SampleBytes(view.BitsPerSample);
  if (sampleBytes == 0 || view.Channels <= 0 || channel < 0 || channel >= view.Channels) return std::nullopt;
  // Both divisions round down: 1003 bytes of 16-bit stereo are 501 samples, so 250 whole frames.
  const auto heldFrames = static_cast<int64_t>(view.BufferBytes / sampleBytes / view.Channels);
  const int64_t countLimit = INT32_MAX / view.Channels;  // Count is a 32-bit element count
  const int64_t frames = std::min({view.WorldWidth, heldFrames, countLimit});
  if (frames <= 0 || frames < view.WindowWidth || view.WindowLeft < 0 || view.WindowLeft >= frames)
    return std::nullopt;
  // The countLimit cap keeps this product within 32 bits; 250 stereo frames give 500.
  return ChannelPlot{static_cast<int32_t>(frames * view.Channels), view.WindowLeft, view.Channels, channel};
}

}  // namespace manager
