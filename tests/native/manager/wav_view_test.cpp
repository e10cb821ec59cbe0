// The display's set-up for a read file, and what one channel may plot from the buffer.
#include <gtest/gtest.h>

#include <optional>

#include "manager/core/wav_view.h"

namespace manager {
namespace {

using zoomdisp::WorldRect;

// The world runs from frame 0 to frames - 1 and over the sample range, unsigned at 8 bits and
// signed at 16 and 24. With 4 or 32 bits there is no world, yet the maximum window width is still
// the frame count. Monochrome needs both a single channel and the saved setting.
TEST(DisplaySetupFor, WorldByBitsAndMonochromeForMonoOnly) {
  const struct {
    int32_t bits, frames, channels;
    bool saved;
    std::optional<WorldRect> world;
    bool monochrome;
  } cases[] = {
      {8, 11025, 1, false, WorldRect{0, 255, 11024, 0}, false},
      {16, 8000, 1, true, WorldRect{0, 32767, 7999, -32768}, true},
      {16, 441, 2, true, WorldRect{0, 32767, 440, -32768}, false},
      {24, 1000, 1, false, WorldRect{0, 8388607, 999, -8388608}, false},
      {32, 100, 1, true, std::nullopt, true},
      {4, 0, 1, false, std::nullopt, false},
      {16, 0, 1, false, WorldRect{0, 32767, -1, -32768}, false},
      {16, INT32_MIN, 1, false, WorldRect{0, 32767, INT32_MAX, -32768}, false},  // F - 1 wraps as 32 bits do
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.frames << " frames");
    const DisplaySetup s = DisplaySetupFor(c.bits, c.frames, c.channels, c.saved);
    EXPECT_EQ(s.World, c.world);
    EXPECT_EQ(s.MaxWindowWidth, c.frames);
    EXPECT_EQ(s.MonochromeBitmap, c.monochrome);
  }
}

// Count is the whole frames held times the channels: 1200 bytes of 24-bit samples in 4 channels
// are 100 frames, so 400. 403 bytes of 8-bit stereo are 201 frames, so 402, and the odd byte is
// left out.
TEST(PlotChannelArgs, NeverBeyondTheBuffer) {
  const struct {
    const char* name;
    // In order: buffer bytes, bits, channels, the file's frames, the window's left frame and its
    // width. The frame count may exceed what the buffer holds, so the bytes decide.
    ViewState view;
    int32_t channel;
    // None where the window is not covered: 400 bytes of 16-bit stereo hold 100 frames, too few
    // for a window of 400 but enough for one of 100.
    std::optional<ChannelPlot> plot;
  } cases[] = {
      {"16-bit mono, whole window", {16000, 16, 1, 8000, 0, 8000}, 0, ChannelPlot{8000, 0, 1, 0}},
      {"stereo channel 1", {1764, 16, 2, 441, 0, 441}, 1, ChannelPlot{882, 0, 2, 1}},
      {"four channels read every fourth", {4 * 3 * 100, 24, 4, 100, 10, 50}, 1, ChannelPlot{400, 10, 4, 1}},
      {"8-bit", {11025, 8, 1, 11025, 0, 11025}, 0, ChannelPlot{11025, 0, 1, 0}},
      {"buffer holds fewer frames than the world, window fits", {400, 16, 2, 400, 0, 100}, 0, ChannelPlot{200, 0, 2, 0}},
      {"buffer holds fewer frames than the window", {400, 16, 2, 400, 0, 400}, 0, std::nullopt},
      {"partial last frame left out", {403, 8, 2, 1000, 0, 201}, 0, ChannelPlot{402, 0, 2, 0}},
      {"window left beyond the held frames", {400, 8, 1, 1000, 500, 100}, 0, std::nullopt},
      {"no channels", {400, 16, 0, 200, 0, 200}, 0, std::nullopt},
      {"channel not in the file", {400, 16, 1, 200, 0, 200}, 1, std::nullopt},
      {"32 bits not drawn", {400, 32, 1, 100, 0, 100}, 0, std::nullopt},
      {"ADPCM not drawn", {256, 4, 1, 22050, 0, 11025}, 0, std::nullopt},
      {"65535 channels, too few bytes for one frame", {400, 16, 65535, 200, 0, 200}, 0, std::nullopt},
      {"empty buffer", {0, 16, 1, 22050, 0, 11025}, 0, std::nullopt},
      {"tag 2 at 16 bits, fact far beyond the data", {256, 16, 1, 100000000, 0, 100000000}, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlotChannelArgs(c.view, c.channel), c.plot);
  }
}

}  // namespace
}  // namespace manager
