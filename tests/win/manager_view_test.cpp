// The waveform view through the shipped DLL: a message selected in the list is read and drawn on
// the manager's display, pixel for pixel as a step-by-step rendering of the plot says; its
// markers follow the selection and name it in their hints.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/native/audio/hostile_wavs.h"
#include "tests/native/audio/wav_fixture.h"
#include "tests/win/fault_watch.h"
#include "tests/win/allocation_limit.h"
#include "tests/win/leak_check.h"
#include "tests/win/manager_view_fixture.h"
#include "tests/win/message_boxes.h"
#include "tests/win/plugin.h"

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

// What the reader makes of a file natively: the samples the display must show, and their format.
struct ReadSamples {
  std::vector<uint8_t> bytes;
  PcmFormat drawn;
  int32_t frames;
};
ReadSamples ReadNatively(const std::vector<uint8_t>& file, const char* name) {
  using namespace audio::testing;
  MemoryFiles files;
  files.Files["m.wav"] = file;
  FormSink read;
  audio::ReadWav("m.wav", files, read);
  return {Bytes(read.Buffer.Data(), read.Buffer.Data() + read.Buffer.Size()),
          {name, uint16_t(read.Buffer.DrawnBits(read.BitsPerSample)), uint16_t(read.Channels)}, read.Frames};
}

// A coded message draws as a 16-bit message of its decoded samples would: with many frames to a
// pixel column as the step-by-step rendering says, and with fewer frames than columns (the plot's
// direct path) pixel for pixel as the 16-bit message of the same samples draws.
TEST_F(ManagerView, CodedMessagesAreDrawnAsTheirDecodedSamples) {
  using namespace audio::testing;
  std::vector<CodedWav> many = CodedWavs(kFrames);
  many.push_back({"extensible 24-bit PCM", Riff({Chunk("fmt ", Extensible(1, 2, 8000, 24)),
                                                 Chunk("data", test::SignalData({"", 24, 2}, kFrames))})});
  const std::vector<CodedWav> few = CodedWavs(120, 7);
  // Rows in name order: a.. the many, b.. the few, c.. the few's 16-bit twins.
  const auto name = [](wchar_t group, size_t i) {
    wchar_t n[16];
    swprintf(n, 16, L"%c%02u.wav", group, unsigned(i));
    return std::wstring(n);
  };
  std::vector<test::MailboxTest::Step> steps;
  for (size_t i = 0; i < many.size(); ++i) {
    Write(name(L'a', i), many[i].file);
    steps.push_back([i](const ManagerWindow& w) { w.ClickRow(int(i)); });
    steps.push_back([&, i](const ManagerWindow& w) {
      SCOPED_TRACE(many[i].name);
      const ReadSamples r = ReadNatively(many[i].file, many[i].name);
      RECT client{};
      GetClientRect(w.Display(), &client);
      const zoomdisp::RasterCanvas expected =
          test::ExpectedWaveform(r.drawn, r.bytes, r.frames, client.right, client.bottom);
      ASSERT_GT(LitPixels(expected), expected.Width()) << "the reference draws a trace";
      const test::Difference d = Differences(w, expected);
      EXPECT_EQ(d.count, 0) << d.first;
    });
  }
  zoomdisp::RasterCanvas coded(1, 1, 0);
  for (size_t i = 0; i < few.size(); ++i) {
    const ReadSamples r = ReadNatively(few[i].file, few[i].name);
    Write(name(L'b', i), few[i].file);
    Write(name(L'c', i), Riff({Chunk("fmt ", Pcm(r.drawn.channels, 8000, 16)), Chunk("data", r.bytes)}));
    const int codedRow = int(many.size() + i), twinRow = int(many.size() + few.size() + i);
    steps.push_back([codedRow](const ManagerWindow& w) { w.ClickRow(codedRow); });
    steps.push_back([&coded](const ManagerWindow& w) {
      RECT client{};
      GetClientRect(w.Display(), &client);
      ASSERT_LT(120, client.right) << "fewer frames than columns";
      coded = test::ShownPixels(w.Display());
    });
    steps.push_back([twinRow](const ManagerWindow& w) { w.ClickRow(twinRow); });
    steps.push_back([&, i](const ManagerWindow& w) {
      SCOPED_TRACE(few[i].name);
      const zoomdisp::RasterCanvas twin = test::ShownPixels(w.Display());
      ASSERT_GT(LitPixels(twin), twin.Width()) << "the 16-bit message draws a trace";
      const test::Difference d = test::Compare(w.Display(), twin, coded, kStripLeft, kStripRight);
      EXPECT_EQ(d.count, 0) << d.first;
    });
  }
  OpenAndRun(steps);
}

TEST_F(ManagerView, NothingIsDrawnBeforeAReadNorForWidthsThatAreNotDrawn) {
  using namespace audio::testing;
  Write(L"a.wav", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16000, 12)), Chunk("data", Samples(2 * kFrames))}));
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
      blank("12-bit PCM"),
      [](const ManagerWindow& w) { w.ClickRow(1); },
      blank("Microsoft ADPCM"),
  });
}

}  // namespace

namespace {

// The display's client width less one: world x over it maps to client x.
int MaxX(const ManagerWindow& w) {
  RECT client{};
  GetClientRect(w.Display(), &client);
  return client.right - 1;
}

TEST_F(ManagerView, HostileFilesNeitherFaultNorSpoilTheNextMessage) {
  const std::vector<audio::testing::HostileWav> hostile = audio::testing::HostileWavs();
  const PcmFormat good{"16-bit stereo", 16, 2};
  Write(L"a.wav", test::SignalFile(good, kFrames));
  for (size_t i = 0; i < hostile.size(); ++i) {
    wchar_t name[16];
    swprintf(name, 16, L"h%02u.wav", unsigned(i));
    Write(name, hostile[i].file);
  }
  const test::FaultWatch watch(plugin_.Module());
  std::vector<test::MailboxTest::Step> steps;
  for (size_t i = 0; i < hostile.size(); ++i) {
    const int row = int(i) + 1;
    steps.push_back([row](const ManagerWindow& w) { w.ClickRow(row); });
    // Whatever the hostile file left, the display paints it now.
    steps.push_back([](const ManagerWindow& w) {
      InvalidateRect(w.Display(), nullptr, FALSE);
      UpdateWindow(w.Display());
    });
    steps.push_back([](const ManagerWindow& w) { w.ClickRow(0); });
    steps.push_back([&, i](const ManagerWindow& w) {
      SCOPED_TRACE(hostile[i].name);
      const test::Difference d = Differences(w, Expected(w, good, kFrames));
      EXPECT_EQ(d.count, 0) << d.first;
    });
  }
  OpenAndRun(steps);
  EXPECT_EQ(watch.Faults(), 0) << "first fault code " << std::hex << watch.FirstCode();
}

TEST_F(ManagerView, AFailedReadLeavesWhatCameBeforeItsFailure) {
  using namespace audio::testing;
  const PcmFormat first{"16-bit mono", 16, 1}, second{"8-bit stereo", 8, 2};
  constexpr int32_t kSecondFrames = 2000;
  Write(L"a.wav", test::SignalFile(first, kFrames));
  Write(L"b.wav", Riff({Chunk("data", Samples(400)), Chunk("fmt ", Pcm(1, 8000, 16))}));  // No 'fmt ' chunk
  Write(L"c.wav", Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(2))}));    // Invalid window size
  Write(L"d.wav", Riff({Chunk("fmt ", Pcm(2, 8000, 8)), Chunk("data", test::SignalData(second, kSecondFrames)),
                        Chunk("LIST", Samples(10), 0x7FFFFFF0)}));  // Chunk size mismatch after the data
  zoomdisp::RasterCanvas before(1, 1, 0);
  std::wstring endHint;
  const auto unchanged = [&](const char* what) {
    return [&, what](const ManagerWindow& w) {
      SCOPED_TRACE(what);
      const test::Difference d = test::Compare(w.Display(), before, test::ShownPixels(w.Display()), -1, -2);
      EXPECT_EQ(d.count, 0) << "the last image stays" << d.first;
      const test::Markers m = test::FindMarkers(w.Display());
      EXPECT_EQ(m.startHint, L"SelectionStart = 0");
      EXPECT_EQ(m.endHint, endHint);
    };
  };
  const auto resized = [](const ManagerWindow& w) {
    // A size change regenerates the image from what the form holds now.
    RECT r{};
    GetWindowRect(w.Display(), &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    SetWindowPos(w.Display(), nullptr, 0, 0, width - 2, height, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(w.Display(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    InvalidateRect(w.Display(), nullptr, FALSE);
    UpdateWindow(w.Display());
  };
  OpenAndRun({
      [](const ManagerWindow& w) { w.ClickRow(0); },
      [&](const ManagerWindow& w) {
        test::DropMarker(test::FindMarkers(w.Display()).end, MaxX(w) / 2);
        // Half the display is frame 1499.5, which rounds to even.
        endHint = L"SelectionEnd = 1500";
        EXPECT_EQ(test::FindMarkers(w.Display()).endHint, endHint);
        UpdateWindow(w.Display());
        before = test::ShownPixels(w.Display());
      },
      [](const ManagerWindow& w) { w.ClickRow(1); },
      unchanged("no fmt chunk"),
      [](const ManagerWindow& w) { w.ClickRow(2); },
      unchanged("one frame"),
      // The one frame is in the buffer but the world is the first message's: nothing to draw.
      resized,
      [&](const ManagerWindow& w) {
        const zoomdisp::RasterCanvas blank = Expected(w, {"none", 32, 1}, kFrames);
        const test::Difference d =
            test::Compare(w.Display(), blank, test::ShownPixels(w.Display()), 0, MaxX(w) / 2 + 1);
        EXPECT_EQ(d.count, 0) << "no trace from a buffer shorter than the window" << d.first;
      },
      // Failing after its data, the message is shown all the same, from frame 0.
      [](const ManagerWindow& w) { w.ClickRow(3); },
      [&](const ManagerWindow& w) {
        const test::Difference d = Differences(w, Expected(w, second, kSecondFrames));
        EXPECT_EQ(d.count, 0) << d.first;
        const test::Markers m = test::FindMarkers(w.Display());
        EXPECT_EQ(m.startHint, L"SelectionStart = 0");
        EXPECT_EQ(m.endHint, L"SelectionEnd = 0");
      },
  });
}

TEST_F(ManagerView, DroppedMarkersSelectTheNearestFrameAndNameItInTheirHints) {
  // Worlds 185 and 187 frames wide: half the display is frame 92.5 in the first, 93.5 in the
  // second, and both round to even.
  Write(L"a.wav", test::SignalFile({"16-bit mono", 16, 1}, 186));
  Write(L"b.wav", test::SignalFile({"16-bit mono", 16, 1}, 188));
  using Hints = std::pair<std::wstring, std::wstring>;
  const auto hints = [](const ManagerWindow& w) {
    const test::Markers m = test::FindMarkers(w.Display());
    return Hints{m.startHint, m.endHint};
  };
  const auto left = [](HWND marker) { return test::MarkerPlace(marker).left; };
  const auto drop = [](const ManagerWindow& w, bool start, int x) {
    const test::Markers m = test::FindMarkers(w.Display());
    test::DropMarker(start ? m.start : m.end, x);
  };
  OpenAndRun({
      [](const ManagerWindow& w) { w.ClickRow(0); },
      [&](const ManagerWindow& w) {
        const int maxX = MaxX(w);
        ASSERT_EQ(maxX % 2, 0) << "half the display falls on an exact world position";
        EXPECT_EQ(hints(w), (Hints{L"SelectionStart = 0", L"SelectionEnd = 0"}));
        drop(w, false, maxX / 2);
        EXPECT_EQ(hints(w), (Hints{L"SelectionStart = 0", L"SelectionEnd = 92"}));
        // Beyond the end marker: the old end becomes the start, and both markers move to match.
        drop(w, true, maxX);
        EXPECT_EQ(hints(w), (Hints{L"SelectionStart = 92", L"SelectionEnd = 185"}));
        const test::Markers m = test::FindMarkers(w.Display());
        EXPECT_EQ(left(m.start), int(std::nearbyint(92.0 * maxX / 185)) - 4) << "on frame 92";
        EXPECT_EQ(left(m.end), maxX - 4) << "on frame 185";
        drop(w, true, 0);
        EXPECT_EQ(hints(w), (Hints{L"SelectionStart = 0", L"SelectionEnd = 185"}));
        // Left above frame 0 for the next read, which must bring it back.
        drop(w, true, maxX / 4);
        EXPECT_NE(hints(w).first, L"SelectionStart = 0");
      },
      [](const ManagerWindow& w) { w.ClickRow(1); },
      [&](const ManagerWindow& w) {
        EXPECT_EQ(hints(w), (Hints{L"SelectionStart = 0", L"SelectionEnd = 0"})) << "a read starts at frame 0";
        drop(w, false, MaxX(w) / 2);
        EXPECT_EQ(hints(w), (Hints{L"SelectionStart = 0", L"SelectionEnd = 94"}));
      },
  });
}

TEST_F(ManagerView, AMailboxNamedRelativeToTheCurrentDirectoryIsReadAndDeletedInThere) {
  const PcmFormat format{"16-bit mono", 16, 1};
  Write(L"a.wav", test::SignalFile(format, kFrames));
  Make(L"~b.wav", 200);
  const std::wstring parent = mailbox_.substr(0, mailbox_.find_last_of(L'\\'));
  ASSERT_TRUE(SetCurrentDirectoryW(parent.c_str()));
  std::wstring header;
  OpenOn(L"Почта", [&](const ManagerWindow& w) {
    header = test::WindowText(w.Header());
    ASSERT_EQ(w.Rows().size(), 2u);
    w.ClickRow(1);  // a.wav, after the listened b.wav
    UpdateWindow(w.Display());
    const test::Difference d = Differences(w, Expected(w, format, kFrames));
    EXPECT_EQ(d.count, 0) << "drawn" << d.first;
    test::Click(w.DeleteListened());
    EXPECT_TRUE(w.Rows().empty());
    test::Click(w.Exit());
  });
  EXPECT_EQ(header, L"Почта (Почта)") << "the header names the directory as the settings do";
  EXPECT_TRUE(Files().empty()) << "both listened messages deleted";
}

}  // namespace

namespace {

TEST_F(ManagerView, ReadingAndDrawingMessagesLeavesNoGdiObjects) {
  Write(L"a.wav", test::SignalFile({"16-bit stereo", 16, 2}, kFrames));
  Write(L"b.wav", test::SignalFile({"8-bit mono", 8, 1}, kFrames));
  const auto use = [&] {
    OpenAndRun({
        [](const ManagerWindow& w) { w.ClickRow(0); },
        [](const ManagerWindow& w) { test::DropMarker(test::FindMarkers(w.Display()).end, 50); },
        [](const ManagerWindow& w) { w.ClickRow(1); },
        [](const ManagerWindow& w) { UpdateWindow(w.Display()); },
    });
  };
  EXPECT_EQ(test::GdiObjectsLeftBy(use), 0);
}

}  // namespace

namespace {

using test::AllocationLimit;

TEST_F(ManagerView, AMessageTooLongToHoldShowsNoOtherPictureAndSaysSo) {
  using namespace audio::testing;
  constexpr uint32_t kRate = 8000, kSeconds = 300;  // 4.8 MB of 16-bit samples, above the limit
  Write(L"a.wav", test::SignalFile({"16-bit stereo", 16, 2}, kFrames, 44100));
  Write(L"b.wav", Riff({Chunk("fmt ", Pcm(1, kRate, 16)), Chunk("data", Samples(2 * kRate * kSeconds))}));
  const uint32_t imaBlocks = kRate * kSeconds / 505 + 1, gsmBlocks = kRate * kSeconds / 320;
  Write(L"c.wav", Riff({Chunk("fmt ", BlockFmt(0x11, 1, 256, 4, 505)),
                        Chunk("data", CodedBlocks(0x11, 1, 256, imaBlocks))}));
  Write(L"d.wav", Riff({Chunk("fmt ", BlockFmt(0x31, 1, 65, 0, 320)),
                        Chunk("data", CodedBlocks(0x31, 1, 65, gsmBlocks))}));
  test::MessageBoxes boxes(plugin_.Module(), 50);
  const AllocationLimit limit(plugin_.Module(), 4 << 20);
  ASSERT_TRUE(boxes.Applied() && limit.Applied());
  const auto drawn = [](const ManagerWindow& w) {
    const zoomdisp::RasterCanvas shown = test::ShownPixels(w.Display());
    // The strip and the markers alone light about one column's worth.
    ASSERT_GT(LitPixels(shown), 3 * shown.Width()) << "the short message draws a trace";
  };
  const auto centreLineOnly = [](int row) {
    return [row](const ManagerWindow& w) {
      SCOPED_TRACE(row);
      UpdateWindow(w.Display());
    const test::Difference d = Differences(w, Expected(w, {"none", 32, 1}, kFrames));
      EXPECT_EQ(d.count, 0) << "nothing of the message before" << d.first;
    };
  };
  std::vector<test::MailboxTest::Step> steps;
  for (int row : {2, 3, 1}) {
    steps.push_back([](const ManagerWindow& w) { w.ClickRow(0); });
    steps.push_back(drawn);
    steps.push_back([row](const ManagerWindow& w) { w.ClickRow(row); });
    steps.push_back(centreLineOnly(row));
  }
  // It plays, and the progress counts this message's 8 frames a millisecond in its own world,
  // beyond the last frame of the message before.
  steps.push_back([](const ManagerWindow& w) {
    test::Click(w.At(L"Button", 184, 168));
    test::PumpMessages(1500);
    const std::wstring rate = test::WindowText(w.At(L"Static", 344, 176));
    const std::wstring end = test::FindMarkers(w.Display()).endHint.substr(15);
    test::Click(w.At(L"Button", 208, 168));
    EXPECT_EQ(rate, L"8000");
    EXPECT_GT(std::stoi(end), kFrames);
    EXPECT_EQ(std::stoi(end) % 8, 0);
  });
  OpenAndRun(steps);
  std::vector<std::wstring> expected;
  for (const wchar_t* name : {L"~c.wav", L"~d.wav", L"~b.wav"})
    expected.push_back(std::wstring(L"Сообщение «") + name + L"» слишком длинное для показа.");
  EXPECT_EQ(boxes.Texts(), expected);
  for (const auto& box : boxes.Boxes()) EXPECT_EQ(box.type & MB_ICONMASK, UINT(MB_ICONWARNING));
}

}  // namespace
