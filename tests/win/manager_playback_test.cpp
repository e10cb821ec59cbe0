// Listening through the manager window: selecting, playing, stopping and playing in order on a
// scratch mailbox of real tones, through the shipped DLL, heard back from the test audio server's
// null sink.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/recorder.h"
#include "tests/win/allocation_limit.h"
#include "tests/win/audio_server.h"
#include "tests/win/leak_check.h"
#include "tests/win/mailbox_fixture.h"
#include "tests/win/message_boxes.h"
#include "tests/win/sound_sink.h"
#include "tests/win/timer_ticks.h"
#include "tests/win/tooltips.h"
#include "tests/win/wave_file.h"

namespace {

using test::Click;
using test::ManagerWindow;
using test::Row;
using Names = std::vector<std::wstring>;

// A stopped or replaced sound still plays what Wine had queued, and the recording lags a little.
constexpr DWORD kPlayOutMs = 800;
// Wine's position runs up to ~0.67 s ahead of the sound, so the progress sees an end that early.
constexpr DWORD kLeadMs = 700;
// Playing in order looks once a second; a tick may come late.
constexpr DWORD kStepMs = 1000;
constexpr DWORD kLateMs = 300;

const wchar_t kNoFile[] = L"Не выбран файл или не открывается MCI";

bool PlayEnabled(const ManagerWindow& w) { return IsWindowEnabled(w.Play()) != FALSE; }

// The frames of an 11025 Hz message that the end marker may pass while something takes `ms`: Wine's
// position may meanwhile have run ahead of the sound.
int FramesIn(DWORD ms) { return static_cast<int>((ms + kLeadMs) * 11025 / 1000); }

// The pixels of a control as it has painted itself.
std::vector<COLORREF> Look(HWND control) {
  RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RECT r{};
  GetClientRect(control, &r);
  std::vector<COLORREF> pixels;
  HDC dc = GetDC(control);
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(control, dc);
  return pixels;
}

int RowOf(const ManagerWindow& w, const std::wstring& shown, int icon) {
  const std::vector<Row> rows = w.Rows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].name == shown && rows[i].icon == icon) return static_cast<int>(i);
  ADD_FAILURE() << "no row for a name";
  return 0;
}

// Where the end marker stands, from its hint; -1 without one.
int EndFrame() {
  const std::wstring prefix = L"SelectionEnd = ";
  for (const auto& [tool, text] : test::ThreadTooltips())
    if (text.rfind(prefix, 0) == 0) return std::stoi(text.substr(prefix.size()));
  return -1;
}

// The player's position as the progress last wrote it into the hidden Label2.
int ShownPosition(const ManagerWindow& w) {
  const std::wstring text = test::WindowText(w.At(L"Static", 264, 176));
  return text.empty() ? -1 : std::stoi(text);
}

class ManagerPlayback : public test::MailboxTest {
 protected:
  void SetUp() override {
    test::MailboxTest::SetUp();
    ASSERT_TRUE(sink_.Problem().empty()) << sink_.Problem();
    ASSERT_TRUE(boxes_.Applied());
  }

  // A message of `ms` milliseconds at 11025 frames per second, 16-bit mono.
  void Message(const std::wstring& name, unsigned ms) const {
    ASSERT_TRUE(test::WriteToneFile(mailbox_ + L"\\" + name, {11025, 16, 1, ms}));
  }

  // a.wav, b.wav and c.wav; then the window playing them in order, until a has started.
  void OpenPlayingInOrder(unsigned firstMs, const std::function<void(const ManagerWindow&)>& during) {
    Message(L"a.wav", firstMs);
    Message(L"b.wav", 400);
    Message(L"c.wav", 400);
    Open([&](const ManagerWindow& w) {
      StartInOrder(w);
      during(w);
    });
  }

  // Plays in order from a marked recording until the first message, a.wav, has started; when it
  // did, in the recording's time.
  DWORD StartInOrder(const ManagerWindow& w) {
    sink_.Mark();
    Click(w.InOrder());
    EXPECT_EQ(Renames({L"a.wav"}, 3000).size(), 1u);
    return sink_.Elapsed();
  }

  // The same, until a.wav is heard; where the end marker then stands.
  int HeardInOrder(const ManagerWindow& w) {
    const DWORD started = StartInOrder(w);
    EXPECT_TRUE(sink_.Heard(started + 300, started + 800));
    return EndFrame();
  }

  // The recording's time at which each file appears under its listened name, in order of
  // appearance; waits until all have or `ms` has passed.
  std::vector<std::pair<std::wstring, DWORD>> Renames(const Names& names, DWORD ms) const {
    std::vector<std::pair<std::wstring, DWORD>> seen;
    test::WaitFor([&] {
      for (const std::wstring& n : names)
        if (Exists(L"~" + n) && std::none_of(seen.begin(), seen.end(), [&](auto& s) { return s.first == n; }))
          seen.emplace_back(n, sink_.Elapsed());
      return seen.size() == names.size();
    }, ms);
    return seen;
  }

  test::SoundSink sink_;
  // Every test has them: a real box would wait for a user.
  test::MessageBoxes boxes_{plugin_.Module()};
};

TEST_F(ManagerPlayback, SelectingMarksTheMessageListenedAndOpensItWithoutSound) {
  const std::wstring longName = std::wstring(56, L'д') + L".wav";  // 60 characters
  Message(L"a.wav", 500);
  Message(L"~b.wav", 500);
  Make(L"c.wav", 60);
  Message(L"x.wav", 500);
  Message(L"~x.wav", 500);
  Message(longName, 500);
  Message(L"~~y.wav", 500);
  struct Case {
    std::wstring shown;
    int iconBefore;
    int iconAfter;
    Names filesAfter;  // of this message
    bool plays;
  };
  const Case cases[] = {
      {L"~y.wav", 0, 0, {L"~~y.wav"}, true},  // shown with one mark off, opened by its own name
      {L"a.wav", 1, 0, {L"~a.wav"}, true},
      {L"b.wav", 0, 0, {L"~b.wav"}, true},
      {L"c.wav", 2, 2, {L"~c.wav"}, false},  // renamed, still empty, and the player cannot open it
      {L"x.wav", 1, 0, {L"x.wav", L"~x.wav"}, true},  // the listened one is not replaced
      {longName, 1, 0, {L"~" + longName}, true},
  };
  Open([&](const ManagerWindow& w) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.shown.size() > 10 ? L"long name" : c.shown);
      const int row = RowOf(w, c.shown, c.iconBefore);
      const std::vector<Row> before = w.Rows();
      sink_.Mark();
      w.ClickRow(row);
      EXPECT_EQ(w.SelectedRow(), row);
      for (const std::wstring& f : c.filesAfter) EXPECT_TRUE(Exists(f));
      if (c.filesAfter.size() == 1) {
        EXPECT_FALSE(Exists(c.shown)) << "renamed";
      }
      std::vector<Row> expected = before;
      expected[row].icon = c.iconAfter;
      EXPECT_EQ(w.Rows(), expected) << "only the icon changes";
      EXPECT_TRUE(sink_.Silent(0, 400)) << "selecting plays nothing";

      // Play plays what selecting opened.
      sink_.Mark();
      Click(w.Play());
      EXPECT_EQ(sink_.Heard(100, 400), c.plays);
      Click(w.Stop());
      sink_.Mark();
      EXPECT_TRUE(sink_.Silent(kPlayOutMs, kPlayOutMs + 100));
    }
    Click(w.Exit());
  });
  ASSERT_EQ(boxes_.Texts().size(), 1u) << "only the message that cannot be opened asks";
  EXPECT_EQ(boxes_.Texts()[0], kNoFile);
}

TEST_F(ManagerPlayback, UpAndDownSelectTheRowReachedWhenTheyAreReleased) {
  struct Case {
    int from;
    WORD key;
    int downs;
    int selected;
  };
  const Case cases[] = {{0, VK_DOWN, 1, 1}, {0, VK_DOWN, 3, 3}, {2, VK_UP, 1, 1}, {3, VK_UP, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << ", " << c.downs << " downs of " << c.key);
    TearDown();
    SetUp();
    const Names names = {L"a.wav", L"b.wav", L"c.wav", L"d.wav"};
    for (const std::wstring& n : names) Message(n, 500);
    OpenAndRun({
        [&](const ManagerWindow& w) { w.ClickRow(c.from); },
        [&](const ManagerWindow& w) { w.PressKey(c.key, c.downs); },
        [&](const ManagerWindow& w) {
          EXPECT_EQ(w.SelectedRow(), c.selected);
          for (int i = 0; i < 4; ++i) {
            const bool marked = i == c.from || i == c.selected;
            EXPECT_EQ(Exists(L"~" + names[i]), marked) << names[i].c_str();
            EXPECT_EQ(w.Rows()[i].icon, marked ? 0 : 1);
          }
        },
    });
  }
}

// Enter and Play play the row the user sees selected: the row End reached, or the one a typed
// number found, where they played the row clicked before. The row clicked is short and the one
// reached long, so only the reached one is heard after a while; typing "12" passes row 1 by,
// which stays unmarked.
TEST_F(ManagerPlayback, EnterAndPlayPlayTheRowTheSelectionShows) {
  struct Case {
    const char* what;
    std::function<void(const ManagerWindow&)> move;
    bool byEnter;
  };
  const Case cases[] = {
      {"End, then Enter", [](const ManagerWindow& w) { w.PressKey(VK_END); }, true},
      {"a typed number, then Play", [](const ManagerWindow& w) { w.PressKey('1'); w.PressKey('2'); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Names names;
    for (int i = 1; i <= 12; ++i) names.push_back(L"r" + std::to_wstring(100 + i) + L".wav");
    for (size_t i = 0; i < names.size(); ++i) Message(names[i], i == 11 ? 2500 : 200);
    bool heard = false;
    int selected = -1;
    OpenAndRun({
        [&](const ManagerWindow& w) { w.ClickRow(2); },
        c.move,
        [&](const ManagerWindow& w) {
          sink_.Mark();
          if (c.byEnter)
            w.PressKey(VK_RETURN);
          else
            Click(w.Play());
        },
        [&](const ManagerWindow& w) {
          heard = sink_.Heard(900, 1800);
          selected = w.SelectedRow();
          Click(w.Stop());
        },
    });
    EXPECT_TRUE(heard) << "the last row plays";
    EXPECT_EQ(selected, 11);
    EXPECT_TRUE(Exists(L"~" + names[11]));
    EXPECT_TRUE(Exists(names[0])) << "row 1, found on the way to row 12, stays new";
    EXPECT_TRUE(boxes_.Texts().empty());
  }
}

// A message selected while it was being recorded plays once its recording has ended: Play opens
// it, as the player holds no file of it.
TEST_F(ManagerPlayback, PlayAfterARecordingEndedPlaysIt) {
  Message(L"a.wav", 300);
  host::Recorder recorder(mailbox_ + L"\\b.wav");
  ASSERT_TRUE(recorder.Recording());
  recorder.Append(1000);
  Open([&](const ManagerWindow& w) {
    const int row = w.RowOf(L"b.wav");
    EXPECT_EQ(w.Rows()[size_t(row)].icon, 3);
    w.ClickRow(row);
    recorder.Append(1500);
    recorder.HangUp();
    EXPECT_TRUE(test::WaitFor([&] { return w.Rows()[size_t(row)].icon == 1; }, 3000)) << "recorded";
    sink_.Mark();
    Click(w.Play());
    EXPECT_TRUE(sink_.Heard(200, 2000));
    EXPECT_TRUE(Exists(L"~b.wav")) << "heard now";
    Click(w.Stop());
    Click(w.Exit());
  });
  EXPECT_EQ(boxes_.Texts(), Names{});
}

TEST_F(ManagerPlayback, PlayAndEnterPlayAndTheEndMarkerFollowsTheSound) {
  Message(L"a.wav", 1000);  // 11025 frames: 11.025 a millisecond, the last one 11024
  struct Seen {
    int position, frame;
  };
  // Samples the progress from outside until the message has played out.
  auto follow = [&](const ManagerWindow& w) {
    test::WaitFor([&] { return ShownPosition(w) < 1000; }, 500);  // the progress of this play
    std::vector<Seen> seen;
    const DWORD end = sink_.Elapsed() + 1000 + kPlayOutMs;
    while (sink_.Elapsed() < end) {
      seen.push_back({ShownPosition(w), EndFrame()});
      test::PumpMessages(30);
    }
    return seen;
  };
  auto expectFollows = [&](const ManagerWindow& w, const std::vector<Seen>& seen) {
    ASSERT_FALSE(seen.empty());
    int mismatches = 0;
    // The position is the frame heard to the nearest millisecond, which holds 11.025 frames.
    for (const Seen& s : seen)
      if (s.position >= 0 && std::abs(s.frame - std::min(s.position * 11025 / 1000, 11024)) > 6) ++mismatches;
    // Label2 and the marker read the position one after the other: they can straddle a step once.
    EXPECT_LE(mismatches, 1);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.frame < b.frame; }));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const Seen& s) { return s.frame > 0 && s.frame < 11000; }))
        << "the marker steps along with the sound";
    EXPECT_EQ(seen.back().position, 1000);
    EXPECT_EQ(seen.back().frame, 11024) << "the last frame at the end";
    EXPECT_EQ(test::WindowText(w.At(L"Static", 344, 176)), L"11025") << "Label3";
  };
  OpenAndRun({
      [&](const ManagerWindow& w) {
        w.ClickRow(0);
        EXPECT_EQ(EndFrame(), 0);
        sink_.Mark();
        Click(w.Play());
        expectFollows(w, follow(w));
        EXPECT_TRUE(sink_.Heard(150, 850));
        EXPECT_TRUE(sink_.Silent(1000 + 300, 1000 + kPlayOutMs));
        // Played to its end: Play starts it again from the start.
        sink_.Mark();
        Click(w.Play());
        test::PumpMessages(250);
        EXPECT_LT(EndFrame(), 11024) << "rewound";
        EXPECT_TRUE(sink_.Heard(150, 850));
        follow(w);
        sink_.Mark();
        w.PressKey(VK_RETURN);
      },
      [&](const ManagerWindow& w) {
        expectFollows(w, follow(w));
        EXPECT_TRUE(sink_.Heard(150, 850)) << "Enter plays";
      },
  });
}

TEST_F(ManagerPlayback, PlayWithoutAnOpenFileSaysSoAndPlaysNothing) {
  struct Case {
    const char* how;
    std::function<void(const ManagerWindow&)> before;
  };
  const Case cases[] = {
      {"after a deletion",
       [&](const ManagerWindow& w) {
         w.ClickRow(0);
         Click(w.DeleteListened());  // the player lets the file go, and the file goes
         EXPECT_FALSE(Exists(L"~a.wav"));
       }},
      // The current message outlives the window; the new window's player has opened nothing.
      {"in the next window",
       [&](const ManagerWindow&) {}},
  };
  Message(L"a.wav", 500);
  Open([&](const ManagerWindow& w) {
    w.ClickRow(0);
    Click(w.Exit());
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const size_t boxesBefore = boxes_.Boxes().size();
    Open([&](const ManagerWindow& w) {
      c.before(w);
      sink_.Mark();
      Click(w.Play());
      EXPECT_TRUE(sink_.Silent(0, 500));
      Click(w.Exit());
    });
    ASSERT_EQ(boxes_.Boxes().size(), boxesBefore + 1);
    const test::MessageBoxes::Box& box = boxes_.Boxes().back();
    EXPECT_EQ(box.text, kNoFile);
    EXPECT_EQ(box.caption, L"Information");
    EXPECT_EQ(box.type, UINT{MB_OK | MB_ICONINFORMATION});
  }
}

// The sound device going while messages play in order (the test's own audio server stopped) ends
// the playing as Stop does and says so, as does a Play while it is gone; once the server is back,
// Play opens the device anew and goes on from where the sound stopped.
TEST_F(ManagerPlayback, ALostDeviceEndsPlayingAsStopDoesAndIsToldAndPlayPlaysOnceItIsBack) {
  test::AudioServer server;
  ASSERT_TRUE(server.Problem().empty()) << server.Problem();
  Message(L"a.wav", 6000);
  Message(L"b.wav", 6000);
  Open([&](const ManagerWindow& w) {
    const int before = HeardInOrder(w);
    const DWORD stopping = GetTickCount();
    if (!server.Stop()) {
      ADD_FAILURE() << "the audio server did not stop";
      Click(w.Exit());
      return;
    }
    const DWORD lost = GetTickCount();
    EXPECT_TRUE(test::WaitFor([&] { return !boxes_.Boxes().empty(); }, 2000)) << "told within 2 s";
    EXPECT_TRUE(PlayEnabled(w));
    const int end = EndFrame();
    EXPECT_GE(end, before);
    EXPECT_LE(end, before + FramesIn(lost - stopping)) << "the server took " << lost - stopping << " ms to go";
    test::PumpMessages(kStepMs + kLateMs);
    EXPECT_EQ(EndFrame(), end) << "the marker stands on the last frame heard";
    EXPECT_FALSE(Exists(L"~b.wav")) << "playing in order has ended";

    // While the device is still gone, Play says so again and keeps the message for the next one.
    Click(w.Play());
    EXPECT_EQ(boxes_.Boxes().size(), 2u);
    EXPECT_TRUE(PlayEnabled(w));

    EXPECT_TRUE(server.Start());
    sink_.Mark();
    const DWORD played = GetTickCount();
    Click(w.Play());
    EXPECT_TRUE(sink_.Heard(150, 600)) << "Play opens the device anew";
    const int resumed = EndFrame();
    EXPECT_GT(resumed, end) << "from where the sound stopped";
    EXPECT_LE(resumed, end + FramesIn(GetTickCount() - played));
    Click(w.Stop());
    Click(w.Exit());
  });
  ASSERT_EQ(boxes_.Boxes().size(), 2u);
  for (const test::MessageBoxes::Box& box : boxes_.Boxes()) {
    EXPECT_EQ(box.text, L"Звуковое устройство перестало работать.");
    EXPECT_EQ(box.caption, L"Information");
    EXPECT_EQ(box.type, UINT{MB_OK | MB_ICONINFORMATION});
  }
}

// Another program moves the message that plays in order out of the mailbox, or deletes it: the
// player lets it do so at once and ends the playing as Stop does, without a box; a delete is
// carried out (under Wine it waits until every handle on the file is closed). A rename within the
// mailbox plays on (ManagerLive).
TEST_F(ManagerPlayback, AFileMovedAwayOrDeletedWhileItPlaysEndsThePlayingAsStopDoes) {
  struct Case {
    const char* how;
    std::function<BOOL(const std::wstring& path)> act;
    Names files;  // in the mailbox afterwards
  };
  const Case cases[] = {
      {"moved away",
       [&](const std::wstring& path) {
         const std::wstring away = mailbox_.substr(0, mailbox_.find_last_of(L'\\')) + L"\\moved.wav";
         return MoveFileW(path.c_str(), away.c_str());
       },
       {L"b.wav"}},
      {"deleted", [](const std::wstring& path) { return DeleteFileW(path.c_str()); }, {L"b.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    TearDown();
    SetUp();
    Message(L"a.wav", 6000);
    Message(L"b.wav", 1000);
    Open([&](const ManagerWindow& w) {
      const int before = HeardInOrder(w);
      const DWORD acting = GetTickCount();
      EXPECT_TRUE(c.act(mailbox_ + L"\\~a.wav")) << "error " << GetLastError();
      const DWORD gone = sink_.Elapsed();
      EXPECT_TRUE(test::WaitFor([&] { return PlayEnabled(w); }, 2000));
      const int end = EndFrame();
      EXPECT_GE(end, before);
      EXPECT_LE(end, before + FramesIn(GetTickCount() - acting));
      // What was read before the file went plays out.
      EXPECT_TRUE(sink_.Silent(gone + 500 + kPlayOutMs, gone + 500 + kPlayOutMs + kStepMs + kLateMs));
      EXPECT_EQ(EndFrame(), end) << "the marker stands on the last frame heard";
      EXPECT_EQ(Files(), c.files) << "the next message never starts";
      Click(w.Exit());
    });
    EXPECT_TRUE(boxes_.Texts().empty());
  }
}

// Openings that play, play in order and stop leave no GDI object behind.
TEST_F(ManagerPlayback, PlayingLeavesNoGdiObjects) {
  Message(L"a.wav", 300);
  Message(L"b.wav", 300);
  const int left = test::GdiObjectsLeftBy([&] {
    Open([&](const ManagerWindow& w) {
      w.ClickRow(0);
      Click(w.Play());
      Click(w.InOrder());
      Look(w.Play());  // drawn disabled
      test::PumpMessages(200);
      Click(w.Stop());
      Click(w.Exit());
    });
  });
  EXPECT_EQ(left, 0);
}

TEST_F(ManagerPlayback, PlayingInOrderWithOneMessageRefuses) {
  Message(L"a.wav", 500);
  Open([&](const ManagerWindow& w) {
    sink_.Mark();
    Click(w.InOrder());
    EXPECT_TRUE(PlayEnabled(w));
    EXPECT_TRUE(sink_.Silent(0, 1500));
    EXPECT_FALSE(Exists(L"~a.wav")) << "nothing started";
    Click(w.Exit());
  });
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, L"А прослушивать по порядку тут нечего!");
  EXPECT_EQ(boxes_.Boxes()[0].caption, L"Confirm");
  EXPECT_EQ(boxes_.Boxes()[0].type, UINT{MB_OK | MB_ICONQUESTION});
}

TEST_F(ManagerPlayback, PlayingInOrderPlaysEveryRowFromTheFirstThenEnablesPlay) {
  const Names names = {L"a.wav", L"b.wav", L"c.wav"};
  // Steps come each second: the first message lasts over two of them.
  const long lengths[] = {2500, 400, 400};
  for (size_t i = 0; i < names.size(); ++i) Message(names[i], lengths[i]);
  const test::TimerTicks ticks(plugin_.Module());
  Open([&](const ManagerWindow& w) {
    const std::vector<COLORREF> enabledLook = Look(w.Play());
    sink_.Mark();
    Click(w.InOrder());
    // Until the first step has started a message, the step's timer is the only one that ticks.
    ASSERT_TRUE(test::WaitFor([&] { return !ticks.Ticks().empty(); }, 2000));
    const HWND stepTimer = ticks.Ticks().front();
    EXPECT_FALSE(PlayEnabled(w));
    EXPECT_NE(Look(w.Play()), enabledLook) << "a disabled Play looks it";
    const auto started = Renames(names, 8000);
    EXPECT_FALSE(PlayEnabled(w)) << "while the last one plays";
    EXPECT_TRUE(test::WaitFor([&] { return PlayEnabled(w); }, 4000));
    const long enabledAt = static_cast<long>(sink_.Elapsed());
    EXPECT_EQ(started.size(), 3u);
    for (size_t i = 0; i < started.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "row " << i + 1 << " started at " << started[i].second << " ms");
      EXPECT_EQ(started[i].first, names[i]) << "rows in order";
      // The first starts at the first step; each next one at the first step after the progress
      // has seen the previous one end.
      const long at = static_cast<long>(started[i].second);
      const long previousEnd = i == 0 ? 0 : static_cast<long>(started[i - 1].second) + lengths[i - 1];
      EXPECT_GE(at, i == 0 ? long{kStepMs} - 100 : previousEnd - long{kLeadMs});
      EXPECT_LE(at, previousEnd + long{kStepMs + kLateMs});
      EXPECT_TRUE(sink_.Heard(started[i].second + 150, started[i].second + lengths[i] - 100));
    }
    EXPECT_EQ(Look(w.Play()), enabledLook);
    // Each row started had the focus mark; the selection stayed as it was.
    EXPECT_EQ(SendMessageW(w.List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 2);
    EXPECT_EQ(w.SelectedRow(), -1);
    if (started.size() == 3) {
      const long lastEnd = static_cast<long>(started[2].second) + lengths[2];
      EXPECT_GE(enabledAt, lastEnd - long{kLeadMs});
      EXPECT_LE(enabledAt, lastEnd + long{kStepMs + kLateMs});
    }
    const int stepsAtEnd = ticks.CountOf(stepTimer);
    test::PumpMessages(2 * kStepMs + kLateMs);
    EXPECT_EQ(ticks.CountOf(stepTimer), stepsAtEnd) << "the sequence's timer stops at its end";
    Click(w.Exit());
  });
}

TEST_F(ManagerPlayback, PlayingInOrderOpensEachRowsOwnFile) {
  // ~~a.wav shows as ~a.wav, which names no file.
  Message(L"~~a.wav", 400);
  Message(L"b.wav", 400);
  Open([&](const ManagerWindow& w) {
    sink_.Mark();
    Click(w.InOrder());
    EXPECT_EQ(Renames({L"b.wav"}, 5000).size(), 1u);
    EXPECT_TRUE(test::WaitFor([&] { return PlayEnabled(w); }, 4000));
    EXPECT_TRUE(sink_.Heard(kStepMs + 150, kStepMs + 300)) << "the first row played";
    Click(w.Exit());
  });
  EXPECT_TRUE(boxes_.Texts().empty());
  EXPECT_EQ(Files(), (Names{L"~b.wav", L"~~a.wav"}));
}

// A delete while playing in order stops the sound and goes on with the next message that remains;
// the sequence still ends at the last row, with Play back.
TEST_F(ManagerPlayback, PlayingInOrderGoesOnAfterADelete) {
  struct Case {
    const char* what;
    std::function<void(const ManagerWindow&)> remove;
    Names played;  // after the first
  };
  const Case cases[] = {
      {"the message playing", [](const ManagerWindow& w) { Click(w.DeleteListened()); }, {L"b.wav", L"c.wav"}},
      {"the next message", [](const ManagerWindow& w) {
         w.Check(w.RowOf(L"b.wav"));
         Click(w.DeleteChecked());
       }, {L"c.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    OpenPlayingInOrder(3000, [&](const ManagerWindow& w) {
      c.remove(w);
      sink_.Mark();
      const auto started = Renames(c.played, 5000);
      EXPECT_EQ(started.size(), c.played.size());
      for (size_t i = 0; i < started.size(); ++i) {
        EXPECT_EQ(started[i].first, c.played[i]);
        EXPECT_TRUE(sink_.Heard(started[i].second + 100, started[i].second + 300)) << i;
      }
      EXPECT_TRUE(test::WaitFor([&] { return PlayEnabled(w); }, 4000));
      Click(w.Exit());
    });
    EXPECT_TRUE(boxes_.Texts().empty());
  }
}

// Messages that cannot be opened (empty, too short for a header) are passed by without a box,
// and the sequence goes on at once.
TEST_F(ManagerPlayback, PlayingInOrderPassesByWhatCannotBePlayed) {
  Make(L"a.wav", 0);
  Message(L"b.wav", 400);
  Make(L"c.wav", 60);
  Message(L"d.wav", 400);
  Open([&](const ManagerWindow& w) {
    sink_.Mark();
    Click(w.InOrder());
    const auto started = Renames({L"b.wav", L"d.wav"}, 6000);
    EXPECT_EQ(started.size(), 2u);
    if (!started.empty()) {
      EXPECT_LE(started[0].second, kStepMs + kLateMs + 200) << "b starts at the first step";
    }
    for (const auto& [name, at] : started) EXPECT_TRUE(sink_.Heard(at + 100, at + 300));
    EXPECT_TRUE(test::WaitFor([&] { return PlayEnabled(w); }, 4000));
    Click(w.Exit());
  });
  EXPECT_EQ(boxes_.Texts(), Names{});
  EXPECT_EQ(Files(), (Names{L"~a.wav", L"~b.wav", L"~c.wav", L"~d.wav"}));
}

TEST_F(ManagerPlayback, StopDuringPlayingInOrderEndsIt) {
  const Names names = {L"a.wav", L"b.wav", L"c.wav"};
  for (const std::wstring& n : names) Message(n, 1500);
  Open([&](const ManagerWindow& w) {
    const DWORD started = StartInOrder(w);
    EXPECT_TRUE(sink_.Heard(started + 100, started + 300));
    const DWORD stopped = sink_.Elapsed();
    Click(w.Stop());
    EXPECT_TRUE(PlayEnabled(w));
    EXPECT_TRUE(sink_.Silent(stopped + kPlayOutMs, stopped + 3000));
    EXPECT_FALSE(Exists(L"~b.wav")) << "the next message never starts";
    Click(w.Exit());
  });
}

// Stop with no open file still ends playing in order and brings Play back, quietly. Whether the
// sequence ended shows when a message played afterwards comes to its end: no next one follows.
// (A message that cannot be opened leaves no such moment: the sequence passes it by.)
TEST_F(ManagerPlayback, StopWithoutAnOpenFileStillCompletes) {
  OpenPlayingInOrder(1500, [&](const ManagerWindow& w) {
    Click(w.DeleteListened());  // closes the player, and ~a.wav goes
    test::PumpMessages(300);
    Click(w.Stop());
    EXPECT_TRUE(PlayEnabled(w));

    w.ClickRow(RowOf(w, L"b.wav", 1));
    sink_.Mark();
    Click(w.Play());
    EXPECT_TRUE(sink_.Heard(150, 300));
    EXPECT_TRUE(sink_.Silent(400 + kPlayOutMs, 400 + kStepMs + 1500)) << "nothing follows";
    EXPECT_FALSE(Exists(L"~c.wav"));
    Click(w.Exit());
  });
  EXPECT_EQ(boxes_.Texts(), Names{}) << "Stop shows nothing";
}

// A message too long to show, in order: one warning box, which stays open for a while as a user
// would leave it; the sequence waits for it, then plays that message and goes on.
class ManagerPlaybackTooLong : public test::MailboxTest {
 protected:
  test::SoundSink sink_;
  test::MessageBoxes boxes_{plugin_.Module(), 2500};
  // Its samples (4 s of 44.1 kHz stereo, 706 kB) cannot be held under this limit.
  const test::AllocationLimit limit_{plugin_.Module(), 512 << 10};
};

TEST_F(ManagerPlaybackTooLong, PlayingInOrderShowsOneBoxAndWaitsForIt) {
  ASSERT_TRUE(sink_.Problem().empty()) << sink_.Problem();
  ASSERT_TRUE(boxes_.Applied() && limit_.Applied());
  ASSERT_TRUE(test::WriteToneFile(mailbox_ + L"\\a.wav", {11025, 16, 1, 300}));
  ASSERT_TRUE(test::WriteToneFile(mailbox_ + L"\\b.wav", {44100, 16, 2, 4000}));
  ASSERT_TRUE(test::WriteToneFile(mailbox_ + L"\\c.wav", {11025, 16, 1, 300}));
  Open([&](const ManagerWindow& w) {
    sink_.Mark();
    Click(w.InOrder());
    // a starts at the first step and ends at once; b at the next, its box open 2.5 s from then.
    EXPECT_TRUE(test::WaitFor([&] { return !boxes_.Texts().empty(); }, 4000));
    const DWORD closed = sink_.Elapsed();
    EXPECT_TRUE(sink_.Silent(closed - 2000, closed - 200)) << "nothing plays while the box is open";
    EXPECT_TRUE(sink_.Heard(closed + 300, closed + 3000)) << "b plays after it";
    EXPECT_TRUE(test::WaitFor([&] { return Exists(L"~c.wav"); }, 5000)) << "c follows";
    EXPECT_TRUE(test::WaitFor([&] { return PlayEnabled(w); }, 4000));
    Click(w.Exit());
  });
  EXPECT_EQ(boxes_.Texts(), Names{L"Сообщение «~b.wav» слишком длинное для показа."});
  EXPECT_EQ(boxes_.Deepest(), 1);
}

}  // namespace
