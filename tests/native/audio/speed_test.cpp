// Faster and slower at the message's own pitch: how long it lasts, its frequency, and that a change of
// speed while playing joins without a gap or a click.
#include <gtest/gtest.h>

#include "audio/memory_frames.h"
#include "audio/play_stream.h"
#include "tests/native/audio/signals.h"

namespace audio::testing {
namespace {

constexpr uint32_t kRate = 8000;
constexpr double kAmplitude = 12000;

TEST(Speed, OneTimesGivesTheSamplesAsTheyAre) {
  const Samples stereo = Noise(22050, 1, INT16_MAX, 7);  // a second of two channels at 11025 Hz
  MemoryFrames frames(stereo, 2, 11025);
  PlayStream stream(frames, {});
  EXPECT_EQ(RenderAll(stream, 333), stereo);
  for (uint64_t n : {0, 1, 5000, 11025}) EXPECT_EQ(stream.SourceFrameAt(n), n);
  // Around the end of a window of the time-scaling (120 frames at 8000 Hz), and shorter than one.
  const Samples noise = Noise(kRate, 1, INT16_MAX, 8);
  for (ptrdiff_t frames : {1, 119, 120, 121, 239, 241}) {
    const Samples message(noise.begin(), noise.begin() + frames);
    MemoryFrames shortFrames(message, 1, kRate);
    PlayStream shortStream(shortFrames, {});
    EXPECT_EQ(RenderAll(shortStream), message) << frames;
  }
}

class AtSpeed : public ::testing::TestWithParam<int> {};

TEST_P(AtSpeed, ATonelastsItsTimeOverTheSpeedAtItsOwnPitch) {
  const int percent = GetParam();
  const Samples tone = Tone(kRate, 4, 440, kAmplitude);
  MemoryFrames frames(tone, 1, kRate);
  PlayStream stream(frames, {.speedPercent = percent});
  const Samples out = RenderAll(stream);

  const double expected = static_cast<double>(tone.size()) * 100 / percent;
  EXPECT_NEAR(static_cast<double>(out.size()), expected, expected * 0.02);
  EXPECT_NEAR(Frequency(out, kRate), 440, 440 * 0.02);
  EXPECT_LE(LargestStep(out), LargestStep(tone) * 1.05);
  EXPECT_GE(QuietestPiece(out, kRate), kAmplitude / std::sqrt(2.0) * 0.95);
  // The progress follows the message's time and reaches its end with the sound.
  EXPECT_EQ(stream.SourceFrameAt(out.size()), tone.size());
  // Within a window (15 ms) of the message's time at the speed, and never back.
  for (uint64_t n = 0; n < out.size(); n += 97) {
    EXPECT_NEAR(static_cast<double>(stream.SourceFrameAt(n)), static_cast<double>(n) * percent / 100, kRate * 0.015) << n;
    EXPECT_LE(stream.SourceFrameAt(n), stream.SourceFrameAt(n + 97)) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, AtSpeed, ::testing::Values(75, 125, 150, 200));

TEST(Speed, EachChannelKeepsItsPitch) {
  const Samples left = Tone(kRate, 3, 440, kAmplitude), right = Tone(kRate, 3, 700, kAmplitude);
  Samples stereo;
  for (size_t i = 0; i < left.size(); ++i) stereo.insert(stereo.end(), {left[i], right[i]});
  MemoryFrames frames(stereo, 2, kRate);
  PlayStream stream(frames, {.speedPercent = 150});
  const Samples out = RenderAll(stream);
  Samples outLeft, outRight;
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    outLeft.push_back(out[i]);
    outRight.push_back(out[i + 1]);
  }
  EXPECT_NEAR(Frequency(outLeft, kRate), 440, 440 * 0.02);
  EXPECT_NEAR(Frequency(outRight, kRate), 700, 700 * 0.02);
}

// Speeds changed every half second while playing: the sound goes on without a quiet piece or a step,
// and once back at 1x it is the message's own samples at the frame the progress shows.
TEST(Speed, ChangedWhilePlayingJoinsWithoutAGapOrAClick) {
  const Samples tone = Tone(kRate, 8, 440, kAmplitude);
  MemoryFrames frames(tone, 1, kRate);
  PlayStream stream(frames, {});
  Samples out, piece(160);
  size_t oneTimesFrom = 0;
  for (int percent : {200, 75, 150, 100, 125, 200, 100}) {
    for (size_t made = 0; made < kRate / 2;) {
      const size_t n = stream.Render(piece);
      ASSERT_GT(n, 0u);
      out.insert(out.end(), piece.begin(), piece.begin() + n);
      made += n;
    }
    stream.SetSpeed(percent);
    if (percent == 100) oneTimesFrom = out.size() + kRate * 3 / 100;  // after the window that joins
  }
  const Samples rest = RenderAll(stream, 160);
  out.insert(out.end(), rest.begin(), rest.end());

  EXPECT_LE(LargestStep(out), LargestStep(tone) * 1.05);
  EXPECT_GE(QuietestPiece(out, kRate), kAmplitude / std::sqrt(2.0) * 0.95);
  EXPECT_NEAR(Frequency(out, kRate), 440, 440 * 0.02);
  for (size_t n = oneTimesFrom; n < out.size(); ++n) ASSERT_EQ(out[n], tone[stream.SourceFrameAt(n)]) << n;
  EXPECT_EQ(stream.SourceFrameAt(out.size()), tone.size());
}

// Late in a long message at rates whose frames are no whole number a millisecond: the heard frame is
// the one played at 1x, and at 2x moves twice as fast from the frame played from.
TEST(Speed, TheHeardFrameIsExactLateInALongMessageAtEveryRate) {
  for (uint32_t rate : {7200u, 11025u, 22050u}) {
    const Samples tone = Tone(rate, 60, 330, kAmplitude);
    MemoryFrames frames(tone, 1, rate);
    PlayStream stream(frames, {});
    const uint64_t from = 45 * rate;
    stream.Seek(from);
    Samples piece(rate / 4);
    ASSERT_EQ(stream.Render(piece), piece.size());
    for (uint64_t n = 0; n <= piece.size(); n += 7) ASSERT_EQ(stream.SourceFrameAt(n), from + n) << rate;
    EXPECT_EQ(Samples(piece), Samples(tone.begin() + static_cast<ptrdiff_t>(from), tone.begin() + static_cast<ptrdiff_t>(from + piece.size())));
    stream.SetSpeed(200);
    stream.Seek(from);
    const Samples out = RenderAll(stream);
    EXPECT_EQ(stream.SourceFrameAt(0), from);
    const uint64_t quarter = out.size() / 4, half = out.size() / 2;
    EXPECT_EQ(stream.SourceFrameAt(half) - stream.SourceFrameAt(quarter), 2 * (half - quarter)) << rate;
    EXPECT_EQ(stream.SourceFrameAt(out.size()), tone.size()) << rate;
  }
}

TEST(Speed, SeekStartsAtTheFrameAndTheProgressFromThere) {
  const Samples tone = Tone(kRate, 3, 300, kAmplitude);
  MemoryFrames frames(tone, 1, kRate);
  PlayStream stream(frames, {.speedPercent = 200});
  Samples piece(800);
  ASSERT_EQ(stream.Render(piece), piece.size());
  stream.SetSpeed(100);
  stream.Seek(10000);
  EXPECT_EQ(stream.SourceFrameAt(0), 10000u);
  const Samples out = RenderAll(stream);
  EXPECT_EQ(out, Samples(tone.begin() + 10000, tone.end()));
  stream.Seek(tone.size() + 5);
  EXPECT_EQ(stream.Render(piece), 0u);
  EXPECT_EQ(stream.SourceFrameAt(0), tone.size());
}

}  // namespace
}  // namespace audio::testing
