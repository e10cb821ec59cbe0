// The reader and the row's hint walk a file's chunks through one piece of code: for every layout
// they agree on the frame count, the format and whether the file is refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "audio/memory_source.h"
#include "manager/core/message_header.h"
#include "tests/native/audio/wav_fixture.h"

namespace manager::testing {
namespace {

using namespace audio::testing;

// Each layout goes through two paths: ReadWav into a sink, and ReadMessageHeader over the same
// bytes. An accepted file must give the same count on both; a refused one must give the reader's
// exact error text and no header.
TEST(ChunkLayouts, TheReaderAndTheHintAgree) {
  // A mono block of 256 bytes holds 505 frames: one in its 4-byte header, then two in each of the
  // other 252 bytes.
  const Bytes fmt = BlockFmt(0x11, 1, 256, 4, 505);
  const Bytes data = Chunk("data", CodedBlocks(0x11, 1, 256, 20));  // 20 blocks of 505 frames
  // 8000 is below the 10100 frames the blocks hold, so the count shows whether the fact chunk was
  // used.
  const Bytes fact = Chunk("fact", U32Payload(8000));
  const Bytes list = Chunk("LIST", Samples(33));  // odd: a pad byte follows
  Bytes longFmt = fmt;
  // The added bytes are zeros and the front stays as it was, so the length alone makes this format
  // refused.
  longFmt.resize(52);
  // The 3-byte fact starts with 0x40, 0x1F, the low bytes of 8000: taking it for a count would
  // show 8000 instead of 10100.
  const struct {
    const char* layout;
    Bytes file;
    std::optional<int32_t> frames;  // none: refused
    std::string error;
  } cases[] = {
      {"fmt, data", Riff({Chunk("fmt ", fmt), data}), 10100, ""},
      {"fmt, fact, data", Riff({Chunk("fmt ", fmt), fact, data}), 8000, ""},
      {"fact before fmt", Riff({fact, Chunk("fmt ", fmt), data}), 8000, ""},
      {"fact after data comes too late", Riff({Chunk("fmt ", fmt), data, fact}), 10100, ""},
      {"two fact chunks: the first", Riff({Chunk("fmt ", fmt), fact, Chunk("fact", U32Payload(6000)), data}), 8000, ""},
      {"a fact of 3 bytes holds no count", Riff({Chunk("fmt ", fmt), Chunk("fact", {0x40, 0x1F, 0}), data}), 10100, ""},
      {"odd LIST chunks around every chunk", Riff({list, Chunk("fmt ", fmt), list, fact, list, data, list}), 8000, ""},
      {"two data chunks: the last", Riff({Chunk("fmt ", fmt), data, Chunk("data", CodedBlocks(0x11, 1, 256, 10))}),
       5050, ""},
      {"a second fmt is ignored", Riff({Chunk("fmt ", fmt), Chunk("fmt ", Pcm(2, 44100, 16)), data}), 10100, ""},
      {"fmt of 52 bytes", Riff({Chunk("fmt ", longFmt), data}), std::nullopt,
       "m.wav: ADPCM, unexpected number of coefficients"},
      {"data before fmt", Riff({data, Chunk("fmt ", fmt)}), std::nullopt, "m.wav: No 'fmt ' chunk"},
      {"a chunk beyond the RIFF chunk", Riff({Chunk("fmt ", fmt), data, list}, 4 + 8 + 20 + data.size() + 10),
       std::nullopt, "m.wav: Chunk size mismatch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    MemoryFiles files;
    files.Files["m.wav"] = c.file;
    FormSink sink;
    std::string error;
    try {
      audio::ReadWav("m.wav", files, sink);
    } catch (const std::exception& e) {
      error = e.what();
    }
    audio::MemorySource source(c.file);
    const std::optional<audio::DataChunk> header = ReadMessageHeader(source);
    if (c.frames) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(sink.Frames, *c.frames);
      // The lines below dereference the header, so a missing one has to end the test here.
      ASSERT_TRUE(header);
      EXPECT_EQ(FrameCount(*header), *c.frames);
      EXPECT_EQ(header->Format.FormatTag(), 0x11);
      EXPECT_EQ(sink.Channels, 1);
    } else {
      EXPECT_EQ(error, c.error);
      EXPECT_FALSE(header);
      EXPECT_EQ(DetailsOf(source), L"формат не распознан");
    }
  }
}

}  // namespace
}  // namespace manager::testing
