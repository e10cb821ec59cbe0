// The media player on the real MCI wave-audio device, playing tones written into a scratch folder
// into the test audio server's null sink, heard back from the sink's recording.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "manager/wav_file.h"
#include "tests/native/audio/wav_fixture.h"
#include "tests/win/plugin.h"
#include "tests/win/scratch_dir.h"
#include "tests/win/sound_sink.h"
#include "tests/win/wave_file.h"
#include "ui/media_player.h"

namespace {

using test::Tone;

// A stopped or replaced sound drops what the player had queued; what the sound server holds (about
// a tenth of a second) still plays, and the recording lags a little.
constexpr DWORD kPlayOutMs = 300;

class MediaPlayerTest : public testing::Test {
 protected:
  explicit MediaPlayerTest(const wchar_t* folder = L"velt_media_player_test") : dir_(folder) {}

  void SetUp() override { ASSERT_TRUE(sink_.Problem().empty()) << sink_.Problem(); }

  // Writes the tone into the scratch folder, which is the current directory, and opens it there
  // by its bare name.
  void Open(const std::wstring& name, const Tone& tone) {
    ASSERT_TRUE(test::WriteToneFile(dir_.Path() + L"\\" + name, tone));
    player_.SetFileName(name);
    player_.Open();
  }

  // A half-second message by this name opens and plays.
  void ExpectOpensAndPlays(const std::wstring& name) {
    Open(name, {11025, 16, 1, 500});
    EXPECT_EQ(player_.Length(), 500u);
    sink_.Mark();
    player_.Play();
    EXPECT_TRUE(sink_.Heard(100, 400));
  }

  // Polls the position while the sink records `ms` more milliseconds.
  std::vector<DWORD> PositionsFor(DWORD ms) {
    std::vector<DWORD> seen;
    const DWORD end = sink_.Elapsed() + ms;
    while (sink_.Elapsed() < end) {
      seen.push_back(player_.Position());
      test::PumpMessages(20);
    }
    return seen;
  }

  test::ScratchDir dir_;
  test::SoundSink sink_;
  ui::MediaPlayer player_{&manager::OpenMessageFrames};
};

TEST_F(MediaPlayerTest, LengthIsTheFilesDurationInMilliseconds) {
  struct Case {
    Tone tone;
    DWORD length;
  };
  const Case cases[] = {
      {{8000, 8, 1, 500}, 500},
      {{11025, 16, 1, 1000}, 1000},
      {{22050, 8, 2, 250}, 250},
      {{44100, 16, 2, 1500}, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tone.SampleRate << " Hz, " << c.tone.BitsPerSample << " bits, "
                                    << c.tone.Channels << " channels");
    Open(L"tone" + std::to_wstring(&c - cases) + L".wav", c.tone);
    EXPECT_EQ(player_.Length(), c.length);
    EXPECT_EQ(player_.Position(), 0u);
  }
}

// The decoded samples the waveform shows of a message, mixed to one channel as the recorder mixes
// a stereo sound.
std::vector<double> DecodedMono(const std::vector<uint8_t>& file) {
  using namespace audio::testing;
  MemoryFiles files;
  files.Files["m.wav"] = file;
  FormSink read;
  audio::ReadWav("m.wav", files, read);
  const auto* samples = reinterpret_cast<const int16_t*>(read.Buffer.Data());
  const size_t channels = static_cast<size_t>(read.Channels);
  std::vector<double> mono(read.Buffer.Size() / 2 / channels);
  for (size_t i = 0; i < mono.size(); ++i) {
    for (size_t c = 0; c < channels; ++c) mono[i] += samples[i * channels + c];
    mono[i] /= double(channels);
  }
  return mono;
}

// Eight frames averaged: the way to the recorder through two resamplings keeps the lower band of a
// coded message's noise-like samples, not its top.
std::vector<double> Smoothed(const std::vector<double>& v) {
  constexpr size_t kSpan = 8;
  std::vector<double> out(v.size() >= kSpan ? v.size() - kSpan + 1 : 0);
  for (size_t i = 0; i < out.size(); ++i) {
    for (size_t k = 0; k < kSpan; ++k) out[i] += v[i + k];
    out[i] /= kSpan;
  }
  return out;
}

// How well the recording matches the samples at the best delay: the normalised correlation, and the
// recording's loudness against theirs there.
struct Match {
  double correlation = 0, gain = 0;
};
Match BestMatch(const std::vector<double>& recorded, const std::vector<double>& expected) {
  Match best;
  double expectedEnergy = 0;
  for (const double e : expected) expectedEnergy += e * e;
  for (size_t lag = 0; lag + expected.size() <= recorded.size(); ++lag) {
    double dot = 0, energy = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
      dot += recorded[lag + i] * expected[i];
      energy += recorded[lag + i] * recorded[lag + i];
    }
    const double c = energy > 0 ? dot / std::sqrt(energy * expectedEnergy) : 0;
    if (c > best.correlation) best = {c, std::sqrt(energy / expectedEnergy)};
  }
  return best;
}

// Every coded message plays the samples our decoders give, the ones the waveform shows: the
// recording matches them, for the formats the platform's codecs played wrongly or not at all
// (IMA ADPCM by whole blocks, four channels, 32-bit PCM) as for the rest. A message of more than
// two channels reaches the recorder through the server's own mix of its speakers, so it is only
// heard.
TEST_F(MediaPlayerTest, CodedMessagesAreHeardAsTheirDecodedSamples) {
  int n = 0;
  for (const audio::testing::CodedWav& c : audio::testing::CodedWavs(4000)) {
    SCOPED_TRACE(c.name);
    const std::wstring name = L"coded" + std::to_wstring(n++) + L".wav";
    ASSERT_TRUE(test::WriteBytesFile(dir_.Path() + L"\\" + name, c.file));
    player_.SetFileName(name);
    try {
      player_.Open();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    EXPECT_EQ(player_.Length(), 500u);
    sink_.Mark();
    player_.Play();
    if (std::string(c.name).find("four channels") != std::string::npos) {
      EXPECT_TRUE(sink_.Heard(100, 400));
    } else {
      // The recording may hold a sound's first few milliseconds before the mark: its first 50 ms
      // are left out. Each 100 ms after them is matched on its own, so that a sound come late on a
      // busy machine spoils one piece only: most pieces must match.
      const std::vector<int16_t> heard = sink_.Samples(0, 1000);
      const std::vector<double> recorded = Smoothed({heard.begin(), heard.end()});
      const std::vector<double> decoded = Smoothed(DecodedMono(c.file));
      std::vector<Match> pieces;
      for (size_t at = 400; at + 800 <= decoded.size(); at += 800)
        pieces.push_back(BestMatch(recorded, {decoded.begin() + long(at), decoded.begin() + long(at + 800)}));
      std::sort(pieces.begin(), pieces.end(), [](const Match& a, const Match& b) { return a.correlation < b.correlation; });
      ASSERT_EQ(pieces.size(), 4u);
      const Match& second = pieces[1];  // all but the worst
      EXPECT_GT(second.correlation, 0.9);
      EXPECT_NEAR(second.gain, 1, 0.25);  // the lower band of a noise near full scale loses a little
    }
    player_.Stop();
    test::PumpMessages(100);
  }
}

// Speeds changed while a message plays join without a break: no 50 ms of the recording falls
// silent, and the message's time has run as the speeds say.
TEST_F(MediaPlayerTest, SpeedsChangedWhilePlayingJoinWithoutAGap) {
  Open(L"tone.wav", {8000, 16, 1, 6000});
  sink_.Mark();
  player_.Play();
  // Each for about half a second after 1x, timed by the clock the device plays by; the message's
  // time runs by each for as long as it lasted.
  const int speeds[] = {200, 75, 150, 100, 125};
  DWORD since = GetTickCount();
  double seconds = 0;
  int speed = 100;
  for (const int next : speeds) {
    test::PumpMessages(500);
    const DWORD now = GetTickCount();
    player_.SetSpeed(next);
    seconds += (now - since) / 1000.0 * speed / 100;
    since = now;
    speed = next;
  }
  test::PumpMessages(500);
  seconds += (GetTickCount() - since) / 1000.0 * speed / 100;
  EXPECT_NEAR(player_.Frame() / 8000.0, seconds, 0.15);
  EXPECT_TRUE(player_.Playing());
  for (DWORD t = 150; t < 3000; t += 50) EXPECT_TRUE(sink_.Heard(t, t + 50)) << "a gap at " << t << " ms";
  player_.Stop();
}

TEST_F(MediaPlayerTest, PlaysWithoutWaitingWhileThePositionAdvancesToTheLength) {
  Open(L"tone.wav", {11025, 16, 1, 1000});
  sink_.Mark();
  player_.Play();
  EXPECT_LT(player_.Position(), player_.Length()) << "Play returned only after the sound";

  const std::vector<DWORD> seen = PositionsFor(1200);
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](DWORD p) { return p > 0 && p < 1000; }))
      << "the position steps through the sound";
  EXPECT_EQ(seen.back(), 1000u);

  EXPECT_TRUE(sink_.Heard(150, 850));
  EXPECT_TRUE(sink_.Silent(1200 + 300, 1200 + 800)) << "the sound ends with the file";
}

TEST_F(MediaPlayerTest, PlayAtTheEndRewindsAndPlaysAgain) {
  Open(L"tone.wav", {11025, 16, 1, 500});
  player_.Play();
  sink_.Mark();
  ASSERT_TRUE(sink_.Silent(500 + 300, 500 + 600)) << "the first time has played out";
  ASSERT_EQ(player_.Position(), player_.Length());

  sink_.Mark();
  player_.Play();
  EXPECT_TRUE(sink_.Heard(100, 400));
}

TEST_F(MediaPlayerTest, PlayAfterStopResumesFromThePosition) {
  Open(L"tone.wav", {11025, 16, 1, 1500});
  player_.Play();
  test::PumpMessages(200);
  player_.Stop();
  const DWORD stoppedAt = player_.Position();
  ASSERT_GT(stoppedAt, 0u);
  ASSERT_LT(stoppedAt, player_.Length());

  player_.Play();
  EXPECT_GE(player_.Position(), stoppedAt);
}

TEST_F(MediaPlayerTest, StopEndsTheSound) {
  Open(L"tone.wav", {11025, 16, 1, 1500});
  sink_.Mark();
  player_.Play();
  ASSERT_TRUE(sink_.Heard(100, 300));
  const DWORD stoppedAt = sink_.Elapsed();
  player_.Stop();
  EXPECT_TRUE(sink_.Silent(stoppedAt + kPlayOutMs, 1500));
}

TEST_F(MediaPlayerTest, OpenClosesThePreviousFileAndStopsItsSound) {
  Open(L"long.wav", {11025, 16, 1, 1500});
  sink_.Mark();
  player_.Play();
  ASSERT_TRUE(sink_.Heard(100, 300));
  const DWORD openedAt = sink_.Elapsed();
  Open(L"short.wav", {8000, 8, 1, 250});
  EXPECT_EQ(player_.Length(), 250u);
  EXPECT_TRUE(sink_.Silent(openedAt + kPlayOutMs, 1500));
}

TEST_F(MediaPlayerTest, ANewFileNameWaitsForTheNextOpen) {
  Open(L"tone.wav", {11025, 16, 1, 500});
  player_.SetFileName(L"missing.wav");
  EXPECT_EQ(player_.Length(), 500u);
  sink_.Mark();
  player_.Play();
  EXPECT_TRUE(sink_.Heard(100, 400)) << "Play plays what Open opened";
}

TEST_F(MediaPlayerTest, CyrillicNamesOpenAndPlayWhateverTheCodePage) {
  ExpectOpensAndPlays(L"~сообщение 1.wav");
}

// The mailbox is such a folder; the name is relative to it, as the manager opens its messages.
class MediaPlayerInACyrillicFolder : public MediaPlayerTest {
 protected:
  MediaPlayerInACyrillicFolder() : MediaPlayerTest(L"velt_media_player_Почта") {}
};

TEST_F(MediaPlayerInACyrillicFolder, OpensAndPlaysANameRelativeToItWhateverTheCodePage) {
  ExpectOpensAndPlays(L"~a.wav");
}

// Each command that needs a file, in each way of having none.
TEST(MediaPlayerWithoutFile, CommandsRaiseNoMciDeviceOpenAndCloseDoesNothing) {
  test::ScratchDir dir(L"velt_media_player_test");
  ASSERT_TRUE(test::WriteToneFile(dir.Path() + L"\\tone.wav", {8000, 8, 1, 250}));

  const std::pair<const char*, std::function<void(ui::MediaPlayer&)>> states[] = {
      {"never opened", [](ui::MediaPlayer&) {}},
      {"closed",
       [](ui::MediaPlayer& p) {
         p.SetFileName(L"tone.wav");
         p.Open();
         p.Close();
       }},
      {"open of a missing file",
       [](ui::MediaPlayer& p) {
         p.SetFileName(L"tone.wav");
         p.Open();
         p.SetFileName(L"missing.wav");
         try {
           p.Open();
           ADD_FAILURE() << "a missing file opened";
         } catch (const ui::EMCIDeviceError& e) {
           EXPECT_STRNE(e.what(), "No MCI device open") << "the device's own reason";
         }
       }},
  };
  const std::pair<const char*, std::function<void(ui::MediaPlayer&)>> commands[] = {
      {"Play", [](ui::MediaPlayer& p) { p.Play(); }},
      {"Stop", [](ui::MediaPlayer& p) { p.Stop(); }},
      {"Position", [](ui::MediaPlayer& p) { p.Position(); }},
      {"Length", [](ui::MediaPlayer& p) { p.Length(); }},
  };
  for (const auto& [state, reach] : states) {
    for (const auto& [command, run] : commands) {
      SCOPED_TRACE(testing::Message() << command << " after " << state);
      ui::MediaPlayer player(&manager::OpenMessageFrames);
      reach(player);
      EXPECT_NO_THROW(player.Close());
      try {
        run(player);
        ADD_FAILURE() << "no error";
      } catch (const ui::EMCIDeviceError& e) {
        EXPECT_STREQ(e.what(), "No MCI device open");
      }
    }
  }
}

}  // namespace
