// Levelling: one gain for the whole message brings its loudest sample to 90 % of full scale, at most
// 16 times, and nothing clips.
#include <gtest/gtest.h>

#include "audio/memory_frames.h"
#include "audio/play_stream.h"
#include "tests/native/audio/signals.h"

namespace audio::testing {
namespace {

constexpr uint32_t kRate = 8000;

struct LevelCase {
  double peak;
  int heardPeak;
};

class Levelled : public ::testing::TestWithParam<LevelCase> {};

TEST_P(Levelled, TheLoudestSampleIsHeardAtNinetyPercentAtMostSixteenTimesLouder) {
  const Samples tone = Tone(kRate, 1, 250, GetParam().peak);  // 32 frames a period: the peak is a sample
  MemoryFrames frames(tone, 1, kRate);
  PlayStream stream(frames, {.level = true});
  const Samples out = RenderAll(stream);
  ASSERT_EQ(out.size(), tone.size());
  EXPECT_EQ(Loudest(out), GetParam().heardPeak);
  const double gain = static_cast<double>(GetParam().heardPeak) / GetParam().peak;
  for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], tone[i] * gain, 1.0) << i;
}

INSTANTIATE_TEST_SUITE_P(Peaks, Levelled,
                         ::testing::Values(LevelCase{2500, 29490},   // quiet: 11.8 times
                                           LevelCase{1000, 16000},   // very quiet: 16 times only
                                           LevelCase{32767, 29490},  // loud: brought down to 90 %
                                           LevelCase{29490, 29490}));

TEST(Level, OffLeavesTheSamples) {
  const Samples tone = Tone(kRate, 1, 250, 1000);
  MemoryFrames frames(tone, 1, kRate);
  PlayStream stream(frames, {});
  EXPECT_EQ(RenderAll(stream), tone);
}

TEST(Level, NothingClipsAtAnySpeed) {
  const Samples noise = Noise(kRate, 3, 2000, 3);
  const int peak = Loudest(noise);
  for (int percent : {75, 200}) {
    MemoryFrames frames(noise, 1, kRate);
    PlayStream stream(frames, {.speedPercent = percent, .level = true});
    const Samples out = RenderAll(stream);
    EXPECT_LE(Loudest(out), 29490) << percent;
    EXPECT_GE(Loudest(out), 29490 * 0.9) << percent << " " << peak;
  }
}

}  // namespace
}  // namespace audio::testing
