// Listening through the manager window: Ctrl+Up and Ctrl+Down step the speed, the waveform's
// right-click menu shows and sets the speed, levelling and skipping, all kept in the settings key;
// Ctrl+Left and Ctrl+Right skip 5 seconds, heard back from the null sink; and the end marker stands
// on the frame being heard at any rate, late in a long message.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/native/audio/wav_fixture.h"
#include "tests/win/mailbox_fixture.h"
#include "tests/win/manager_view_fixture.h"
#include "tests/win/message_boxes.h"
#include "tests/win/popup_menus.h"
#include "tests/win/registry_fixture.h"
#include "tests/win/sound_sink.h"
#include "tests/win/wave_file.h"

namespace {

using test::Click;
using test::ManagerWindow;
using test::SettingsKey;
using Names = std::vector<std::wstring>;

constexpr uint32_t kRate = 8000;
// A 440 Hz tone whose peak rises from kFloor by kRise each second: how loud it is tells which
// second of the message is heard.
constexpr double kFloor = 1000;
constexpr double kRise = 1400;
// 11 whole periods of the tone.
constexpr int kWindowMs = 25;

std::vector<uint8_t> RisingTone(int seconds) {
  using namespace audio::testing;
  Bytes data;
  for (int64_t i = 0; i < int64_t{seconds} * kRate; ++i) {
    const double t = double(i) / kRate;
    PutU16(data, static_cast<uint16_t>(std::lround((kFloor + kRise * t) * std::sin(2 * 3.141592653589793 * 440 * t))));
  }
  return Riff({Chunk("fmt ", Pcm(1, kRate, 16)), Chunk("data", data)});
}

// The message's second heard in each window of the recording from `fromMs`; none where silent.
std::vector<std::optional<double>> SecondsHeard(const test::SoundSink& sink, DWORD fromMs, DWORD toMs) {
  std::vector<std::optional<double>> heard;
  for (DWORD t = fromMs; t + kWindowMs <= toMs; t += kWindowMs) {
    const double rms = sink.Loudness(t, t + kWindowMs);
    heard.push_back(rms < kFloor / 2 ? std::nullopt : std::optional((rms * std::sqrt(2.0) - kFloor) / kRise));
  }
  return heard;
}

// Between jumps the message's second runs with the recording's: where it jumped (by more than half
// a second, or across a silence), by how much and to which second, each side taken from the
// median of its stretch (a window or two that straddle a jump are left out).
struct Jump {
  double atMs, bySeconds, toSecond;
};
std::vector<Jump> Jumps(const std::vector<std::optional<double>>& heard, DWORD fromMs) {
  struct Stretch {
    std::vector<double> offsets;  // the message's second less the recording's
    double firstMs = 0, endMs = 0;
    bool afterSilence = false;
  };
  std::vector<Stretch> stretches;
  std::optional<double> previous;
  bool silence = false;
  for (size_t i = 0; i < heard.size(); ++i) {
    const double at = fromMs + double(i) * kWindowMs;
    if (!heard[i]) {
      previous.reset();
      silence = true;
      continue;
    }
    const double offset = *heard[i] - at / 1000;
    if (!previous || std::abs(offset - *previous) > 0.5) stretches.push_back({{}, at, at, silence});
    stretches.back().offsets.push_back(offset);
    stretches.back().endMs = at + kWindowMs;
    previous = offset;
    silence = false;
  }
  // A window or two that straddle a jump make stretches of their own; one after a silence leaves
  // the next after it.
  for (size_t i = 0; i + 1 < stretches.size(); ++i)
    if (stretches[i].offsets.size() < 3 && stretches[i].afterSilence) stretches[i + 1].afterSilence = true;
  std::erase_if(stretches, [](const Stretch& s) { return s.offsets.size() < 3; });
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  std::vector<Jump> jumps;
  for (size_t i = 1; i < stretches.size(); ++i) {
    const Stretch& a = stretches[i - 1];
    const Stretch& b = stretches[i];
    // The message's time stands still through a silence; a jump without one happened somewhere
    // between the two stretches, where both are taken.
    const double beforeMs = b.afterSilence ? a.endMs : (a.endMs + b.firstMs) / 2;
    const double afterMs = b.afterSilence ? b.firstMs : beforeMs;
    const double before = median(a.offsets) + beforeMs / 1000;
    const double after = median(b.offsets) + afterMs / 1000;
    // A sound that came late on a busy machine leaves a silence that the message's time stood
    // still through: no jump.
    if (std::abs(after - before) < 0.25) continue;
    jumps.push_back({b.firstMs, after - before, median(b.offsets) + b.firstMs / 1000});
  }
  return jumps;
}

class ManagerListening : public test::MailboxTest {
 protected:
  void SetUp() override {
    test::MailboxTest::SetUp();
    ASSERT_TRUE(sink_.Problem().empty()) << sink_.Problem();
    ASSERT_TRUE(boxes_.Applied());
  }


  // Waits, pumping, until the recording has `ms` since the mark.
  void WaitUntil(DWORD ms) const {
    while (sink_.Elapsed() < ms) test::PumpMessages(5);
  }

  // A right click in the middle of the display, as the mouse sends it.
  static void RightClick(HWND display) {
    RECT client{};
    GetClientRect(display, &client);
    const LPARAM at = MAKELPARAM(client.right / 3, client.bottom / 2);
    PostMessageW(display, WM_RBUTTONDOWN, MK_RBUTTON, at);
    PostMessageW(display, WM_RBUTTONUP, 0, at);
    test::PumpMessages(300);
  }

  test::SoundSink sink_;
  test::MessageBoxes boxes_{plugin_.Module()};
  // Ctrl held from one step to the next, while the window's loop takes the keys posted between.
  std::optional<test::ControlHeld> control_;
};

const Names kMenu = {L"0,75x", L"1x", L"1,25x", L"1,5x", L"2x", L"", L"Выровнять громкость", L"Пропускать тишину"};

TEST_F(ManagerListening, TheWaveformsMenuShowsTheKeptChoicesAndKeepsAPickedOne) {
  struct Case {
    const char* how;
    std::optional<DWORD> speed, level, skip;  // kept before the window opens
    Names checked;
    std::wstring pick;
    const char* value;  // written by the pick
    std::optional<DWORD> written;
  };
  const Case cases[] = {
      {"nothing kept, a speed picked", {}, {}, {}, {L"1x"}, L"1,5x", "play_speed", 150},
      {"2x and levelling kept, levelling picked", 200, 1, {}, {L"2x", L"Выровнять громкость"}, L"Выровнять громкость",
       "play_level", 0},
      {"skipping kept, skipping picked", {}, {}, 1, {L"1x", L"Пропускать тишину"}, L"Пропускать тишину", "play_skip", 0},
      {"nothing kept, skipping picked", {}, {}, {}, {L"1x"}, L"Пропускать тишину", "play_skip", 1},
      {"nothing kept, levelling picked", {}, {}, {}, {L"1x"}, L"Выровнять громкость", "play_level", 1},
      {"an unlisted speed kept is 1x", 110, 0, 0, {L"1x"}, L"", "play_speed", 110},
      {"nothing picked", {}, {}, {}, {L"1x"}, L"", "play_speed", {}},
  };
  Write(L"a.wav", RisingTone(1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    SettingsKey::Remove();
    if (c.speed) SettingsKey::PutDword("play_speed", *c.speed);
    if (c.level) SettingsKey::PutDword("play_level", *c.level);
    if (c.skip) SettingsKey::PutDword("play_skip", *c.skip);
    Open([&](const ManagerWindow& w) {
      const test::MenuAnswer answer(c.pick);
      RightClick(w.Display());
      EXPECT_EQ(answer.Shown(), 1);
      EXPECT_EQ(answer.Items(), kMenu);
      EXPECT_EQ(answer.Checked(), c.checked);
      Click(w.Exit());
    });
    EXPECT_EQ(SettingsKey::GetDword(c.value), c.written);
  }
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// Ctrl is held in the thread's key state, as a user's press leaves it, while the arrows come.
TEST_F(ManagerListening, CtrlUpAndDownStepTheSpeedWithoutSelectingAndKeepIt) {
  struct Case {
    std::optional<DWORD> kept;
    std::vector<WORD> keys;
    std::optional<DWORD> written;
    std::wstring checked;
  };
  const Case cases[] = {
      {{}, {VK_UP}, 125, L"1,25x"},
      {{}, {VK_DOWN}, 75, L"0,75x"},
      {{}, {VK_UP, VK_UP, VK_UP, VK_UP, VK_UP}, 200, L"2x"},  // stops at 2x
      {75, {VK_DOWN}, 75, L"0,75x"},                            // stays at 0,75x
      {150, {VK_DOWN, VK_DOWN, VK_UP}, 125, L"1,25x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keys.size() << " keys from " << c.kept.value_or(0));
    TearDown();
    SetUp();
    if (c.kept) SettingsKey::PutDword("play_speed", *c.kept);
    Write(L"a.wav", RisingTone(4));
    Write(L"b.wav", RisingTone(4));
    std::vector<test::MailboxTest::Step> steps;
    steps.push_back([&](const ManagerWindow& w) {
      w.ClickRow(0);
      Click(w.Play());
      control_.emplace();
    });
    for (const WORD key : c.keys) steps.push_back([&, key](const ManagerWindow& w) { w.PressKey(key); });
    steps.push_back([&](const ManagerWindow& w) {
      control_.reset();
      EXPECT_EQ(w.SelectedRow(), 0) << "the list kept its row";
      EXPECT_FALSE(Exists(L"~b.wav")) << "no other row was selected";
      sink_.Mark();
      EXPECT_TRUE(sink_.Heard(0, 300)) << "the message plays on";
      const test::MenuAnswer answer;
      RightClick(w.Display());
      EXPECT_EQ(answer.Checked(), Names{c.checked});
      Click(w.Stop());
    });
    OpenAndRun(steps);
    EXPECT_EQ(SettingsKey::GetDword("play_speed"), c.written);
  }
  // Without Ctrl, Down selects the next row as ever, and the speed stays.
  OpenAndRun({
      [&](const ManagerWindow& w) { w.ClickRow(0); },
      [&](const ManagerWindow& w) { w.PressKey(VK_DOWN); },
      [&](const ManagerWindow& w) { EXPECT_EQ(w.SelectedRow(), 1); },
  });
  EXPECT_TRUE(Exists(L"~b.wav"));
  EXPECT_EQ(SettingsKey::GetDword("play_speed"), DWORD{125});
}

// Wine's wave-out position runs ahead of the sound the server plays by about a tenth of a second
// (0.09 to 0.125 s here, whatever latency the server is asked for, more on a busy machine); a skip
// counts from the position and drops the sound still queued, so it is heard that much further
// forward. A skip lands within this of 5 s.
constexpr double kSkipTolerance = 0.15;

// What the sink heard tells the message's second: each skip moves it 5 seconds (not before the
// start), playing or stopped, within a tenth of a second; past the end the message ends.
TEST_F(ManagerListening, CtrlLeftAndRightSkipFiveSecondsBackAndForth) {
  constexpr int kSeconds = 20;
  Write(L"a.wav", RisingTone(kSeconds));
  std::vector<DWORD> pressedAt;
  int startAfterFirstSkip = -1;
  auto skip = [&](WORD key, DWORD at) {
    return [&, key, at](const ManagerWindow& w) {
      control_.reset();
      WaitUntil(at);
      pressedAt.push_back(sink_.Elapsed());
      control_.emplace();
      w.PressKey(key);
    };
  };
  OpenAndRun({
      [&](const ManagerWindow& w) {
        w.ClickRow(0);
        sink_.Mark();
        Click(w.Play());
      },
      skip(VK_RIGHT, 1500),  // from 1.5 s to 6.5 s
      [&](const ManagerWindow& w) { startAfterFirstSkip = test::HintFrame(test::FindMarkers(w.Display()).startHint); },
      skip(VK_LEFT, 3000),  // from 8 s to 3 s
      skip(VK_LEFT, 4500),  // from 4.5 s to the start
      [&](const ManagerWindow& w) {
        control_.reset();
        WaitUntil(6000);
        Click(w.Stop());  // at 1.5 s
        control_.emplace();
        w.PressKey(VK_RIGHT);  // while stopped: to 6.5 s
      },
      [&](const ManagerWindow& w) {
        control_.reset();
        WaitUntil(6500);
        Click(w.Play());
      },
      skip(VK_RIGHT, 7500),   // from 7.5 s to 12.5 s
      skip(VK_RIGHT, 8000),   // to 18 s
      skip(VK_RIGHT, 8500),   // past the end
      [&](const ManagerWindow& w) {
        control_.reset();
        WaitUntil(9500);
        EXPECT_EQ(test::HintFrame(test::FindMarkers(w.Display()).endHint), kSeconds * int(kRate) - 1)
            << "the end marker on the last frame, as at the end";
        EXPECT_EQ(test::WindowText(w.At(L"Static", 264, 176)), std::to_wstring(kSeconds * 1000)) << "at the length";
      },
  });
  const auto heard = SecondsHeard(sink_, 0, 9500);
  const std::vector<Jump> jumps = Jumps(heard, 0);
  struct Expected {
    double by;      // seconds; 0: to the start
    double toSecond;
  };
  // The stop and the Play after it come together as one jump of 5 s.
  const Expected expected[] = {{5, 6.5}, {-5, 3}, {0, 0}, {5, 6.5}, {5, 12.5}, {5, 18}};
  std::ostringstream seen;
  for (const Jump& j : jumps) seen << j.atMs << " ms: by " << j.bySeconds << " s to " << j.toSecond << " s; ";
  ASSERT_EQ(jumps.size(), std::size(expected)) << seen.str();
  for (size_t i = 0; i < jumps.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "jump " << i << " at " << jumps[i].atMs << " ms by " << jumps[i].bySeconds
                                    << " s to " << jumps[i].toSecond << " s");
    if (expected[i].by != 0) {
      EXPECT_NEAR(jumps[i].bySeconds, expected[i].by, kSkipTolerance);
    } else {
      EXPECT_NEAR(jumps[i].toSecond, 0, 0.1) << "not before the start";
    }
    EXPECT_NEAR(jumps[i].toSecond, expected[i].toSecond, 0.35) << "the key came about then";
  }
  EXPECT_TRUE(sink_.Silent(8500 + 400, 9500)) << "past the end the message has ended";
  // Playing: both markers went to the frame skipped to, the frame then heard.
  ASSERT_FALSE(jumps.empty());
  EXPECT_NEAR(startAfterFirstSkip / double(kRate), jumps[0].toSecond, 0.15);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// The end marker's first steps after a double click late in a long message start at the chosen
// frame and run with the sound's time, at rates whose frames are no whole number a millisecond.
TEST_F(ManagerListening, TheEndMarkerStandsOnTheFrameHeardAtEveryRate) {
  for (const unsigned rate : {7200u, 11025u, 22050u}) {
    SCOPED_TRACE(rate);
    TearDown();
    SetUp();
    ASSERT_TRUE(test::WriteToneFile(mailbox_ + L"\\a.wav", {rate, 16, 1, 60000}));
    Open([&](const ManagerWindow& w) {
      w.ClickRow(0);
      const HWND display = w.Display();
      RECT client{};
      GetClientRect(display, &client);
      test::DoubleClickAt(display, client.right * 3 / 4);
      const int chosen = test::HintFrame(test::FindMarkers(display).startHint);
      ASSERT_GT(chosen, int(rate) * 25);
      const DWORD start = GetTickCount();
      std::vector<std::pair<DWORD, int>> seen;  // ms since the click, end frame
      while (GetTickCount() - start < 1000) {
        test::PumpMessages(10);
        const int end = test::HintFrame(test::FindMarkers(display).endHint);
        const std::wstring shown = test::WindowText(w.At(L"Static", 264, 176));
        if (end != chosen && !shown.empty()) seen.emplace_back(GetTickCount() - start, end);
        // Label2 has the frame's time to the millisecond.
        if (!seen.empty() && seen.back().second == end) {
          EXPECT_NEAR(std::stod(shown) * rate / 1000, end, rate / 1000.0 / 2 + 1) << "shown " << std::string(shown.begin(), shown.end());
        }
      }
      ASSERT_FALSE(seen.empty());
      EXPECT_GE(seen.front().second, chosen) << "never before the chosen frame";
      EXPECT_LE(seen.front().second, chosen + int(rate) * (seen.front().first + 250) / 1000);
      EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
      EXPECT_NEAR(seen.back().second - chosen, double(rate) * seen.back().first / 1000, rate * 0.3);
      Click(w.Stop());
      Click(w.Exit());
    });
  }
}

}  // namespace
