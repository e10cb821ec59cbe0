// Files modelled on published WAV-parser bugs, and the mended reading of unfinished recordings.
// Whatever each one gives, the reader never reads or allocates beyond what the file holds and the
// view's plot arguments stay inside the buffer (ASan and UBSan watch the reads).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/native/manager/wav_fixture.h"

namespace manager::testing {
namespace {

// Serves the bytes as h.wav from memory and turns the outcome into a value: the exception's text,
// or nullopt when ReadWav returns. The sink belongs to the caller, so what was stored before a
// failure can still be checked.
std::optional<std::string> Read(FormSink& sink, const Bytes& bytes) {
  MemoryFiles files;
  files.Files["h.wav"] = bytes;
  try {
    ReadWav("h.wav", files, sink);
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

// Every plot the view could make from the sink stays inside the buffer.
void ExpectPlotsInsideBuffer(const FormSink& sink) {
  // Whole bytes per sample: 16 bits give 2. At 4 bits this is 0, but PlotChannelArgs gives no plot
  // for such data and the loop moves on.
  const int32_t sampleBytes = sink.BitsPerSample / 8;
  for (int32_t channel = 0; channel < 2; ++channel) {
    const std::optional<ChannelPlot> plot = PlotChannelArgs(sink.View(), channel);
    if (!plot) continue;
    // Count is in samples over all channels, so one sample's bytes are the right factor. Widening
    // first keeps a large count from wrapping at 32 bits.
    EXPECT_LE(uint64_t(plot->Count) * sampleBytes, sink.Buffer.Size());
    // Count / Stride is the number of whole frames offered, and it must cover the window's width;
    // where it cannot, the plot has to be absent.
    EXPECT_GE(int64_t(plot->Count) / plot->Stride, sink.Display.WindowWidth());
  }
}

// Keeps the first n bytes; n must not exceed b.size(), as the iterator arithmetic is unchecked.
Bytes Truncated(const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + n); }

TEST(ReadWavHostile, NeverBeyondTheFile) {
  // 444 bytes: 12 of RIFF header, 24 of fmt chunk, 8 of data header and 400 of samples. The cuts
  // at 10, 30 and 40 therefore fall inside the RIFF header, the fmt payload and the data header.
  const Bytes good = Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(400))});
  const struct {
    const char* name;
    Bytes file;
    std::optional<std::string> message;  // none: read without error
    // What the buffer must hold afterwards: 0 wherever a message is expected, and the last chunk's
    // 40 when there are two data chunks. Samples(401) ends up as 402 because the pad byte after an
    // odd chunk is in the file too, and the claimed 5000 is cut to what is there.
    size_t bufferBytes;
  } cases[] = {
      {"fmt of 0 bytes", Riff({Chunk("fmt ", {}), Chunk("data", Samples(8))}), "h.wav: No 'fmt ' chunk", 0},
      {"fmt of 2 bytes", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16000, 16, 2)), Chunk("data", Samples(8))}),
       "Division by zero", 0},
      {"fmt of 8 bytes", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16000, 16, 8)), Chunk("data", Samples(8))}),
       "Division by zero", 0},
      {"fmt of 12 bytes, no bits", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16000, 16, 12)), Chunk("data", Samples(8))}),
       std::nullopt, 8},
      {"fmt of 15 bytes", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16000, 16, 15)), Chunk("data", Samples(8))}),
       std::nullopt, 8},
      {"fmt of 51 bytes", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16000, 16, 51))}),
       "h.wav: ADPCM, unexpected number of coefficients", 0},
      {"fmt of 0xFFFFFFFF bytes", Riff({Chunk("fmt ", Pcm(1, 8000, 16), 0xFFFFFFFF)}, 0xFFFFFFF0),
       "h.wav: Chunk size mismatch", 0},
      {"channels 0", Riff({Chunk("fmt ", Fmt(1, 0, 8000, 16000, 16)), Chunk("data", Samples(400))}), std::nullopt,
       400},
      {"channels 65535", Riff({Chunk("fmt ", Fmt(1, 65535, 8000, 16000, 16)), Chunk("data", Samples(400))}),
       std::nullopt, 400},
      {"rate 0", Riff({Chunk("fmt ", Fmt(1, 1, 0, 16000, 16)), Chunk("data", Samples(8))}), "Division by zero", 0},
      {"bytes per frame 0", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 0, 16)), Chunk("data", Samples(8))}),
       "Division by zero", 0},
      {"bytes per frame below the samples", Riff({Chunk("fmt ", Fmt(1, 2, 8000, 8000, 16)), Chunk("data", Samples(400))}),
       std::nullopt, 400},
      {"data before fmt", Riff({Chunk("data", Samples(8)), Chunk("fmt ", Pcm(1, 8000, 16))}), "h.wav: No 'fmt ' chunk",
       0},
      {"duplicate fmt", Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("fmt ", Fmt(1, 9, 1, 1, 8, 50)),
                              Chunk("data", Samples(400))}),
       std::nullopt, 400},
      {"duplicate data", Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(400)), Chunk("data", Samples(40))}),
       std::nullopt, 40},
      {"data 0xFFFFFFFF in a small file", Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(400), 0xFFFFFFFF)},
                                              0xFFFFFFFF),
       std::nullopt, 400},
      {"data beyond the file", Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(401), 5000)}, 5000 + 36),
       std::nullopt, 402},
      {"RIFF shorter than its chunks", Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(400))}, 40),
       "h.wav: Chunk size mismatch", 0},
      {"RIFF ends before a chunk starts", Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(400))}, 28),
       std::nullopt, 0},
      {"LIST claiming gigabytes", Riff({Chunk("LIST", Samples(10), 0x7FFFFFF0), Chunk("fmt ", Pcm(1, 8000, 16)),
                                        Chunk("data", Samples(400))}),
       "h.wav: Chunk size mismatch", 0},
      {"LIST claiming gigabytes, RIFF too", Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(400)),
                                                  Chunk("LIST", Samples(10), 0x7FFFFFF0)},
                                                 0xFFFFFFFF),
       std::nullopt, 400},
      {"header cut in the RIFF", Truncated(good, 10), "h.wav: WAVE chunk not found", 0},
      {"header cut in fmt", Truncated(good, 30), "h.wav: Error reading 'fmt ' chunk", 0},
      {"header cut in data's", Truncated(good, 40), std::nullopt, 0},
      {"ADPCM with a huge fact count", Riff({Chunk("fmt ", Fmt(2, 1, 8000, 4055, 4, 50)),
                                             Chunk("fact", U32Payload(0x7FFFFFFF)), Chunk("data", Samples(256))}),
       std::nullopt, 256},
      {"tag 2 claiming 16 bits, fact beyond its data", Riff({Chunk("fmt ", Fmt(2, 2, 8000, 4055, 16, 50)),
                                                             Chunk("fact", U32Payload(100000000)),
                                                             Chunk("data", Samples(256))}),
       std::nullopt, 256},
      {"tag 2 claiming 16 bits, fact 0x80000000", Riff({Chunk("fmt ", Fmt(2, 1, 8000, 4055, 16, 50)),
                                                        Chunk("fact", U32Payload(0x80000000)),
                                                        Chunk("data", Samples(256))}),
       std::nullopt, 256},
      {"fact of 1 byte at the end", Cat({Riff({Chunk("fmt ", Fmt(2, 1, 8000, 4055, 4, 20))}, 4 + 28 + 9),
                                         Bytes{'f', 'a', 'c', 't', 1, 0, 0, 0, 9}}),
       std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FormSink sink;
    EXPECT_EQ(Read(sink, c.file), c.message);
    EXPECT_EQ(sink.Buffer.Size(), c.bufferBytes);
    // Holds even for a claimed size of 0xFFFFFFFF: the buffer follows the bytes present, not the
    // number in the header.
    EXPECT_LE(sink.Buffer.Size(), c.file.size());
    ExpectPlotsInsideBuffer(sink);
  }
}

// Two channels of 16 bits make 4 bytes a frame, so 1000 bytes are 250 frames. 1003 bytes also give
// 250, with 3 bytes in the buffer that belong to no whole frame.
TEST(ReadWavHostile, UnfinishedRecordingCountsTheFramesItHolds) {
  const struct {
    const char* name;
    uint32_t claimed;
    size_t held;
    int32_t frames;
  } cases[] = {
      {"0xFFFFFFFF", 0xFFFFFFFF, 1000, 250},
      {"just beyond", 1004, 1000, 250},
      {"odd bytes held", 0xFFFFFFFF, 1003, 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FormSink sink;
    // The data header is written by hand so that the claimed size can differ from the bytes that
    // follow, and so that 1003 bytes end the file without a pad byte.
    const Bytes file = Cat({Riff({Chunk("fmt ", Pcm(2, 8000, 16))}, 0xFFFFFFFF), Bytes{'d', 'a', 't', 'a'},
                            U32Payload(c.claimed), Samples(c.held)});
    // A failed read ends the whole test here, since the checks below would say nothing.
    ASSERT_EQ(Read(sink, file), std::nullopt);
    EXPECT_EQ(sink.Buffer.Size(), c.held);
    EXPECT_EQ(sink.Frames, c.frames);
    // The right edge is the last frame's index, 249 for 250 frames.
    EXPECT_EQ(sink.Display.World(), (zoomdisp::WorldRect{0, 32767, c.frames - 1, -32768}));
  }
}

}  // namespace
}  // namespace manager::testing
