// A coding none of ours reads, decoded by the decoders the platform side gives (as the manager gives
// the system's codecs): counted by decoding, read in order and from any frame, ended where the
// decoder fails, and drawn by the reader as its decoded samples.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/message_frames.h"
#include "tests/native/audio/wav_fixture.h"

namespace audio::testing {
namespace {

constexpr uint16_t kTag = 0x55;

// A stand-in codec: two frames of each byte (its value, then its negation) but, as codecs with a
// delay do, the last byte it was given held back until the next bytes or the end; it fails at the
// byte `failAt`.
class Doubling final : public StreamDecoder {
 public:
  explicit Doubling(size_t failAt) : failAt_(failAt) {}
  uint32_t Channels() const override { return 1; }
  std::wstring Name() const override { return L"Doubling"; }
  size_t FeedBytes() const override { return 7; }
  void Restart() override {
    held_.clear();
    fed_ = 0;
  }
  bool Decode(std::span<const uint8_t> coded, bool last, std::vector<int16_t>& out) override {
    held_.insert(held_.end(), coded.begin(), coded.end());
    const size_t give = last ? held_.size() : held_.size() - std::min<size_t>(held_.size(), 1);
    for (size_t i = 0; i < give; ++i, ++fed_) {
      if (fed_ == failAt_) return false;
      out.push_back(held_[i]);
      out.push_back(static_cast<int16_t>(-held_[i]));
    }
    held_.erase(held_.begin(), held_.begin() + static_cast<ptrdiff_t>(give));
    return true;
  }

 private:
  size_t failAt_;
  std::vector<uint8_t> held_;
  size_t fed_ = 0;
};

struct Codecs final : OtherDecoders {
  size_t failAt = SIZE_MAX;
  std::unique_ptr<StreamDecoder> DecoderFor(const FormatRecord& format) const override {
    if (format.FormatTag() != kTag) return nullptr;
    return std::make_unique<Doubling>(failAt);
  }
};

Bytes Message(size_t bytes) {
  Bytes data(bytes);
  for (size_t i = 0; i < bytes; ++i) data[i] = static_cast<uint8_t>(i % 200);
  return Riff({Chunk("fmt ", Fmt(kTag, 1, 8000, 1000, 0)), Chunk("data", data)});
}

std::vector<int16_t> Expected(size_t bytes) {
  std::vector<int16_t> s;
  for (size_t i = 0; i < bytes; ++i) {
    s.push_back(static_cast<int16_t>(i % 200));
    s.push_back(static_cast<int16_t>(-int(i % 200)));
  }
  return s;
}

std::vector<int16_t> ReadFrom(MessageFrames& frames, uint64_t at, size_t piece) {
  frames.Seek(at);
  std::vector<int16_t> all, part(piece);
  while (const size_t n = frames.Read(part)) all.insert(all.end(), part.begin(), part.begin() + long(n));
  return all;
}

TEST(OtherDecoders, DecodeWhatNoneOfOursReadsInOrderAndFromAnyFrame) {
  const Bytes file = Message(100);
  const std::vector<int16_t> expected = Expected(100);
  const Codecs codecs;
  MessageFrames frames(std::make_unique<MemorySource>(file), "m.wav", &codecs);
  ASSERT_EQ(frames.Channels(), 1u);
  EXPECT_EQ(frames.SampleRate(), 8000u);
  EXPECT_EQ(frames.Frames(), expected.size());
  for (const uint64_t at : {uint64_t{0}, uint64_t{150}, uint64_t{3}, uint64_t{199}, uint64_t{0}}) {
    SCOPED_TRACE(at);
    for (const size_t piece : {size_t{5}, size_t{64}}) {
      EXPECT_EQ(ReadFrom(frames, at, piece), std::vector<int16_t>(expected.begin() + long(at), expected.end()));
    }
  }
  EXPECT_TRUE(ReadFrom(frames, 200, 5).empty());
}

TEST(OtherDecoders, ADecoderThatFailsEndsTheFramesThere) {
  const Bytes file = Message(100);
  Codecs codecs;
  codecs.failAt = 30;
  MessageFrames frames(std::make_unique<MemorySource>(file), "m.wav", &codecs);
  EXPECT_EQ(frames.Frames(), 60u);
  const std::vector<int16_t> expected = Expected(30);
  EXPECT_EQ(ReadFrom(frames, 0, 16), expected);
  EXPECT_EQ(ReadFrom(frames, 41, 16), std::vector<int16_t>(expected.begin() + 41, expected.end()));
}

struct CodecFiles final : MemoryFiles {
  Codecs codecs;
  const OtherDecoders* Others() const override { return &codecs; }
};

TEST(OtherDecoders, TheReaderDrawsTheirSamplesAndNothingForACodingNoneTakes) {
  CodecFiles files;
  files.Files["m.wav"] = Message(100);
  FormSink sink;
  ReadWav("m.wav", files, sink);
  EXPECT_EQ(sink.Frames, 200);
  EXPECT_EQ(sink.Buffer.Kind(), SampleKind::Decoded16);
  const auto* samples = reinterpret_cast<const int16_t*>(sink.Buffer.Data());
  EXPECT_EQ(std::vector<int16_t>(samples, samples + sink.Buffer.Size() / 2), Expected(100));

  files.Files["n.wav"] = Riff({Chunk("fmt ", Fmt(0x45, 1, 8000, 4000, 4)), Chunk("data", Samples(100))});
  try {
    ReadWav("n.wav", files, sink);
    ADD_FAILURE() << "no failure";
  } catch (const WavError& e) {
    EXPECT_STREQ(e.what(), "n.wav: 'fmt ' chunk exists, but unknown format");
  }
  EXPECT_EQ(sink.Buffer.Kind(), SampleKind::NotDrawn);
  EXPECT_TRUE(sink.Buffer.Empty());
}

}  // namespace
}  // namespace audio::testing
