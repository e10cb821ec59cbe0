// What is heard of a message played through the manager window, from the null sink's recording:
// faster or slower a tone lasts as the speed says at its own pitch, levelling plays a quiet message
// louder by its one gain, and skipping plays speech, a short silence and not the busy tone after it.
// Lengths are measured in the recording, from the sound's onset to its end, so that how late the
// sound came on a busy machine does not count.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "tests/native/audio/wav_fixture.h"
#include "tests/win/mailbox_fixture.h"
#include "tests/win/manager_view_fixture.h"
#include "tests/win/message_boxes.h"
#include "tests/win/registry_fixture.h"
#include "tests/win/sound_sink.h"
#include "tests/win/wave_file.h"

namespace {

using test::Click;
using test::ManagerWindow;
using test::SettingsKey;
using Samples = std::vector<int16_t>;

constexpr uint32_t kRate = 8000;
static_assert(kRate == test::SoundSink::kRate, "messages at the recording's rate compare sample for sample");
constexpr double kPi = 3.141592653589793;

// A 440 Hz tone of `seconds` whose loudest sample is about `peak`.
Samples Tone(double seconds, double peak, double hz = 440) {
  Samples s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(std::lround(peak * std::sin(2 * kPi * hz * double(i) / kRate)));
  return s;
}

int Loudest(const Samples& s) {
  int peak = 0;
  for (const int16_t v : s) peak = std::max(peak, std::abs(int{v}));
  return peak;
}

std::vector<uint8_t> Wav(const Samples& samples) {
  using namespace audio::testing;
  Bytes data;
  for (const int16_t s : samples) PutU16(data, static_cast<uint16_t>(s));
  return Riff({Chunk("fmt ", Pcm(1, kRate, 16)), Chunk("data", data)});
}

// Where a sound is in a recording: its first and last sample louder than `above`, in frames.
struct Span {
  size_t onset = 0, end = 0;
  double Seconds() const { return double(end - onset) / kRate; }
};
std::optional<Span> SoundIn(const Samples& recording, int above) {
  const auto loud = [&](int16_t s) { return std::abs(int{s}) > above; };
  const auto first = std::find_if(recording.begin(), recording.end(), loud);
  if (first == recording.end()) return std::nullopt;
  const auto last = std::find_if(recording.rbegin(), recording.rend(), loud);
  return Span{size_t(first - recording.begin()), size_t(recording.rend() - last)};
}

// The frequency from the rising zero crossings between `from` and `to`, each placed between its two
// samples.
double Hertz(const Samples& s, size_t from, size_t to) {
  std::optional<double> first;
  double last = 0;
  int periods = -1;
  for (size_t i = from + 1; i < to; ++i) {
    if (s[i - 1] >= 0 || s[i] < 0) continue;
    last = double(i - 1) + double(-s[i - 1]) / double(s[i] - s[i - 1]);
    if (!first) first = last;
    ++periods;
  }
  return periods > 0 ? periods * double(kRate) / (last - *first) : 0;
}

double Rms(const Samples& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

// The sentence the build spoke into the test program's resources.
Samples Speech() {
  const HRSRC found = FindResourceW(nullptr, L"SPEECH", MAKEINTRESOURCEW(10));  // RT_RCDATA
  const HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  Samples s(SizeofResource(nullptr, found) / 2);
  std::memcpy(s.data(), bytes, s.size() * 2);
  return s;
}

// The exchange's busy tone after the caller hung up: 425 Hz, 0.35 s on and 0.35 s off.
Samples Busy(double seconds, double peak) {
  Samples s = Tone(seconds, peak, 425);
  const auto period = static_cast<size_t>(0.7 * kRate), burst = static_cast<size_t>(0.35 * kRate);
  for (size_t i = 0; i < s.size(); ++i)
    if (i % period >= burst) s[i] = 0;
  return s;
}

Samples Joined(std::initializer_list<Samples> parts) {
  Samples s;
  for (const Samples& p : parts) s.insert(s.end(), p.begin(), p.end());
  return s;
}

// How well the recording matches the message's samples from `at` for `count` frames, the
// recording's sound starting at `heardAt`: each quarter second that is voiced (louder than `above`)
// matched on its own at its best delay within 20 ms of the last piece's, so that a gap in a sound
// come late on a busy machine spoils one piece only; the median of their normalised correlations.
double Match(const Samples& recording, size_t heardAt, const Samples& message, size_t at, size_t count, double above) {
  constexpr size_t kPiece = kRate / 4;
  constexpr int64_t kSlack = kRate / 50;
  std::vector<double> pieces;
  auto delay = int64_t(heardAt);  // of the recording against the message's frames from `at`
  for (size_t from = 0; from + kPiece <= count; from += kPiece) {
    const int16_t* expected = message.data() + at + from;
    double energy = 0;
    for (size_t i = 0; i < kPiece; ++i) energy += double(expected[i]) * expected[i];
    if (std::sqrt(energy / kPiece) < above) continue;
    double best = 0;
    const int64_t aligned = delay + int64_t(from);
    for (size_t lag = size_t(std::max<int64_t>(0, aligned - kSlack)); int64_t(lag) <= aligned + kSlack && lag + kPiece <= recording.size(); ++lag) {
      double dot = 0, heard = 0;
      for (size_t i = 0; i < kPiece; ++i) {
        dot += double(recording[lag + i]) * expected[i];
        heard += double(recording[lag + i]) * recording[lag + i];
      }
      const double c = heard > 0 ? dot / std::sqrt(heard * energy) : 0;
      if (c > best) {
        best = c;
        delay = int64_t(lag) - int64_t(from);
      }
    }
    pieces.push_back(best);
  }
  if (pieces.empty()) return 0;
  std::sort(pieces.begin(), pieces.end());
  return pieces[pieces.size() / 2];
}

class ManagerHeard : public test::MailboxTest {
 protected:
  void SetUp() override {
    test::MailboxTest::SetUp();
    ASSERT_TRUE(sink_.Problem().empty()) << sink_.Problem();
    ASSERT_TRUE(boxes_.Applied());
  }


  // Opens the window, selects the first message, plays it and keeps `ms` of the recording from the
  // click on.
  Samples PlayFirst(DWORD ms) {
    Samples heard;
    Open([&](const ManagerWindow& w) {
      w.ClickRow(0);
      sink_.Mark();
      Click(w.Play());
      heard = sink_.Samples(0, ms);
      Click(w.Stop());
      Click(w.Exit());
    });
    return heard;
  }

  test::SoundSink sink_;
  test::MessageBoxes boxes_{plugin_.Module()};
};

// The speed kept before the window opens: a 4 s tone lasts as long as the speed says, within 2 %,
// and is heard at 440 Hz within 2 %, counted over its middle.
TEST_F(ManagerHeard, AToneLastsAsTheSpeedSaysAtItsOwnPitch) {
  constexpr double kSeconds = 4;
  struct Case {
    std::optional<DWORD> speed;
    double lasts;  // of the message's length
  };
  const Case cases[] = {{{}, 1}, {200, 0.5}, {75, 4.0 / 3}};
  Write(L"a.wav", Wav(Tone(kSeconds, 16000)));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "play_speed " << c.speed.value_or(100));
    SettingsKey::Remove();
    if (c.speed) SettingsKey::PutDword("play_speed", *c.speed);
    const double expected = kSeconds * c.lasts;
    const Samples heard = PlayFirst(static_cast<DWORD>(expected * 1000) + 1000);
    const std::optional<Span> sound = SoundIn(heard, 4000);
    ASSERT_TRUE(sound) << "nothing heard";
    ASSERT_LT(sound->end + kRate / 10, heard.size()) << "the sound came too late to end within the recording";
    EXPECT_NEAR(sound->Seconds(), expected, expected * 0.02);
    const size_t quarter = (sound->end - sound->onset) / 4;
    const double hz = Hertz(heard, sound->onset + quarter, sound->end - quarter);
    EXPECT_NEAR(hz, 440, 440 * 0.02);
    std::printf("speed %u %%: heard %.3f s of %.3f s, at %.2f Hz\n", unsigned(c.speed.value_or(100)), sound->Seconds(),
                expected, hz);
  }
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// A quiet message plays louder by the gain that brings its loudest sample to 90 % of full scale, at
// most 16 times, against the same message with levelling off.
TEST_F(ManagerHeard, LevellingPlaysAQuietMessageLouderByItsGain) {
  for (const double peak : {4000.0, 1000.0}) {
    const Samples tone = Tone(1.5, peak);
    const double gain = std::min(16.0, 0.9 * 32767 / Loudest(tone));
    SCOPED_TRACE(testing::Message() << "peak " << Loudest(tone) << ", gain " << gain);
    TearDown();
    SetUp();
    Write(L"a.wav", Wav(tone));
    double level[2] = {};
    for (const DWORD on : {0u, 1u}) {
      SettingsKey::PutDword("play_level", on);
      const Samples heard = PlayFirst(2500);
      const std::optional<Span> sound = SoundIn(heard, Loudest(heard) / 3);
      ASSERT_TRUE(sound) << "nothing heard, play_level " << on;
      level[on] = Rms(heard, sound->onset + kRate / 4, sound->end - kRate / 4);
    }
    EXPECT_NEAR(level[1] / level[0], gain, gain * 0.03);
    std::printf("peak %d: RMS %.1f levelled %.1f, %.3f times of %.3f\n", Loudest(tone), level[0], level[1],
                level[1] / level[0], gain);
  }
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// Speech, 4 s of silence and 8 s of the busy tone, with skipping kept on: heard as the speech, 0.3 s
// of its silence and no tone, and the end marker reaches the last frame as the sound ends, as at a
// message's end, so that playing in order goes on. The silence is the line's faint hum, under a
// hundredth of the voice's loudest sample (silence to the skipping) yet above the sink's zeros, so
// that the recording shows where the sound ends; a tone heard after it would end the sound later.
TEST_F(ManagerHeard, SkippingPlaysTheSpeechAShortSilenceAndNotTheBusyTone) {
  Samples speech = Speech();
  ASSERT_GT(speech.size(), kRate) << "the build spoke no sentence";
  const int peak = Loudest(speech);
  const double hum = peak / 250.0;
  const auto louder = [&](double than) {
    return [than](int16_t s) { return std::abs(int{s}) > than; };
  };
  // The voice ends with its last sample not quieter than a hundredth of the loudest; the silence
  // starts there, not after the speaker's own quiet tail.
  const size_t voice = size_t(std::find_if(speech.rbegin(), speech.rend(), louder(peak / 100.0 - 1)).base() - speech.begin());
  speech.resize(voice);
  const Samples message = Joined({speech, Tone(4, hum, 150), Busy(8, peak * 0.7)});
  const size_t onset = size_t(std::find_if(message.begin(), message.end(), louder(hum / 2)) - message.begin());
  const double expected = (double(voice) + 0.3 * kRate - double(onset)) / kRate;
  const DWORD recordMs = static_cast<DWORD>(expected * 1000) + 3000;

  Write(L"a.wav", Wav(message));
  SettingsKey::PutDword("play_skip", 1);
  std::optional<DWORD> endReached;  // ms of the recording
  Samples heard;
  Open([&](const ManagerWindow& w) {
    w.ClickRow(0);
    sink_.Mark();
    Click(w.Play());
    while (sink_.Elapsed() < recordMs) {
      test::PumpMessages(10);
      if (!endReached && test::HintFrame(test::FindMarkers(w.Display()).endHint) == int(message.size()) - 1)
        endReached = sink_.Elapsed();
    }
    heard = sink_.Samples(0, recordMs);
    Click(w.Stop());
    Click(w.Exit());
  });
  // The hum's level in the recording, whatever the volume.
  const std::optional<Span> sound = SoundIn(heard, Loudest(heard) / 500);
  ASSERT_TRUE(sound) << "nothing heard";
  EXPECT_NEAR(sound->Seconds(), expected, 0.1) << "the speech and 0.3 s of silence, then nothing";
  const double match = Match(heard, sound->onset, message, onset, voice - onset, peak / 30.0);
  // The server's two resamplings leave the recording up to half a frame off the message's frames,
  // which costs the top of the voice's band: 0.92 to 0.99 here.
  EXPECT_GT(match, 0.8) << "heard as the speech";
  const double endMs = double(sound->end) * 1000 / kRate;
  ASSERT_TRUE(endReached) << "the end marker never reached the last frame";
  EXPECT_NEAR(double(*endReached), endMs, 400) << "the end marker reached the end as the sound ended";
  std::printf("skipping: heard %.3f s of %.3f s (speech %.3f s), matching the speech by %.3f; end marker at "
              "the last frame %.0f ms after the sound ended\n",
              sound->Seconds(), expected, double(voice - onset) / kRate, match, double(*endReached) - endMs);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

}  // namespace
