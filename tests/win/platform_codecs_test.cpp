// The platform's audio codecs as the decoders of last resort, on Wine's real codec manager: the
// frames a message in a coding none of ours reads decodes to, against ffmpeg's decoding of it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/memory_source.h"
#include "audio/message_frames.h"
#include "manager/acm_decoder.h"
#include "tests/win/platform_coded.h"

namespace {

std::vector<int16_t> ReadAll(audio::FrameSource& frames) {
  std::vector<int16_t> all(frames.Frames() * frames.Channels());
  all.resize(frames.Read(all) * frames.Channels());
  return all;
}

int MostApart(const std::vector<int16_t>& a, const std::vector<int16_t>& b, size_t from = 0) {
  int most = 0;
  for (size_t i = from; i < std::min(a.size(), b.size()); ++i) most = std::max(most, std::abs(a[i] - b[i]));
  return most;
}

TEST(PlatformCodecs, DecodeWhatFfmpegDecodesToTheFrame) {
  const manager::AcmDecoders codecs;
  for (const test::PlatformCoded& c : test::PlatformCodedMessages()) {
    SCOPED_TRACE(c.name);
    const std::vector<int16_t> reference = test::ResourceSamples(std::wstring(c.resource) + L"_PCM");
    ASSERT_FALSE(reference.empty());
    const std::vector<uint8_t> file = test::ResourceBytes(c.resource);
    audio::MessageFrames frames(std::make_unique<audio::MemorySource>(file), "m.wav", &codecs);
    ASSERT_EQ(frames.Channels(), 1u);
    EXPECT_EQ(frames.SampleRate(), c.rate);
    EXPECT_EQ(frames.Frames(), reference.size());
    const std::vector<int16_t> decoded = ReadAll(frames);
    EXPECT_EQ(decoded.size(), reference.size());
    EXPECT_LE(MostApart(decoded, reference), 4);  // two MP3 decoders' rounding
    // Playing from a point before the last read decodes again from the start to the same frames.
    const size_t from = decoded.size() / 2;
    frames.Seek(from);
    std::vector<int16_t> rest(decoded.size() - from);
    ASSERT_EQ(frames.Read(rest), rest.size());
    EXPECT_TRUE(std::equal(rest.begin(), rest.end(), decoded.begin() + long(from)));
  }
}

TEST(PlatformCodecs, NoneDecodesG726UnderWine) {
  const std::vector<uint8_t> file = test::ResourceBytes(L"G726_8K");
  ASSERT_FALSE(file.empty());
  const manager::AcmDecoders codecs;
  audio::MessageFrames frames(std::make_unique<audio::MemorySource>(file), "m.wav", &codecs);
  EXPECT_EQ(frames.Channels(), 0u);
  EXPECT_EQ(frames.Frames(), 0u);
}

}  // namespace
