// libFuzzer target: any bytes as a message file, read the way the manager reads one, then every
// plot the view could make checked against the buffer; and the same bytes as the data of every
// coding, under a header whose fields come from their first bytes.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "audio/decoder_for.h"
#include "audio/memory_source.h"
#include "audio/wav_reader.h"
#include "manager/core/wav_view.h"

namespace {

struct OneFile : audio::WavFiles {
  std::span<const uint8_t> bytes;
  bool Exists(const std::string&) const override { return true; }
  std::unique_ptr<audio::ByteSource> Open(const std::string&) const override {
    return std::make_unique<audio::MemorySource>(bytes);
  }
};

// The form's fields, with the world the set-up would give (the layout's when it gives none).
struct Sink : audio::WavSink {
  audio::SampleBuffer buffer;
  int32_t bits = 16, channels = 0;
  int64_t worldWidth = 22050;
  audio::SampleBuffer& Samples() override { return buffer; }
  void DataChunkRead(const audio::WavFormat& format, int32_t frames) override {
    bits = buffer.DrawnBits(format.BitsPerSample);
    channels = format.Channels;
    const manager::DisplaySetup setup = manager::DisplaySetupFor(buffer, format.BitsPerSample, frames, channels, false);
    if (setup.World) worldWidth = setup.World->Width();
  }
};

// A header of the coding with channels, block align, samples per block and a coefficient table
// taken from the first bytes, so that many of them can be decoded; the rest of the bytes as data.
void DecodeEveryWay(const uint8_t* data, size_t size) {
  constexpr size_t kHeader = 34;
  if (size < kHeader) return;
  const std::span<const uint8_t> coded(data + kHeader, size - kHeader);
  for (const uint16_t tag : {1, 2, 3, 6, 7, 0x11, 0x31, 0xFFFE}) {
    audio::FormatRecord f;
    const auto put16 = [&f](size_t at, uint32_t v) {
      f.Bytes[at] = uint8_t(v);
      f.Bytes[at + 1] = uint8_t(v >> 8);
    };
    put16(0, tag);
    put16(2, data[0] % 4);  // channels: 0 to 3
    put16(12, data[1] | data[2] << 8);  // block align
    put16(14, tag == 2 || tag == 0x11 ? 4 : tag == 6 || tag == 7 ? 8 : tag == 0x31 ? 0 : 32);
    put16(18, data[3] & 1 ? data[4] | data[5] << 8 : 0);  // samples per block, or none
    put16(20, data[6] % 9);  // coefficient pairs: 0 to 8
    std::copy(data + 7, data + kHeader, f.Bytes.begin() + 22);  // pairs, or the extensible subformat
    f.Size = audio::FormatRecord::kBytes - (data[3] >> 1) % 30;
    const std::unique_ptr<audio::SampleDecoder> decoder = audio::DecoderFor(f);
    if (!decoder) continue;
    const uint64_t frames = std::min<uint64_t>(decoder->Frames(coded), 1 << 20);
    std::vector<int16_t> out(frames * decoder->Channels());
    decoder->Decode(coded, out, audio::OneThread());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OneFile files;
  files.bytes = {data, size};
  Sink sink;
  try {
    audio::ReadWav("fuzz.wav", files, sink);
  } catch (const std::exception&) {
  }
  // The file's bytes as they are, or 16-bit samples of at most GSM's 320 per 65 bytes.
  const size_t bytesPerByte = sink.buffer.Kind() == audio::SampleKind::Decoded16 ? 10 : 1;
  if (sink.buffer.Size() > bytesPerByte * size) std::abort();
  for (int32_t channel = 0; channel < 2; ++channel) {
    const manager::ViewState view{sink.buffer.Size(), sink.bits, sink.channels, sink.worldWidth, 0, 1};
    const std::optional<manager::ChannelPlot> plot = manager::PlotChannelArgs(view, channel);
    if (!plot) continue;
    const uint64_t bytes = uint64_t(plot->Count) * uint64_t(sink.bits / 8);
    if (bytes > sink.buffer.Size()) std::abort();
    // The last byte the plot would read: AddressSanitizer knows the block's true end.
    static volatile uint8_t observed;
    observed = sink.buffer.Data()[bytes - 1];
  }
  DecodeEveryWay(data, size);
  return 0;
}
