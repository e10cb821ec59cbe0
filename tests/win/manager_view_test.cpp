// The waveform view through the shipped DLL: a message selected in the list is read and drawn on
// the manager's display, pixel for pixel as a step-by-step rendering of the plot says; its
// markers follow the selection and name it in their hints.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/native/manager/wav_fixture.h"
#include "tests/win/manager_view_fixture.h"

namespace {

using test::ManagerWindow;
using test::PcmFormat;

using ManagerView = test::MailboxTest;

constexpr int32_t kFrames = 3000;  // many frames to a pixel column

// The strip of selection (0, 0) lies in the first columns; the markers are left out by place.
constexpr int kStripLeft = 0, kStripRight = 1;

test::Difference Differences(const ManagerWindow& w, const zoomdisp::RasterCanvas& expected) {
  return test::Compare(w.Display(), expected, test::ShownPixels(w.Display()), kStripLeft, kStripRight);
}

zoomdisp::RasterCanvas Expected(const ManagerWindow& w, const PcmFormat& f, int32_t frames) {
  RECT client{};
  GetClientRect(w.Display(), &client);
  return test::ExpectedWaveform(f, test::SignalData(f, frames), frames, client.right, client.bottom);
}

int LitPixels(const zoomdisp::RasterCanvas& c) {
  int lit = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) lit += c.Pixel(x, y) != 0;
  return lit;
}

TEST_F(ManagerView, ASelectedMessageIsDrawnAsTheReferenceRendersIt) {
  const PcmFormat formats[] = {
      {"8-bit mono", 8, 1},    {"8-bit stereo", 8, 2},   {"16-bit mono", 16, 1}, {"16-bit stereo", 16, 2},
      {"24-bit mono", 24, 1},  {"24-bit stereo", 24, 2}, {"16-bit, four channels: only 0 and 1", 16, 4},
  };
  std::vector<test::MailboxTest::Step> steps;
  int row = 0;
  for (const PcmFormat& f : formats) {
    Write(L"m" + std::to_wstring(row) + L".wav", test::SignalFile(f, kFrames));
    steps.push_back([row](const ManagerWindow& w) { w.ClickRow(row); });
    steps.push_back([&f](const ManagerWindow& w) {
      SCOPED_TRACE(f.name);
      const zoomdisp::RasterCanvas expected = Expected(w, f, kFrames);
      ASSERT_GT(LitPixels(expected), expected.Width()) << "the reference draws a trace";
      const test::Difference d = Differences(w, expected);
      EXPECT_EQ(d.count, 0) << d.first;
    });
    ++row;
  }
  OpenAndRun(steps);
}

TEST_F(ManagerView, NothingIsDrawnBeforeAReadNorForWidthsThatAreNotDrawn) {
  using namespace manager::testing;
  Write(L"a.wav", Riff({Chunk("fmt ", Pcm(1, 8000, 32)), Chunk("data", Samples(4 * kFrames))}));
  Write(L"b.wav", Riff({Chunk("fmt ", Fmt(2, 1, 8000, 4055, 4, 50)), Chunk("fact", U32Payload(kFrames)),
                        Chunk("data", Samples(1024))}));
  const PcmFormat none{"nothing", 32, 1};
  const auto blank = [&](const char* when) {
    return [&none, when](const ManagerWindow& w) {
      SCOPED_TRACE(when);
      InvalidateRect(w.Display(), nullptr, FALSE);
      UpdateWindow(w.Display());
      const test::Difference d = Differences(w, Expected(w, none, kFrames));
      EXPECT_EQ(d.count, 0) << d.first;
    };
  };
  OpenAndRun({
      blank("before any read"),
      [](const ManagerWindow& w) { w.ClickRow(0); },
      blank("32-bit PCM"),
      [](const ManagerWindow& w) { w.ClickRow(1); },
      blank("Microsoft ADPCM"),
  });
}

}  // namespace
