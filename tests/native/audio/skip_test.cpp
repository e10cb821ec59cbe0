// Skipping: long silences play as their first 0.3 s, and a busy tone that runs to the end of the
// message is not played; the progress jumps over what is skipped.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "audio/memory_frames.h"
#include "audio/message_survey.h"
#include "audio/play_stream.h"
#include "tests/native/audio/signals.h"

namespace audio::testing {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kRate = 8000;

// A spoken sentence at 8000 Hz from espeak-ng, as the decoders' tests make theirs.
Samples Speech() {
  char name[] = "/tmp/velt_skip_XXXXXX";
  if (!mkdtemp(name)) return {};
  const fs::path dir = name;
  const std::string command = "cd '" + dir.string() +
                              "' && espeak-ng -v ru -s 150 -w speech.wav 'Здравствуйте, это Иван. Перезвоните мне.' "
                              "&& sox speech.wav -r 8000 -b 16 -t raw -e signed-integer speech.raw >/dev/null 2>&1";
  Samples s;
  if (std::system(command.c_str()) == 0) {
    std::ifstream in(dir / "speech.raw", std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    s.resize(bytes.size() / 2);
    for (size_t i = 0; i < s.size(); ++i) {
      s[i] = static_cast<int16_t>(uint16_t(uint8_t(bytes[2 * i])) | uint16_t(uint8_t(bytes[2 * i + 1])) << 8);
    }
  }
  fs::remove_all(dir);
  return s;
}

// The exchange's tone: `hz` (one or two frequencies) on and off for `seconds` in all.
Samples Cadenced(std::vector<double> hz, double on, double off, double seconds, double amplitude, uint32_t rate = kRate) {
  Samples s(static_cast<size_t>(seconds * rate));
  const auto period = static_cast<size_t>((on + off) * rate), burst = static_cast<size_t>(on * rate);
  for (size_t i = 0; i < s.size(); ++i) {
    if (i % period >= burst) continue;
    double v = 0;
    for (double f : hz) v += amplitude / static_cast<double>(hz.size()) * std::sin(2 * std::numbers::pi * f * static_cast<double>(i) / rate);
    s[i] = static_cast<int16_t>(std::lrint(v));
  }
  return s;
}

// The last sample not quieter than 1/100 of the loudest.
size_t LastLoud(const Samples& s, int peak) {
  size_t last = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (std::abs(int{s[i]}) * 100 >= peak) last = i;
  return last;
}

class Spoken : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { speech_ = Speech(); }
  void SetUp() override { ASSERT_GT(speech_.size(), kRate) << "espeak-ng or sox is missing: run scripts/setup.sh"; }
  static Samples speech_;
};
Samples Spoken::speech_;

struct ClosingTone {
  const char* name;
  std::vector<double> hz;
  double on, off;
};

class ClosingToneTest : public Spoken, public ::testing::WithParamInterface<ClosingTone> {};

// Speech, 4 s of silence and 8 s of the tone: heard as the speech, 0.3 s of silence and no tone, and the
// progress ends where the sound does, before the tone.
TEST_P(ClosingToneTest, PlaysAsTheSpeechAndAShortSilence) {
  const ClosingTone& t = GetParam();
  const int peak = Loudest(speech_);
  const Samples message = Joined({speech_, Silence(kRate, 4), Cadenced(t.hz, t.on, t.off, 8, peak * 0.7)});
  const size_t voice = LastLoud(speech_, peak) + 1;
  for (int percent : {100, 200}) {
    MemoryFrames frames(message, 1, kRate);
    PlayStream stream(frames, {.speedPercent = percent, .skipSilence = true});
    const Samples out = RenderAll(stream);
    const uint64_t end = stream.SourceFrameAt(out.size());
    EXPECT_NEAR(static_cast<double>(end), voice + 0.3 * kRate, kRate * 0.01) << percent;
    // The first and the last window of the time-scaling play at 1x.
    EXPECT_NEAR(static_cast<double>(out.size()), static_cast<double>(end) * 100 / percent, kRate * 0.03) << percent;
    if (percent == 100) {
      EXPECT_EQ(out, Samples(message.begin(), message.begin() + static_cast<ptrdiff_t>(end)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Exchanges, ClosingToneTest,
                         ::testing::Values(ClosingTone{"European_busy", {425}, 0.35, 0.35},
                                           ClosingTone{"Russian_congestion", {425}, 0.175, 0.175},
                                           ClosingTone{"North_American_busy", {480, 620}, 0.5, 0.5},
                                           ClosingTone{"North_American_reorder", {480, 620}, 0.25, 0.25}),
                         [](const auto& info) { return std::string(info.param.name); });

// What is not a closing tone plays as it is: speech (its pauses are short), a tone with speech after
// it, a steady tone, and any tone while skipping is off.
TEST_F(Spoken, OtherTonesPlay) {
  const int peak = Loudest(speech_);
  const Samples busy = Cadenced({425}, 0.35, 0.35, 3, peak * 0.7);
  const Samples steady = Tone(kRate, 3, 425, peak * 0.7);
  struct Case {
    const char* name;
    Samples message;
    bool skip;
  };
  const Case cases[] = {
      {"speech alone", speech_, true},
      {"speech after the tone", Joined({speech_, Silence(kRate, 0.5), busy, Silence(kRate, 0.5), speech_}), true},
      {"a steady tone", Joined({speech_, steady}), true},
      {"skipping off", Joined({speech_, Silence(kRate, 4), busy}), false},
  };
  for (const Case& c : cases) {
    MemoryFrames frames(c.message, 1, kRate);
    PlayStream stream(frames, {.skipSilence = c.skip});
    EXPECT_EQ(RenderAll(stream), c.message) << c.name;
  }
}

// Sample by sample: a tone over another, or over a hiss.
Samples Mixed(const Samples& a, const Samples& b) {
  Samples s(std::max(a.size(), b.size()));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>((i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0));
  return s;
}

// Which tones count as the exchange's, after 1 s of noise and 2 s of silence (both a whole number of
// the finder's 40 ms windows, so that the short bursts below fill windows of their own): the tone is
// found where it starts and none of it is heard, or the voice runs to the message's end.
TEST(ClosingTone, OnlyTheExchangesCadenceIsFound) {
  const Samples lead = Joined({Noise(kRate, 1, 8000, 5), Silence(kRate, 2)});
  const auto busy = [](std::vector<double> hz, double on, double off, double seconds, double amplitude = 6000) {
    return Cadenced(std::move(hz), on, off, seconds, amplitude);
  };
  Samples byTurns;
  for (int i = 0; i < 4; ++i) byTurns = Joined({byTurns, busy({480, 620}, 0.36, 0.36, 0.72), busy({425}, 0.36, 0.36, 0.72)});
  struct Case {
    const char* name;
    Samples tone;
    std::optional<double> startsAfter;  // seconds after the lead; none: not the exchange's
  };
  const Case cases[] = {
      {"bursts and pauses of 1 s", busy({425}, 1, 1, 4), 0},
      {"a silence running into the first burst's window", Joined({Silence(kRate, 0.02), busy({425}, 0.36, 0.36, 4)}), 0},
      {"pauses 25 dB below the bursts", Mixed(busy({425}, 0.36, 0.36, 4), Noise(kRate, 4, 400, 6)), 0},
      {"after a quieter note of 480 and 620 Hz", Joined({busy({480, 620}, 0.32, 0, 0.32, 3000), Silence(kRate, 0.4), busy({425}, 0.36, 0.36, 1.44)}),
       0.72},
      {"one burst", busy({425}, 0.36, 0, 0.36), std::nullopt},
      {"425 and 480 Hz together", busy({425, 480}, 0.36, 0.36, 4), std::nullopt},
      {"480 Hz alone", busy({480}, 0.5, 0.5, 4), std::nullopt},
      {"620 Hz alone", busy({620}, 0.5, 0.5, 4), std::nullopt},
      {"480 Hz with 620 Hz at a tenth of its energy", Mixed(busy({480}, 0.5, 0.5, 4, 5700), busy({620}, 0.5, 0.5, 4, 1900)), std::nullopt},
      {"the two families by turns", byTurns, std::nullopt},
      {"bursts and pauses of 40 ms", busy({425}, 0.04, 0.04, 4), std::nullopt},
      {"bursts of 40 ms", busy({425}, 0.04, 0.32, 4), std::nullopt},
      {"pauses of 40 ms", busy({425}, 0.32, 0.04, 4), std::nullopt},
      {"bursts of 1.5 s", busy({425}, 1.5, 0.35, 4.35), std::nullopt},
      {"pauses of 1.5 s", busy({425}, 0.35, 1.5, 4), std::nullopt},
      {"a cadence running into a steady tone", Joined({busy({425}, 0.36, 0.36, 2.16), Tone(kRate, 2, 425, 6000)}), std::nullopt},
      {"pauses 15 dB below the bursts", Mixed(busy({425}, 0.36, 0.36, 4), Noise(kRate, 4, 1300, 7)), std::nullopt},
      {"a cadence fainter than 1/100 of the voice", busy({425}, 0.36, 0.36, 4, 40), std::nullopt},
  };
  for (const Case& c : cases) {
    const Samples message = Joined({lead, c.tone});
    MemoryFrames frames(message, 1, kRate);
    const uint64_t end = Survey(frames).voiceEnd;
    if (c.startsAfter) {
      EXPECT_NEAR(static_cast<double>(end), static_cast<double>(lead.size()) + *c.startsAfter * kRate, kRate * 0.04) << c.name;
      // Heard: the noise, 0.3 s of the silence after it, and what follows the silence up to the tone.
      PlayStream stream(frames, {.skipSilence = true});
      const Samples out = RenderAll(stream);
      EXPECT_LE(stream.SourceFrameAt(out.size()), end) << c.name;
      EXPECT_NEAR(static_cast<double>(out.size()), (1.3 + *c.startsAfter) * kRate, kRate * 0.01) << c.name;
    } else {
      EXPECT_EQ(end, message.size()) << c.name;
    }
  }
}

// Noise, 1.5 s of silence, noise, 0.8 s of silence, noise: the first silence plays as 0.3 s, the second
// as it is; each sound is the message's frame the progress shows, which jumps the skipped 1.2 s.
TEST(Skip, LongSilencesPlayAsTheirFirstThreeTenths) {
  const Samples message =
      Joined({Noise(kRate, 1, 8000, 1), Silence(kRate, 1.5), Noise(kRate, 1, 8000, 2), Silence(kRate, 0.8), Noise(kRate, 1, 8000, 3)});
  MemoryFrames frames(message, 1, kRate);
  PlayStream stream(frames, {.skipSilence = true});
  const Samples out = RenderAll(stream);
  ASSERT_EQ(out.size(), message.size() - 12 * kRate / 10);
  for (size_t n = 0; n < out.size(); ++n) ASSERT_EQ(out[n], message[stream.SourceFrameAt(n)]) << n;
  EXPECT_EQ(stream.SourceFrameAt(13 * kRate / 10 - 1), 13 * kRate / 10 - 1);
  EXPECT_EQ(stream.SourceFrameAt(13 * kRate / 10), 25 * kRate / 10);
  EXPECT_EQ(stream.SourceFrameAt(out.size()), message.size());
}

// Quiet is below 1/100 of the loudest sample, and long is over 1 s: a hiss above that is sound, and a
// silence that runs into it is short.
TEST(Skip, WhatCountsAsALongSilence) {
  const Samples noise = Noise(kRate, 1, 8000, 1);
  struct Case {
    const char* name;
    Samples quiet;
    double heardSeconds;  // of the quiet part
  };
  const Case cases[] = {
      {"a silence of 1 s", Silence(kRate, 1), 1},
      {"a silence of 1.05 s", Silence(kRate, 1.05), 0.3},
      {"a hiss at 1/200 of the peak for 1.5 s", Noise(kRate, 1.5, 40, 2), 0.3},
      {"a hiss at 1/70 of the peak for 1.5 s", Noise(kRate, 1.5, 115, 3), 1.5},
      {"0.6 s of silence running into 0.6 s of hiss at 1/70", Joined({Silence(kRate, 0.6), Noise(kRate, 0.6, 115, 4)}), 1.2},
  };
  for (const Case& c : cases) {
    const Samples message = Joined({noise, c.quiet, noise});
    MemoryFrames frames(message, 1, kRate);
    PlayStream stream(frames, {.skipSilence = true});
    EXPECT_NEAR(static_cast<double>(RenderAll(stream).size()), (2 + c.heardSeconds) * kRate, kRate * 0.01) << c.name;
  }
}

TEST(Skip, TheProgressJumpsTheSkippedPartAtEverySpeed) {
  const Samples message = Joined({Noise(kRate, 1, 8000, 1), Silence(kRate, 2), Noise(kRate, 1, 8000, 2)});
  for (int percent : {75, 150, 200}) {
    MemoryFrames frames(message, 1, kRate);
    PlayStream stream(frames, {.speedPercent = percent, .skipSilence = true});
    const Samples out = RenderAll(stream);
    EXPECT_NEAR(static_cast<double>(out.size()), 2.3 * kRate * 100 / percent, kRate * 0.02) << percent;
    uint64_t last = 0;
    for (uint64_t n = 0; n <= out.size(); ++n) {
      const uint64_t heard = stream.SourceFrameAt(n);
      ASSERT_GE(heard, last) << percent << " " << n;
      ASSERT_FALSE(heard > 13 * kRate / 10 && heard < 3 * kRate) << percent << " " << n << " " << heard;
      last = heard;
    }
    EXPECT_EQ(last, message.size()) << percent;
  }
}

// At other rates, and in stereo (the same sound in both channels, the way a mono line is recorded).
TEST(Skip, TheClosingToneIsFoundAtEveryRate) {
  for (uint32_t rate : {7200u, 11025u, 22050u, 44100u}) {
    const Samples mono = Joined({Noise(rate, 1, 8000, 1), Silence(rate, 2), Cadenced({425}, 0.35, 0.35, 4, 6000, rate)});
    for (uint32_t channels : {1u, 2u}) {
      Samples message;
      for (int16_t s : mono) message.insert(message.end(), channels, s);
      MemoryFrames frames(message, channels, rate);
      PlayStream stream(frames, {.skipSilence = true});
      const Samples out = RenderAll(stream);
      // Silences are found in 10 ms pieces: at 11025 Hz the noise ends inside one.
      EXPECT_NEAR(static_cast<double>(stream.SourceFrameAt(out.size() / channels)), rate * 1.3, rate / 100) << rate << " " << channels;
    }
  }
}

// Skips are found again from where playing starts: what is left of a silence counts as it is.
TEST(Skip, SeekFindsTheSkipsFromThere) {
  const Samples busy = Cadenced({425}, 0.35, 0.35, 3, 8000);
  const Samples message = Joined({Noise(kRate, 1, 8000, 1), Silence(kRate, 3), Noise(kRate, 1, 8000, 2), busy});
  MemoryFrames frames(message, 1, kRate);
  PlayStream stream(frames, {.skipSilence = true});
  struct Case {
    double from;
    double heardSeconds;
  };
  for (const Case c : {Case{2, 1.3}, Case{3.5, 1.5}, Case{0.5, 1.8}}) {
    const auto from = static_cast<uint64_t>(c.from * kRate);
    stream.Seek(from);
    EXPECT_EQ(stream.SourceFrameAt(0), from);
    const Samples out = RenderAll(stream);
    EXPECT_NEAR(static_cast<double>(out.size()), c.heardSeconds * kRate, kRate * 0.01) << c.from;
    EXPECT_EQ(stream.SourceFrameAt(out.size()), 5 * kRate) << c.from;  // the tone is not heard
  }
  stream.Seek(6 * kRate);  // into the tone
  Samples piece(100);
  EXPECT_EQ(stream.Render(piece), 0u);
  EXPECT_EQ(stream.SourceFrameAt(0), 6 * kRate);
}

}  // namespace
}  // namespace audio::testing
