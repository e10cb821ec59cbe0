// Files modelled on published WAV-parser bugs and hostile coded headers, and the mended reading of unfinished recordings.
// Whatever each one gives, the reader never reads or allocates beyond what the file holds and the
// view's plot arguments stay inside the buffer (ASan and UBSan watch the reads).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/native/audio/hostile_wavs.h"
#include "tests/native/audio/wav_fixture.h"

namespace audio::testing {
namespace {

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
  const int32_t sampleBytes = sink.Buffer.DrawnBits(sink.BitsPerSample) / 8;
  for (int32_t channel = 0; channel < 2; ++channel) {
    const std::optional<manager::ChannelPlot> plot = manager::PlotChannelArgs(sink.View(), channel);
    if (!plot) continue;
    EXPECT_LE(uint64_t(plot->Count) * sampleBytes, sink.Buffer.Size());
    EXPECT_GE(int64_t(plot->Count) / plot->Stride, sink.Display.WindowWidth());
  }
}

TEST(ReadWavHostile, NeverBeyondTheFile) {
  for (const HostileWav& c : HostileWavs()) {
    SCOPED_TRACE(c.name);
    FormSink sink;
    EXPECT_EQ(Read(sink, c.file), c.message);
    EXPECT_EQ(sink.Buffer.Size(), c.bufferBytes);
    // A file's bytes are held as they are, or as 16-bit samples of at most GSM's 320 per 65 bytes.
    const size_t bytesPerByte = sink.Buffer.Kind() == SampleKind::Decoded16 ? 10 : 1;
    EXPECT_LE(sink.Buffer.Size(), bytesPerByte * c.file.size());
    ExpectPlotsInsideBuffer(sink);
  }
}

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
    const Bytes file = Cat({Riff({Chunk("fmt ", Pcm(2, 8000, 16))}, 0xFFFFFFFF), Bytes{'d', 'a', 't', 'a'},
                            U32Payload(c.claimed), Samples(c.held)});
    ASSERT_EQ(Read(sink, file), std::nullopt);
    EXPECT_EQ(sink.Buffer.Size(), c.held);
    EXPECT_EQ(sink.Frames, c.frames);
    EXPECT_EQ(sink.Display.World(), (zoomdisp::WorldRect{0, 32767, c.frames - 1, -32768}));
  }
}

}  // namespace
}  // namespace audio::testing
