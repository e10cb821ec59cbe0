// A message's frames read in pieces, and from any frame on, are the samples the reader draws: read
// whole by the reader, then by the frame source in small reads and after seeks back and forth (over
// the saved states of GSM, whose frames carry state), for every coding and PCM width.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/message_frames.h"
#include "tests/native/audio/wav_fixture.h"

namespace audio::testing {
namespace {

// GSM's blocks are 320 frames long; its saved states lie this far apart.
constexpr uint64_t kCheckpointFrames = MessageFrames::kCheckpointBlocks * 320;
constexpr uint32_t kFrames = 50000;

// The reader's samples at 16 bits: decoded ones as they are, PCM bytes by their top 16 bits.
std::vector<int16_t> ReaderSamples(const Bytes& file, FormSink& sink) {
  MemoryFiles files;
  files.Files["m.wav"] = file;
  ReadWav("m.wav", files, sink);
  const uint8_t* p = sink.Buffer.Data();
  const int32_t bits = sink.Buffer.DrawnBits(sink.BitsPerSample);
  std::vector<int16_t> s(sink.Buffer.Size() / (bits / 8));
  for (size_t i = 0; i < s.size(); ++i) {
    if (bits == 8) s[i] = static_cast<int16_t>((p[i] - 128) << 8);
    if (bits == 16) s[i] = static_cast<int16_t>(p[2 * i] | p[2 * i + 1] << 8);
    if (bits == 24) s[i] = static_cast<int16_t>(p[3 * i + 1] | p[3 * i + 2] << 8);
  }
  return s;
}

std::vector<CodedWav> Messages() {
  std::vector<CodedWav> all = CodedWavs(kFrames);
  const auto pcm = [](uint16_t channels, uint16_t bits) {
    return Riff({Chunk("fmt ", Pcm(channels, 8000, bits)), Chunk("data", Samples(kFrames * channels * bits / 8))});
  };
  all.push_back({"PCM 8 bits mono", pcm(1, 8)});
  all.push_back({"PCM 16 bits stereo", pcm(2, 16)});
  all.push_back({"PCM 24 bits stereo", pcm(2, 24)});
  // A block whose step index is out of range ends the frames where the reader's drawing ends.
  Bytes ima = CodedBlocks(0x11, 1, 256, 30);
  ima[256 * 17 + 2] = 89;
  all.push_back({"IMA ADPCM, a block that cannot be decoded", Riff({Chunk("fmt ", BlockFmt(0x11, 1, 256, 4, 505)),
                                                                   Chunk("data", ima)})});
  all.push_back({"GSM 6.10 over two saved states", Riff({Chunk("fmt ", BlockFmt(0x31, 1, 65, 0, 320)),
                                                         Chunk("data", CodedBlocks(0x31, 1, 65, 2 * MessageFrames::kCheckpointBlocks + 5))})});
  all.push_back({"GSM 6.10 cut inside its last block by the fact count",
                 Riff({Chunk("fmt ", BlockFmt(0x31, 1, 65, 0, 320)), Chunk("fact", U32Payload(kCheckpointFrames + 250)),
                       Chunk("data", CodedBlocks(0x31, 1, 65, MessageFrames::kCheckpointBlocks + 6))})});
  return all;
}

// Every read of `frames` frames from the source's current frame; what came back.
std::vector<int16_t> ReadAll(MessageFrames& source, size_t piece) {
  std::vector<int16_t> all, part(piece * source.Channels());
  while (const size_t n = source.Read(part)) all.insert(all.end(), part.begin(), part.begin() + n * source.Channels());
  return all;
}

TEST(MessageFrames, GivesTheReadersSamplesInPiecesAndFromAnyFrame) {
  for (const CodedWav& m : Messages()) {
    SCOPED_TRACE(m.name);
    FormSink sink;
    const std::vector<int16_t> whole = ReaderSamples(m.file, sink);
    const auto channels = static_cast<size_t>(sink.Channels);
    ASSERT_GT(whole.size(), 0u);

    MessageFrames source(std::make_unique<MemorySource>(m.file));
    EXPECT_EQ(source.Channels(), channels);
    EXPECT_EQ(source.SampleRate(), 8000u);
    EXPECT_EQ(ReadAll(source, 77), whole);
    EXPECT_EQ(source.Frames(), static_cast<uint64_t>(sink.Frames));

    const uint64_t frames = whole.size() / channels;
    const auto expectSeeks = [&](MessageFrames& from, std::initializer_list<uint64_t> seeks) {
      for (const uint64_t at : seeks) {
        SCOPED_TRACE(at);
        const uint64_t start = std::min(at, frames);
        from.Seek(at);
        std::vector<int16_t> got(1000 * channels);
        got.resize(from.Read(got) * channels);
        const auto first = whole.begin() + static_cast<ptrdiff_t>(start * channels);
        EXPECT_EQ(got, std::vector<int16_t>(first, first + static_cast<ptrdiff_t>(std::min<uint64_t>(1000, frames - start) * channels)));
      }
    };
    expectSeeks(source, {frames - 1, uint64_t{0}, frames / 2, kCheckpointFrames, kCheckpointFrames - 1, uint64_t{100},
                         frames - 300, 2 * kCheckpointFrames + 7, uint64_t{1}});
    // Before the message was read whole: a saved state passed twice, then one not saved yet.
    MessageFrames fresh(std::make_unique<MemorySource>(m.file));
    expectSeeks(fresh, {kCheckpointFrames + 10, kCheckpointFrames - 10, 2 * kCheckpointFrames + 7});
    source.Seek(frames + 5);
    std::vector<int16_t> past(16 * channels);
    EXPECT_EQ(source.Read(past), 0u);
  }
}

TEST(MessageFrames, AMessageThatIsNotDrawnHasNoFrames) {
  for (const Bytes& file : {Riff({Chunk("fmt ", Pcm(1, 8000, 12)), Chunk("data", Samples(100))}),
                            Riff({Chunk("fmt ", Fmt(1, 0, 8000, 16000, 16)), Chunk("data", Samples(100))}),
                            Riff({Chunk("fmt ", Pcm(1, 8000, 16))})}) {
    MessageFrames source(std::make_unique<MemorySource>(file));
    std::vector<int16_t> out(10);
    EXPECT_EQ(source.Frames(), 0u);
    EXPECT_EQ(source.Read(out), 0u);
  }
}

// PCM frames are read packed, as the view draws them, however many bytes the header's rates give a
// frame; a header whose rates give more counts fewer frames. Nothing after the data chunk is read.
TEST(MessageFrames, PcmFramesArePackedWhateverTheRatesSay) {
  const Bytes data = Samples(4000);
  const struct {
    const char* name;
    uint32_t bytesPerSecond;
    uint64_t frames;
  } cases[] = {
      {"the rates' 4 bytes a frame", 32000, 1000},
      {"the rates' 2 bytes a frame", 16000, 1000},
      {"the rates' 8 bytes a frame", 64000, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = Riff({Chunk("fmt ", Fmt(1, 2, 8000, c.bytesPerSecond, 16)), Chunk("data", data), Chunk("LIST", Samples(64))});
    MessageFrames source(std::make_unique<MemorySource>(file));
    EXPECT_EQ(source.Frames(), c.frames);
    std::vector<int16_t> got(2 * 2000);
    got.resize(source.Read(got) * 2);
    std::vector<int16_t> packed(2 * c.frames);
    for (size_t i = 0; i < packed.size(); ++i) packed[i] = static_cast<int16_t>(data[2 * i] | data[2 * i + 1] << 8);
    EXPECT_EQ(got, packed);
  }
}

// The reader's reads of a coded message: never the whole chunk at once.
struct CountingSource : MemorySource {
  CountingSource(const Bytes& bytes, size_t& largest) : MemorySource(bytes), Largest(largest) {}
  size_t ReadAt(uint64_t position, void* dst, size_t bytes) override {
    Largest = std::max(Largest, bytes);
    return MemorySource::ReadAt(position, dst, bytes);
  }
  size_t& Largest;
};

TEST(MessageFrames, TheReaderDecodesACodedChunkInPieces) {
  const uint32_t frames = 3 * MessageFrames::kPieceBytes;
  const Bytes file = Riff({Chunk("fmt ", Fmt(7, 1, 8000, 8000, 8, 18)), Chunk("data", CodedBlocks(7, 1, 1, frames))});
  struct OneFile : WavFiles {
    const Bytes& File;
    mutable size_t Largest = 0;
    explicit OneFile(const Bytes& file) : File(file) {}
    bool Exists(const std::string&) const override { return true; }
    std::unique_ptr<ByteSource> Open(const std::string&) const override {
      return std::make_unique<CountingSource>(File, Largest);
    }
  } files(file);
  FormSink sink;
  ReadWav("m.wav", files, sink);
  EXPECT_EQ(sink.Frames, static_cast<int32_t>(frames));
  EXPECT_EQ(sink.Buffer.Size(), size_t{frames} * 2);
  EXPECT_LE(files.Largest, MessageFrames::kPieceBytes);
}

}  // namespace
}  // namespace audio::testing
