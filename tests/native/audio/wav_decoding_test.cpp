// The reader's coded messages: samples worked out by hand from the format descriptions, how many
// frames whole and cut blocks and the fact chunk give, and that a cut message decodes to the first
// frames of the whole one.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/native/audio/wav_fixture.h"

namespace audio::testing {
namespace {

// Gives the message of whatever the read threw, or nothing when it ended normally. The sink
// belongs to the caller, so a second call on the same sink reads over what the first one left
// there.
std::optional<std::string> Read(FormSink& sink, const Bytes& bytes) {
  MemoryFiles files;
  files.Files["m.wav"] = bytes;
  try {
    ReadWav("m.wav", files, sink);
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

// Puts the buffer's bytes together as 16-bit samples, low byte first, with the channels still
// interleaved. The halved size rounds down, so an odd last byte would be left out.
std::vector<int16_t> Decoded(const FormSink& sink) {
  std::vector<int16_t> s(sink.Buffer.Size() / 2);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(LoadU16(sink.Buffer.Data() + 2 * i));
  return s;
}

TEST(ReadWavDecoding, SamplesAsTheFormatDescriptionsGiveThem) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // IMA: 1000 at step index 0, then codes 7, 8, 0, 0, 15, 15, 12, 4 (low nibble first); code 7 at
  // step 7 adds 0 + 7 + 3 + 1 = 11 (a product (2 * 7 + 1) * 7 / 8 would add 13).
  const Bytes imaBlock = {0xE8, 0x03, 0, 0, 0x87, 0x00, 0xFF, 0x4C};
  // Microsoft ADPCM, two blocks of 6 frames: predictor 1 (512, -256), delta 16, samples 100 and 50,
  // codes 1, 2, -1, -8; then predictor 3 (192, 64) from -1 and 0, where -192 / 256 truncates to 0.
  const Bytes msBlocks = {1, 16, 0, 100, 0, 50, 0, 0x12, 0xF8, 3, 16, 0, 0xFF, 0xFF, 0, 0, 0x00, 0x00};
  // A header's own pair, (128, 128): from 300 and 100, code 1 gives 200 + 16, code 0 gives 158.
  Bytes ownPair = MsAdpcmFmt(1, 8, 4, 1);
  // The first coefficient pair starts at byte 22, behind the 16-byte plain header, the extension
  // size, the samples per block and the pair count, two bytes each. The high byte must be cleared
  // too: the standard pair put there is (256, 0), whose first value is stored as 0x00 0x01.
  for (size_t i : {22, 24}) ownPair[i] = 128, ownPair[i + 1] = 0;
  // After the predictor and the delta the block header holds the newer sample, 100, and then the
  // older one, 0x012C = 300, which comes out first. The high nibble of 0x10 is decoded first. The
  // steps are (100 + 300) * 128 / 256 + 16 = 216 and (216 + 100) * 128 / 256 = 158.
  const Bytes ownPairBlock = {0, 16, 0, 100, 0, 0x2C, 0x01, 0x10};
  const struct {
    const char* name;
    Bytes fmt;
    Bytes data;
    // Expected samples, interleaved by channel. A-law 0x2A, for instance, is 0x7F after the XOR
    // with 0x55: a clear sign bit means negative, and segment 7 with mantissa 15 gives (15 * 16 +
    // 264) * 64 = 32256, so -32256. For floats, 0.75 * 32767 = 24575.25 rounds to 24575, while 2.0
    // is held at 32767.
    std::vector<int16_t> samples;
  } cases[] = {
      {"A-law", Fmt(6, 1, 8000, 8000, 8), {0xD5, 0x55, 0x2A, 0xAA}, {8, -8, -32256, 32256}},
      {"mu-law", Fmt(7, 1, 8000, 8000, 8), {0xFF, 0x7F, 0x80, 0x00}, {0, 0, 32124, -32124}},
      {"32-bit integer: its top 16 bits", Fmt(1, 2, 8000, 64000, 32),
       U32s({0x7FFFFFFF, 0x80000000, 0x0001FFFF, 0xFFFF0000, 0x0000FFFF, 0xFFFFFFFF}), {32767, -32768, 1, -1, 0, -1}},
      {"float: x * 32767 rounded and cut", Fmt(3, 1, 8000, 32000, 32),
       Floats({1.0f, -1.0f, 2.0f, -2.0f, 0.5f, 0.75f, -0.25f, nan, -inf, 1e-9f}),
       {32767, -32767, 32767, -32768, 16384, 24575, -8192, 0, -32768, 0}},
      {"extensible float", Extensible(kFormatIeeeFloat, 1, 8000, 32), Floats({0.5f, -0.5f}), {16384, -16384}},
      {"extensible 32-bit integer", Extensible(kFormatPcm, 1, 8000, 32), U32s({0x12345678, 0x87654321}),
       {0x1234, int16_t(0x8765)}},
      {"IMA ADPCM", BlockFmt(0x11, 1, 8, 4, 9), imaBlock, {1000, 1011, 1009, 1010, 1011, 989, 943, 882, 956}},
      {"Microsoft ADPCM", MsAdpcmFmt(1, 9, 6), msBlocks, {50, 100, 166, 264, 346, 300, 0, -1, 0, 0, 0, 0}},
      {"Microsoft ADPCM, the header's own coefficients", ownPair, ownPairBlock, {300, 100, 216, 158}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FormSink sink;
    // A failed read ends the test here, as the checks below would otherwise look at a sink that
    // was not filled.
    ASSERT_EQ(Read(sink, Riff({Chunk("fmt ", c.fmt), Chunk("data", c.data)})), std::nullopt);
    EXPECT_EQ(sink.Buffer.Kind(), SampleKind::Decoded16);
    EXPECT_EQ(Decoded(sink), c.samples);
    // The list counts samples of all channels. The stereo 32-bit case has 6 samples, hence 3
    // frames and a world whose right edge is 2.
    const auto frames = static_cast<int32_t>(c.samples.size() / sink.Channels);
    EXPECT_EQ(sink.Frames, frames);
    // The right edge is the last frame's index, not the count, and top and bottom are the 16-bit
    // range whatever the file's own sample width. That range holds 32767 + 32768 + 1 = 65536
    // values, the greatest window height.
    EXPECT_EQ(sink.Display.World(), (zoomdisp::WorldRect{0, 32767, frames - 1, -32768}));
    EXPECT_EQ(sink.Display.MaxWindowHeight(), 65536);
  }
}

TEST(ReadWavDecoding, FormatFieldsKeepTheFilesValues) {
  FormSink sink;
  ASSERT_EQ(Read(sink, Riff({Chunk("fmt ", MsAdpcmFmt(2, 512, 500)), Chunk("data", CodedBlocks(2, 2, 512, 2))})),
            std::nullopt);
  // The header's 4 bits per code are kept as the file gives them, though the buffer holds 16-bit
  // samples. Drawing code therefore has to go through DrawnBits, as the check below does.
  EXPECT_EQ(sink.BitsPerSample, 4);
  EXPECT_EQ(sink.Channels, 2);
  EXPECT_EQ(sink.SampleRate, 8000);
  EXPECT_EQ(sink.Buffer.DrawnBits(sink.BitsPerSample), 16);
  const std::optional<manager::ChannelPlot> plot = manager::PlotChannelArgs(sink.View(), 1);
  // Two blocks of 500 frames in 2 channels make 2000 samples, the count that the plot of the
  // second channel starts from.
  EXPECT_EQ(plot, (manager::ChannelPlot{2000, 0, 2, 1}));
}

// Frames of whole blocks, of a last block cut short, and the fact chunk's cut; a cut message's
// samples are the first ones of the whole message.
TEST(ReadWavDecoding, FramesOfBlocksAndFactCounts) {
  // A mono block of 256 bytes has a 7-byte header that holds two samples, then 249 bytes of two
  // codes each: 2 + 498 = 500 frames. The stereo block doubles both header and codes and so has
  // 500 frames as well.
  const Bytes ms1 = CodedBlocks(2, 1, 256, 3);
  const Bytes ms2 = CodedBlocks(2, 2, 512, 2);
  // An IMA block has 4 header bytes per channel, which hold one sample, and 252 bytes of codes per
  // channel: 1 + 504 = 505 frames.
  const Bytes ima1 = CodedBlocks(0x11, 1, 256, 3);
  const Bytes ima2 = CodedBlocks(0x11, 2, 512, 2);
  // Each 65-byte GSM block packs two frames of 160 samples, 320 in all. The first one needs 33
  // bytes, which is why a rest of 40 bytes still gives 160 samples and a rest of 32 gives none.
  const Bytes gsm = CodedBlocks(0x31, 1, 65, 3);
  const Bytes alaw = Samples(102);
  // Takes the first n bytes; n must not exceed the size, as nothing checks it.
  const auto cut = [](const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + n); };
  const Bytes msFmt = MsAdpcmFmt(1, 256, 500);
  const Bytes imaFmt = BlockFmt(0x11, 1, 256, 4, 505);
  const Bytes gsmFmt = BlockFmt(0x31, 1, 65, 0, 320);
  // Puts the fact chunk, if there is one, before the data. The case with the fact behind the data
  // has to build its file by hand for that reason.
  const auto file = [](const Bytes& fmt, const Bytes& data, std::optional<uint32_t> fact = {}) {
    return fact ? Riff({Chunk("fmt ", fmt), Chunk("fact", U32Payload(*fact)), Chunk("data", data)})
                : Riff({Chunk("fmt ", fmt), Chunk("data", data)});
  };
  const struct {
    const char* name;
    Bytes file;
    Bytes whole;  // the message it is a part of
    // Frames the cut message must give. In the stereo IMA case 22 - 8 = 14 bytes of codes remain:
    // 8 bytes make a full group of 8 frames, then the left channel has 4 bytes but the right one
    // 2, so 4 more frames are complete. The bad header values used are the first ones out of
    // range: step index 89 after 88, predictor 7 in a table of 7, and 4 in a table of 4.
    int32_t frames;
  } cases[] = {
      {"MS mono, whole blocks", file(msFmt, ms1), file(msFmt, ms1), 1500},
      {"MS mono, last block cut to 100 bytes: 2 + 93 * 2", file(msFmt, cut(ms1, 612)), file(msFmt, ms1), 1188},
      {"MS mono, last block cut in its header", file(msFmt, cut(ms1, 518)), file(msFmt, ms1), 1000},
      {"MS stereo, last block cut to 20 bytes: 2 + 6", file(MsAdpcmFmt(2, 512, 500), cut(ms2, 532)),
       file(MsAdpcmFmt(2, 512, 500), ms2), 508},
      {"MS, a smaller fact cuts", file(msFmt, ms1, 1234), file(msFmt, ms1), 1234},
      {"MS, a larger fact is ignored", file(msFmt, ms1, 1501), file(msFmt, ms1), 1500},
      {"MS, fact 0 is ignored", file(msFmt, ms1, 0), file(msFmt, ms1), 1500},
      {"MS, fact 0x7FFFFFFF is ignored", file(msFmt, ms1, 0x7FFFFFFF), file(msFmt, ms1), 1500},
      {"MS, fact after the data counts for nothing",
       Riff({Chunk("fmt ", msFmt), Chunk("data", ms1), Chunk("fact", U32Payload(10))}), file(msFmt, ms1), 1500},
      {"IMA mono, last block cut to 10 bytes: 1 + 8 + 4", file(imaFmt, cut(ima1, 522)), file(imaFmt, ima1), 1023},
      {"IMA stereo, cut to 22 bytes: 1 + 8 + 2 * (6 - 4)", file(BlockFmt(0x11, 2, 512, 4, 505), cut(ima2, 534)),
       file(BlockFmt(0x11, 2, 512, 4, 505), ima2), 518},
      {"IMA, a smaller fact cuts", file(imaFmt, ima1, 700), file(imaFmt, ima1), 700},
      {"IMA, samples per block not given", file(BlockFmt(0x11, 1, 256, 4, 0), ima1), file(imaFmt, ima1), 1515},
      {"IMA, a bad step index in the second block ends it",
       file(imaFmt, Cat({cut(ima1, 256), CodedBlocks(0x11, 1, 256, 2, 1, 1, 89)})), file(imaFmt, ima1), 505},
      {"MS, a predictor beyond the table in the second block ends it",
       file(msFmt, Cat({cut(ms1, 256), CodedBlocks(2, 1, 256, 2, 1, 7)})), file(msFmt, ms1), 500},
      {"MS, a predictor beyond a table of 4", file(MsAdpcmFmt(1, 256, 500, 4), Cat({cut(ms1, 256), CodedBlocks(2, 1, 256, 1, 1, 4)})),
       file(msFmt, ms1), 500},
      {"GSM, last block cut to 40 bytes: its first frame", file(gsmFmt, cut(gsm, 170)), file(gsmFmt, gsm), 800},
      {"GSM, last block cut to 32 bytes", file(gsmFmt, cut(gsm, 162)), file(gsmFmt, gsm), 640},
      {"GSM, a smaller fact cuts inside a frame", file(gsmFmt, gsm, 400), file(gsmFmt, gsm), 400},
      {"A-law stereo, a last half frame left out", file(Fmt(6, 2, 8000, 16000, 8), cut(alaw, 101)),
       file(Fmt(6, 2, 8000, 16000, 8), alaw), 50},
      {"A-law takes no fact", file(Fmt(6, 1, 8000, 8000, 8), alaw, 10), file(Fmt(6, 1, 8000, 8000, 8), alaw), 102},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FormSink sink, whole;
    ASSERT_EQ(Read(sink, c.file), std::nullopt);
    ASSERT_EQ(Read(whole, c.whole), std::nullopt);
    EXPECT_EQ(sink.Frames, c.frames);
    EXPECT_EQ(sink.Display.World(), (zoomdisp::WorldRect{0, 32767, c.frames - 1, -32768}));
    const std::vector<int16_t> part = Decoded(sink), all = Decoded(whole);
    ASSERT_EQ(part.size(), size_t(c.frames) * sink.Channels);
    // Keeps std::equal below from running past the end of the whole message's samples.
    ASSERT_LE(part.size(), all.size());
    EXPECT_TRUE(std::equal(part.begin(), part.end(), all.begin()));
  }
}

// Decoded samples take two bytes each, and the coded bytes are not kept beside them.
TEST(ReadWavDecoding, HoldsTwoBytesPerDecodedSample) {
  FormSink sink;
  ASSERT_EQ(Read(sink, Riff({Chunk("fmt ", Fmt(1, 2, 8000, 64000, 32)), Chunk("data", Samples(8000))})),
            std::nullopt);
  // 8000 bytes are 2000 samples of 4 bytes, held as 2 bytes each.
  EXPECT_EQ(sink.Buffer.Size(), 4000u);
  // The same sink is read into again, so the size below also shows that the new samples replace
  // the old ones instead of joining them.
  ASSERT_EQ(Read(sink, Riff({Chunk("fmt ", BlockFmt(0x31, 1, 65, 0, 320)), Chunk("data", CodedBlocks(0x31, 1, 65, 4))})),
            std::nullopt);
  EXPECT_EQ(sink.Buffer.Size(), 4 * 320 * 2u);
}

// A long message decodes its blocks on several threads: each block as it decodes on its own.
TEST(ReadWavDecoding, ALongMessageDecodesAsItsBlocksOneByOne) {
  for (const uint16_t channels : {1, 2}) {
    SCOPED_TRACE(channels);
    // 256 bytes per channel keep the block at 505 frames for mono and stereo alike.
    const uint16_t blockAlign = uint16_t(256 * channels);
    const Bytes fmt = BlockFmt(0x11, channels, blockAlign, 4, 505);
    // The generator runs on from block to block, so the blocks carry different codes and one put
    // in the wrong place would show. No fact chunk is written, so all 1100 blocks count in full.
    const Bytes blocks = CodedBlocks(0x11, channels, blockAlign, 1100, 3);
    FormSink whole;
    ASSERT_EQ(Read(whole, Riff({Chunk("fmt ", fmt), Chunk("data", blocks)})), std::nullopt);
    const std::vector<int16_t> all = Decoded(whole);
    ASSERT_EQ(all.size(), 1100u * 505 * channels);
    for (size_t b = 0; b < 1100; ++b) {
      FormSink one;
      const Bytes block(blocks.begin() + b * blockAlign, blocks.begin() + (b + 1) * blockAlign);
      ASSERT_EQ(Read(one, Riff({Chunk("fmt ", fmt), Chunk("data", block)})), std::nullopt);
      const std::vector<int16_t> part = Decoded(one);
      // Each block gives the same number of samples, so block b starts at b * part.size() in the
      // whole message. ASSERT stops at the first block that differs and names it.
      ASSERT_TRUE(std::equal(part.begin(), part.end(), all.begin() + b * part.size())) << "block " << b;
    }
  }
}

// The coded messages that the tests under Wine draw and play: each decodes to its frames.
TEST(ReadWavDecoding, EveryCodedMessageOfTheWineTestsDecodes) {
  for (const CodedWav& c : CodedWavs(3000)) {
    SCOPED_TRACE(c.name);
    FormSink sink;
    ASSERT_EQ(Read(sink, c.file), std::nullopt);
    EXPECT_EQ(sink.Buffer.Kind(), SampleKind::Decoded16);
    // Blocks are rounded up and the fact chunk cuts the surplus: 6 IMA blocks of 505 hold 3030
    // frames and 10 GSM blocks of 320 hold 3200, yet both give 3000.
    EXPECT_EQ(sink.Frames, 3000);
    EXPECT_EQ(sink.Buffer.Size(), 3000u * sink.Channels * 2);
  }
}

}  // namespace
}  // namespace audio::testing
