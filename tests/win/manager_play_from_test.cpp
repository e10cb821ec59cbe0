// Playing from a point of the waveform through the shipped DLL: a double click on the display plays
// the shown message from the frame under the mouse, heard back from the null sink, with both
// markers put on that frame and the end marker then following the sound.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/native/audio/wav_fixture.h"
#include "tests/win/mailbox_fixture.h"
#include "tests/win/manager_view_fixture.h"
#include "tests/win/message_boxes.h"
#include "tests/win/sound_sink.h"

namespace {

using test::Click;
using test::ManagerWindow;

constexpr uint32_t kRate = 8000;
constexpr int32_t kSilentFrames = 12000;  // 1.5 s of silence, then 1.5 s of a tone
constexpr int32_t kFrames = 24000;

std::vector<uint8_t> SilenceThenTone() {
  using namespace audio::testing;
  Bytes data;
  for (int32_t i = 0; i < kFrames; ++i) {
    const double v = i < kSilentFrames ? 0 : 0.5 * std::sin(2 * 3.141592653589793 * 440 * i / kRate);
    PutU16(data, static_cast<uint16_t>(std::lround(v * 32767)));
  }
  return Riff({Chunk("fmt ", Pcm(1, kRate, 16)), Chunk("data", data)});
}

class ManagerPlayFrom : public test::MailboxTest {
 protected:
  void SetUp() override {
    test::MailboxTest::SetUp();
    ASSERT_TRUE(sink_.Problem().empty()) << sink_.Problem();
    ASSERT_TRUE(boxes_.Applied());
  }

  // Milliseconds after the mark until the sound is first heard, in 20-ms steps; -1 if not by `limit`.
  DWORD Onset(DWORD limit) const {
    for (DWORD t = 0; t < limit; t += 20)
      if (sink_.Heard(t, t + 20)) return t;
    return DWORD(-1);
  }

  test::SoundSink sink_;
  test::MessageBoxes boxes_{plugin_.Module()};
};

TEST_F(ManagerPlayFrom, ADoubleClickPlaysFromTheFrameUnderTheMouseAndPutsTheMarkersThere) {
  Write(L"a.wav", SilenceThenTone());
  Open([&](const ManagerWindow& w) {
    w.ClickRow(0);
    const HWND display = w.Display();
    RECT client{};
    GetClientRect(display, &client);
    const int width = client.right;
    // Where a column's frames start: the frame chosen lies within a column of it.
    auto underMouse = [&](int x, int frame) { return std::abs(frame - int64_t{x} * kFrames / width) <= kFrames / width + 1; };

    // In the tone: heard at once.
    const int inTone = width * 3 / 4;
    sink_.Mark();
    test::DoubleClickAt(display, inTone);
    test::Markers m = test::FindMarkers(display);
    const int frame = test::HintFrame(m.startHint);
    EXPECT_TRUE(underMouse(inTone, frame)) << frame;
    EXPECT_EQ(test::HintFrame(m.endHint), frame) << "both bounds on the frame before the progress moves";
    EXPECT_TRUE(sink_.Heard(100, 400)) << "the tone from the start of the sound";
    test::PumpMessages(600);
    m = test::FindMarkers(display);
    EXPECT_EQ(test::HintFrame(m.startHint), frame) << "the start stays";
    EXPECT_GT(test::HintFrame(m.endHint), frame + 8 * 300) << "the end follows the sound";
    Click(w.At(L"Button", 208, 168));  // Stop
    test::PumpMessages(800);

    // In the silence: the tone comes as much later as the frame lies before it. The difference of
    // two onsets leaves out the sound's way to the sink. The recording itself gains or loses up to
    // about a tenth of a second on a busy machine, so the onsets are held to that, not to a column:
    // the markers' hints above hold the frame itself.
    std::vector<int> frames;
    std::vector<DWORD> onsets;
    for (const int x : {width / 6, width / 3}) {
      sink_.Mark();
      test::DoubleClickAt(display, x);
      frames.push_back(test::HintFrame(test::FindMarkers(display).startHint));
      onsets.push_back(Onset(2500));
      Click(w.At(L"Button", 208, 168));
      test::PumpMessages(800);
    }
    ASSERT_NE(onsets[0], DWORD(-1));
    ASSERT_NE(onsets[1], DWORD(-1));
    const double expected = (frames[1] - frames[0]) * 1000.0 / kRate;
    EXPECT_NEAR(double(onsets[0]) - double(onsets[1]), expected, 150);
    for (size_t i = 0; i < frames.size(); ++i) {
      const double silenceLeft = (kSilentFrames - frames[i]) * 1000.0 / kRate;
      EXPECT_GE(onsets[i] + 120.0, silenceLeft) << "no tone before the silence from the frame has played";
      EXPECT_LE(onsets[i], silenceLeft + 400) << "nor the silence before the frame";
    }
    Click(w.Exit());
  });
  EXPECT_EQ(boxes_.Boxes().size(), 0u);
}

TEST_F(ManagerPlayFrom, BeforeAnyReadADoubleClickDoesNothing) {
  Write(L"a.wav", SilenceThenTone());
  Open([&](const ManagerWindow& w) {
    sink_.Mark();
    test::DoubleClickAt(w.Display(), 40);
    test::PumpMessages(300);
    const test::Markers m = test::FindMarkers(w.Display());
    EXPECT_EQ(m.startHint, L"SelectionStart = 0");
    EXPECT_EQ(m.endHint, L"SelectionEnd = 0");
    EXPECT_TRUE(sink_.Silent(0, 600));
    Click(w.Exit());
  });
  EXPECT_EQ(boxes_.Boxes().size(), 0u) << "nothing said either";
}

}  // namespace
