// Messages that only the platform's codecs decode, through the shipped DLL on Wine's codec manager:
// drawn as the 16-bit message of their decoded samples, heard for as long as their sound lasts; one
// that nothing decodes (G.726 under Wine) shows no picture, not even the last message's, and Play
// says so; a codec that fails in the middle of a message ends it there, like a damaged file.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>
#include <msacm.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/memory_source.h"
#include "audio/message_frames.h"
#include "manager/acm_decoder.h"
#include "tests/native/audio/wav_fixture.h"
#include "tests/win/fault_watch.h"
#include "tests/win/iat_patch.h"
#include "tests/win/mailbox_fixture.h"
#include "tests/win/manager_view_fixture.h"
#include "tests/win/message_boxes.h"
#include "tests/win/platform_coded.h"
#include "tests/win/registry_fixture.h"
#include "tests/win/sound_sink.h"

namespace {

using test::Click;
using test::ManagerWindow;
using Samples = std::vector<int16_t>;

constexpr wchar_t kNoPlayBox[] = L"Не выбран файл или не открывается MCI";

// What our reader decodes of a file in this process, on the same codec manager.
Samples Decoded(const std::vector<uint8_t>& file) {
  const manager::AcmDecoders codecs;
  audio::MessageFrames frames(std::make_unique<audio::MemorySource>(file), "m.wav", &codecs);
  Samples all(frames.Frames() * frames.Channels());
  all.resize(frames.Read(all) * frames.Channels());
  return all;
}

std::vector<uint8_t> Twin(const Samples& samples, uint32_t rate) {
  using namespace audio::testing;
  Bytes data;
  for (const int16_t s : samples) PutU16(data, static_cast<uint16_t>(s));
  return Riff({Chunk("fmt ", Pcm(1, rate, 16)), Chunk("data", data)});
}

// Seconds from the first to the last sample louder than `above`; none when nothing is.
std::optional<double> SoundSeconds(const Samples& s, uint32_t rate, int above) {
  const auto loud = [&](int16_t v) { return std::abs(int{v}) > above; };
  const auto first = std::find_if(s.begin(), s.end(), loud);
  if (first == s.end()) return std::nullopt;
  const auto last = std::find_if(s.rbegin(), s.rend(), loud);
  return double(s.rend() - last - (first - s.begin())) / rate;
}

// The pixels that are not black (the centre line is black too), outside the display's markers.
test::Difference NotBlack(HWND display, const zoomdisp::RasterCanvas& shown) {
  return test::Compare(display, zoomdisp::RasterCanvas(shown.Width(), shown.Height(), 0), shown, 0, 1);
}

class ManagerPlatformCodecs : public test::MailboxTest {
 protected:
  void SetUp() override {
    test::MailboxTest::SetUp();
    ASSERT_TRUE(sink_.Problem().empty()) << sink_.Problem();
    ASSERT_TRUE(boxes_.Applied());
  }

  // Selects `coded` and then `twin`: the display must show the same pixels for both.
  static void DrawnAsTwin(std::vector<Step>& steps, int coded, int twin, zoomdisp::RasterCanvas& shown) {
    steps.push_back([coded](const ManagerWindow& w) { w.ClickRow(coded); });
    steps.push_back([&shown](const ManagerWindow& w) { shown = test::ShownPixels(w.Display()); });
    steps.push_back([twin](const ManagerWindow& w) { w.ClickRow(twin); });
    steps.push_back([&shown](const ManagerWindow& w) {
      const zoomdisp::RasterCanvas expected = test::ShownPixels(w.Display());
      ASSERT_GT(NotBlack(w.Display(), expected).count, 0) << "the twin draws a trace";
      const test::Difference d = test::Compare(w.Display(), expected, shown, 0, 1);
      EXPECT_EQ(d.count, 0) << d.first;
    });
  }

  // Plays row `row` and gives what the sink heard over `ms`.
  Samples Heard(const ManagerWindow& w, int row, DWORD ms) {
    w.ClickRow(row);
    sink_.Mark();
    Click(w.Play());
    Samples heard = sink_.Samples(0, ms);
    Click(w.Stop());
    return heard;
  }

  test::SoundSink sink_;
  test::MessageBoxes boxes_{plugin_.Module()};
};

TEST_F(ManagerPlatformCodecs, AreDrawnAsTheirDecodedSamplesAndHeardWhole) {
  const std::vector<test::PlatformCoded> coded = test::PlatformCodedMessages();
  std::vector<Samples> decoded;
  for (size_t i = 0; i < coded.size(); ++i) {
    const std::vector<uint8_t> file = test::ResourceBytes(coded[i].resource);
    decoded.push_back(Decoded(file));
    ASSERT_FALSE(decoded.back().empty()) << coded[i].name;
    Write(L"a" + std::to_wstring(i) + L".wav", file);
    Write(L"b" + std::to_wstring(i) + L".wav", Twin(decoded.back(), coded[i].rate));
  }
  std::vector<zoomdisp::RasterCanvas> shown(coded.size(), zoomdisp::RasterCanvas(1, 1, 0));
  std::vector<Step> steps;
  for (size_t i = 0; i < coded.size(); ++i) {
    DrawnAsTwin(steps, int(i), int(coded.size() + i), shown[i]);
    steps.push_back([&, i](const ManagerWindow& w) {
      SCOPED_TRACE(coded[i].name);
      const double seconds = double(decoded[i].size()) / coded[i].rate;
      const Samples heard = Heard(w, int(i), static_cast<DWORD>(seconds * 1000) + 1500);
      const std::optional<double> sound = SoundSeconds(heard, test::SoundSink::kRate, 2000);
      const std::optional<double> message = SoundSeconds(decoded[i], coded[i].rate, 2000);
      ASSERT_TRUE(sound) << "nothing heard";
      ASSERT_TRUE(message);
      EXPECT_NEAR(*sound, *message, 0.1);
    });
  }
  OpenAndRun(steps);
  EXPECT_TRUE(boxes_.Texts().empty());
}

// What is heard goes through the same frames: at twice the speed the message lasts half as long,
// and played from the middle of the waveform, what follows that point.
TEST_F(ManagerPlatformCodecs, PlayFasterAndFromAPointAsOtherMessagesDo) {
  const test::PlatformCoded c = test::PlatformCodedMessages().front();
  const std::vector<uint8_t> file = test::ResourceBytes(c.resource);
  const Samples decoded = Decoded(file);
  Write(L"a.wav", file);
  test::SettingsKey::Remove();
  test::SettingsKey::PutDword("play_speed", 200);
  const std::optional<double> message = SoundSeconds(decoded, c.rate, 2000);
  ASSERT_TRUE(message);
  const double seconds = double(decoded.size()) / c.rate;
  OpenAndRun({
      [&](const ManagerWindow& w) {
        const std::optional<double> sound =
            SoundSeconds(Heard(w, 0, static_cast<DWORD>(seconds * 500) + 1500), test::SoundSink::kRate, 2000);
        ASSERT_TRUE(sound) << "nothing heard";
        EXPECT_NEAR(*sound, *message / 2, 0.1);
      },
      [&](const ManagerWindow& w) {
        RECT client{};
        GetClientRect(w.Display(), &client);
        const size_t from = decoded.size() / 2;
        sink_.Mark();
        test::DoubleClickAt(w.Display(), client.right / 2);
        const Samples heard = sink_.Samples(0, static_cast<DWORD>(seconds * 250) + 1500);
        Click(w.Stop());
        const std::optional<double> sound = SoundSeconds(heard, test::SoundSink::kRate, 2000);
        const std::optional<double> rest =
            SoundSeconds(Samples(decoded.begin() + long(from), decoded.end()), c.rate, 2000);
        ASSERT_TRUE(sound && rest) << "nothing heard";
        EXPECT_NEAR(*sound, *rest / 2, 0.15);
      },
  });
  test::SettingsKey::Remove();
  EXPECT_TRUE(boxes_.Texts().empty());
}

// The client row where the display draws world y = 0, the centre line of every width but 8 bits,
// by the world's height as the display gives it to its vertical scroll bar (bar units are minus
// world y).
int CentreLineRow(HWND display) {
  SCROLLINFO bar{};
  bar.cbSize = sizeof bar;
  bar.fMask = SIF_RANGE;
  GetScrollInfo(display, SB_VERT, &bar);
  RECT client{};
  GetClientRect(display, &client);
  return int((0.0 - bar.nMin) * client.bottom / (double(bar.nMax) - bar.nMin + 1));
}

TEST_F(ManagerPlatformCodecs, NothingDecodesG726AndNoEarlierPictureStays) {
  // After an 8-bit message (a world of 0..255) y = 0 would lie on the bottom edge.
  const test::PcmFormat before[] = {{"16-bit mono", 16, 1}, {"8-bit mono", 8, 1}};
  Write(L"a.wav", test::SignalFile(before[0], 3000));
  Write(L"b.wav", test::SignalFile(before[1], 3000));
  Write(L"c.wav", test::ResourceBytes(L"G726_8K"));
  std::vector<Step> steps;
  for (int row = 0; row < 2; ++row) {
    steps.push_back([row](const ManagerWindow& w) { w.ClickRow(row); });
    steps.push_back([&, row](const ManagerWindow& w) {
      SCOPED_TRACE(before[row].name);
      ASSERT_GT(NotBlack(w.Display(), test::ShownPixels(w.Display())).count, 0) << "the message before is drawn";
    });
    steps.push_back([](const ManagerWindow& w) { w.ClickRow(2); });
    steps.push_back([&, row](const ManagerWindow& w) {
      SCOPED_TRACE(before[row].name);
      // The centre line only, black on black, and mid-height.
      InvalidateRect(w.Display(), nullptr, FALSE);
      UpdateWindow(w.Display());
      const test::Difference d = NotBlack(w.Display(), test::ShownPixels(w.Display()));
      EXPECT_EQ(d.count, 0) << d.first;
      RECT client{};
      GetClientRect(w.Display(), &client);
      EXPECT_NEAR(CentreLineRow(w.Display()), client.bottom / 2, 1);
    });
  }
  steps.push_back([this](const ManagerWindow& w) {
    Click(w.Play());
    EXPECT_EQ(boxes_.Texts(), std::vector<std::wstring>{kNoPlayBox});
  });
  OpenAndRun(steps);
}

// A stand-in for the codecs' conversion that converts the first call of each stream and fails
// every later one.
struct FailingCodec {
  static MMRESULT WINAPI Convert(HACMSTREAM stream, LPACMSTREAMHEADER header, DWORD flags) {
    calls = flags & ACM_STREAMCONVERTF_START ? 1 : calls + 1;
    if (calls > 1) return MMSYSERR_ERROR;
    return original(stream, header, flags);
  }
  static inline int calls = 0;
  static inline decltype(&acmStreamConvert) original = nullptr;
};

TEST_F(ManagerPlatformCodecs, ACodecFailingInTheMiddleEndsTheMessageThere) {
  const test::PlatformCoded c = test::PlatformCodedMessages().front();
  const std::vector<uint8_t> file = test::ResourceBytes(c.resource);
  const size_t whole = Decoded(file).size();
  Samples cut;
  {
    const test::ImportPatch own(GetModuleHandleW(nullptr), "msacm32.dll", "acmStreamConvert",
                                reinterpret_cast<const void*>(&FailingCodec::Convert));
    ASSERT_TRUE(own.Applied());
    FailingCodec::original = own.Original<decltype(&acmStreamConvert)>();
    cut = Decoded(file);
  }
  ASSERT_GT(cut.size(), whole / 10);
  ASSERT_LT(cut.size(), whole * 9 / 10) << "the codec fails in the middle";
  Write(L"a.wav", file);
  Write(L"b.wav", Twin(cut, c.rate));
  const test::ImportPatch dll(plugin_.Module(), "msacm32.dll", "acmStreamConvert",
                              reinterpret_cast<const void*>(&FailingCodec::Convert));
  ASSERT_TRUE(dll.Applied());
  const test::FaultWatch watch(plugin_.Module());
  zoomdisp::RasterCanvas shown(1, 1, 0);
  std::vector<Step> steps;
  DrawnAsTwin(steps, 0, 1, shown);
  steps.push_back([&](const ManagerWindow& w) {
    const double seconds = double(cut.size()) / c.rate;
    const Samples heard = Heard(w, 0, static_cast<DWORD>(seconds * 1000) + 1500);
    const std::optional<double> sound = SoundSeconds(heard, test::SoundSink::kRate, 2000);
    const std::optional<double> message = SoundSeconds(cut, c.rate, 2000);
    ASSERT_TRUE(sound && message);
    EXPECT_NEAR(*sound, *message, 0.1);
  });
  OpenAndRun(steps);
  EXPECT_EQ(watch.Faults(), 0);
  EXPECT_TRUE(boxes_.Texts().empty());
}

}  // namespace
