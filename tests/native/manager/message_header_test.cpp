// A row's details: what the header of a message file says of its length and format, read from the
// chunks before its samples only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/memory_source.h"
#include "manager/core/message_header.h"
#include "tests/native/audio/wav_fixture.h"

namespace manager::testing {
namespace {

using namespace audio::testing;

// Builds a fresh source for each file, so no case depends on what an earlier one read.
std::wstring Details(const Bytes& file) {
  audio::MemorySource source(file);
  return DetailsOf(source);
}

// A source that remembers the furthest byte read.
struct WatchedSource : audio::MemorySource {
  using audio::MemorySource::MemorySource;
  // The offset just past the last byte delivered, so it compares directly with a size or a chunk's
  // start.
  uint64_t furthest = 0;
  size_t ReadAt(uint64_t position, void* dst, size_t bytes) override {
    const size_t n = audio::MemorySource::ReadAt(position, dst, bytes);
    // Counts the bytes delivered, not those asked for: a request running past the end of the file
    // adds just what was there, and an empty read leaves the mark alone.
    if (n) furthest = std::max<uint64_t>(furthest, position + n);
    return n;
  }
};

// Durations are cut to whole seconds, not rounded: 63999 bytes at 8000 a second are 7.999 s and
// show as 0:07. Hours appear once they are needed, as in 1:00:00 for 3600 seconds.
TEST(MessageDetails, EachFormatGivesItsDurationRateNameAndChannels) {
  struct Case {
    const char* what;
    Bytes file;
    std::wstring details;
  };
  // Compressed formats get their length from frames, not from bytes: 32 IMA blocks of 505 give
  // 16160 frames, or 2.02 s at 8000 Hz, and 75 GSM blocks of 320 give 24000, or 3 s. Where the
  // data chunk claims more than the file holds, the 16000 bytes present count, which gives 0:02.
  const Case cases[] = {
      {"8-bit mono, 7.9 s", Riff({Chunk("fmt ", Pcm(1, 8000, 8)), Chunk("data", Samples(63999))}),
       L"0:07, 8000 Гц, PCM 8 бит, моно"},
      {"16-bit stereo, 2 s", Riff({Chunk("fmt ", Pcm(2, 11025, 16)), Chunk("data", Samples(11025 * 4 * 2))}),
       L"0:02, 11025 Гц, PCM 16 бит, стерео"},
      {"24-bit, four channels", Riff({Chunk("fmt ", Pcm(4, 8000, 24)), Chunk("data", Samples(8000 * 12 * 61))}),
       L"1:01, 8000 Гц, PCM 24 бит, 4 кан."},
      {"32-bit PCM", Riff({Chunk("fmt ", Pcm(1, 8000, 32)), Chunk("data", Samples(8000 * 4 * 3))}),
       L"0:03, 8000 Гц, PCM 32 бит, моно"},
      {"float", Riff({Chunk("fmt ", Fmt(3, 1, 8000, 32000, 32)), Chunk("fact", U32Payload(16000)),
                      Chunk("data", Samples(64000))}),
       L"0:02, 8000 Гц, float 32 бит, моно"},
      {"extensible PCM", Riff({Chunk("fmt ", Extensible(1, 2, 8000, 16)), Chunk("data", Samples(32000 * 5))}),
       L"0:05, 8000 Гц, PCM 16 бит, стерео"},
      {"extensible float", Riff({Chunk("fmt ", Extensible(3, 1, 8000, 32)), Chunk("data", Samples(32000))}),
       L"0:01, 8000 Гц, float 32 бит, моно"},
      {"A-law", Riff({Chunk("fmt ", Fmt(6, 1, 8000, 8000, 8)), Chunk("fact", U32Payload(24000)),
                      Chunk("data", Samples(24000))}),
       L"0:03, 8000 Гц, G.711 A-law, моно"},
      {"mu-law", Riff({Chunk("fmt ", Fmt(7, 1, 8000, 8000, 8)), Chunk("data", Samples(8000 * 3600))}),
       L"1:00:00, 8000 Гц, G.711 mu-law, моно"},
      // 2036 samples in blocks of 1024 bytes: 4 whole blocks and 700 bytes give 4*2036 + 2 + 2*693.
      {"MS ADPCM, a partial last block", Riff({Chunk("fmt ", MsAdpcmFmt(1, 1024, 2036)),
                                               Chunk("data", Samples(4 * 1024 + 700))}),
       L"0:01, 8000 Гц, MS ADPCM, моно"},
      {"IMA ADPCM", Riff({Chunk("fmt ", BlockFmt(0x11, 1, 256, 4, 505)), Chunk("data", Samples(256 * 32))}),
       L"0:02, 8000 Гц, IMA ADPCM, моно"},
      {"GSM 6.10", Riff({Chunk("fmt ", BlockFmt(0x31, 1, 65, 0, 320)), Chunk("data", Samples(65 * 75))}),
       L"0:03, 8000 Гц, GSM 6.10, моно"},
      {"a list chunk before fmt", Riff({Chunk("LIST", Samples(30)), Chunk("fmt ", Pcm(1, 8000, 16)),
                                        Chunk("data", Samples(16000 * 75))}),
       L"1:15, 8000 Гц, PCM 16 бит, моно"},
      {"data claimed beyond the file", Riff({Chunk("fmt ", Pcm(1, 8000, 8)), Chunk("data", Samples(16000), 0xFFFFFFF0)},
                                            0xFFFFFFF8),
       L"0:02, 8000 Гц, PCM 8 бит, моно"},
  };
  for (const Case& c : cases) EXPECT_EQ(Details(c.file), c.details) << c.what;
}

// Size is judged before content: below 100 bytes a file is called empty even when its header is
// whole, and from 100 bytes on the header decides. The 100-byte file holds 56 samples, under a
// second, so it shows 0:00 rather than the empty text.
TEST(MessageDetails, EmptyUnknownAndBrokenFilesSaySo) {
  const std::wstring unknown = L"формат не распознан";
  struct Case {
    const char* what;
    Bytes file;
    std::wstring details;
  };
  Bytes imaAtZeroRate = BlockFmt(0x11, 1, 256, 4, 505);
  // The sample rate takes bytes 4 to 7 of the format, after the two-byte tag and the two-byte
  // channel count. The rest stays a valid IMA format, so the zero rate, which a duration cannot be
  // divided by, is the one reason to refuse it.
  std::fill_n(imaAtZeroRate.begin() + 4, 4, 0);
  const Case cases[] = {
      {"no bytes", {}, L"пустое сообщение"},
      {"99 bytes", Samples(99), L"пустое сообщение"},
      {"a whole header in 98 bytes", Riff({Chunk("fmt ", Pcm(1, 8000, 8)), Chunk("data", Samples(54))}),
       L"пустое сообщение"},
      {"not RIFF", Samples(200), unknown},
      {"no fmt", Riff({Chunk("data", Samples(200))}), unknown},
      {"no data", Riff({Chunk("fmt ", Pcm(1, 8000, 8)), Chunk("LIST", Samples(200))}), unknown},
      {"a short fmt", Riff({Chunk("fmt ", Pcm(1, 8000, 8), 12), Chunk("data", Samples(200))}), unknown},
      {"fmt beyond RIFF", Riff({Chunk("fmt ", Pcm(1, 8000, 8)), Chunk("data", Samples(200))}, 20), unknown},
      {"PCM 12 bit", Riff({Chunk("fmt ", Pcm(1, 8000, 12)), Chunk("data", Samples(200))}), unknown},
      {"MPEG", Riff({Chunk("fmt ", Fmt(0x55, 1, 8000, 2000, 0)), Chunk("data", Samples(200))}), unknown},
      {"zero rate", Riff({Chunk("fmt ", Pcm(1, 0, 16)), Chunk("data", Samples(200))}), unknown},
      {"IMA ADPCM at a zero rate", Riff({Chunk("fmt ", imaAtZeroRate), Chunk("data", Samples(512))}), unknown},
      {"no channels", Riff({Chunk("fmt ", Fmt(1, 0, 8000, 16000, 16)), Chunk("data", Samples(200))}), unknown},
      {"MS ADPCM that cannot be decoded", Riff({Chunk("fmt ", Fmt(2, 1, 8000, 4055, 4)), Chunk("data", Samples(512))}), unknown},
      {"64-bit float", Riff({Chunk("fmt ", Fmt(3, 1, 8000, 64000, 64)), Chunk("data", Samples(200))}), unknown},
      {"a whole header in 100 bytes", Riff({Chunk("fmt ", Pcm(1, 8000, 8)), Chunk("data", Samples(56))}),
       L"0:00, 8000 Гц, PCM 8 бит, моно"},
  };
  // These two checks hold the boundary cases at 98 and 100 bytes, either side of the limit. They
  // find the cases by index, so a row added before the third or after the last has to move them
  // too.
  ASSERT_EQ(cases[2].file.size(), 98u);
  ASSERT_EQ(cases[std::size(cases) - 1].file.size(), 100u);
  for (const Case& c : cases) EXPECT_EQ(Details(c.file), c.details) << c.what;
}

// The count is made of whole blocks, plus what a cut last block can still decode, and a fact chunk
// may lower it but not raise it.
TEST(MessageHeader, BlockFormatsCountWholeBlocksThePartialOneAndASmallerFact) {
  struct Case {
    const char* what;
    Bytes fmt;
    size_t dataBytes;
    // Empty means the file gets no fact chunk at all, which is not the same as a fact of zero.
    std::optional<uint32_t> fact;
    int64_t frames;
  };
  // A 700-byte mono MS ADPCM remainder has a 7-byte header carrying 2 frames, then 693 bytes of 2
  // frames each. In stereo the header takes 14 bytes and the other 686 give one frame each. Six
  // bytes cannot hold the mono header and add nothing. For IMA, 100 bytes are a 4-byte header with
  // 1 frame and 24 groups of 4 bytes with 8 frames each. A fact of 8000 cuts the 8144 frames of
  // four blocks; 9000 does not.
  const Case cases[] = {
      {"MS ADPCM, whole blocks", MsAdpcmFmt(1, 1024, 2036), 3 * 1024, {}, 3 * 2036},
      {"MS ADPCM, 700 bytes more", MsAdpcmFmt(1, 1024, 2036), 3 * 1024 + 700, {}, 3 * 2036 + 2 + 2 * 693},
      {"MS ADPCM stereo, 700 bytes more", MsAdpcmFmt(2, 2048, 2036), 2048 + 700, {}, 2036 + 2 + 686},
      {"MS ADPCM, a partial block shorter than its header", MsAdpcmFmt(1, 1024, 2036), 1024 + 6, {},
       2036},
      {"MS ADPCM, a smaller fact cuts", MsAdpcmFmt(1, 1024, 2036), 4 * 1024, 8000, 8000},
      {"MS ADPCM, a larger fact is ignored", MsAdpcmFmt(1, 1024, 2036), 4 * 1024, 9000, 4 * 2036},
      {"IMA ADPCM, 100 bytes more", BlockFmt(0x11, 1, 256, 4, 505), 256 + 100, {}, 505 + 1 + 24 * 8},
      {"GSM, a partial block decodes nothing", BlockFmt(0x31, 1, 65, 0, 320), 65 * 2 + 30, {}, 640},
      {"PCM ignores fact", Pcm(1, 8000, 16), 2000, 10, 1000},
  };
  for (const Case& c : cases) {
    // The fact chunk goes before the data, since one placed after it is not taken into account.
    const Bytes file = c.fact ? Riff({Chunk("fmt ", c.fmt), Chunk("fact", U32Payload(*c.fact)),
                                      Chunk("data", Samples(c.dataBytes))})
                              : Riff({Chunk("fmt ", c.fmt), Chunk("data", Samples(c.dataBytes))});
    audio::MemorySource source(file);
    const std::optional<audio::DataChunk> header = ReadMessageHeader(source);
    ASSERT_TRUE(header) << c.what;
    // The size stays that of the data chunk even where a fact or a cut block makes the frame count
    // smaller.
    EXPECT_EQ(header->Bytes, c.dataBytes) << c.what;
    EXPECT_EQ(FrameCount(*header), c.frames) << c.what;
  }
}

TEST(MessageHeader, NoSampleIsRead) {
  // Ten minutes make 9,600,000 bytes of samples, far more than one buffered read, so a walk
  // through them would show in the furthest offset.
  const Bytes file = Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(2 * 8000 * 600))});
  WatchedSource source(file);
  // The full text must come out first: a low offset would prove nothing if the header had been
  // refused early.
  ASSERT_EQ(DetailsOf(source), L"10:00, 8000 Гц, PCM 16 бит, моно");
  // 12 bytes of RIFF header, 8 and 16 for the fmt chunk, and 8 for the data chunk's header: the
  // samples begin at 44.
  const uint64_t samplesStart = 12 + 8 + 16 + 8;
  // The buffered reader takes up to 8 KB at a time; nothing near the far samples.
  EXPECT_LE(source.furthest, samplesStart + 8192);
}

// A recorder's header says 0xFFFFFFFF for the RIFF and data sizes until it closes the file.
TEST(MessageDetails, AMessageBeingRecordedTellsItsLengthSoFar) {
  auto openEnded = [](size_t sampleBytes) {
    Bytes file = Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(sampleBytes))});
    // The RIFF size is at offset 4. The data size is at 40: 12 bytes of RIFF header, 24 of fmt
    // chunk and the 4 of the "data" tag come before it.
    for (size_t at : {size_t{4}, size_t{40}})
      for (size_t k = 0; k < 4; ++k) file[at + k] = 0xFF;
    return file;
  };
  // At 16000 bytes a second, 65 seconds and 7 bytes show as 1:05. Neither a file without samples
  // nor one too short for a header counts as empty or unknown here; both show 0:00.
  const struct {
    Bytes file;
    std::wstring details;
  } cases[] = {
      {openEnded(16000 * 65 + 7), L"идёт запись, 1:05"},
      {openEnded(0), L"идёт запись, 0:00"},
      {Bytes(20, 0), L"идёт запись, 0:00"},  // the header not yet whole
  };
  for (const auto& c : cases) {
    audio::MemorySource source(c.file);
    EXPECT_EQ(RecordingDetailsOf(source), c.details);
  }
}

}  // namespace
}  // namespace manager::testing
