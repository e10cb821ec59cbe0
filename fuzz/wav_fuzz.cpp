// libFuzzer target: any bytes as a message file, read the way the manager reads one, then every
// plot the view could make checked against the buffer.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>

#include "manager/core/memory_source.h"
#include "manager/core/wav_reader.h"
#include "manager/core/wav_view.h"

namespace {

struct OneFile : manager::WavFiles {
  std::span<const uint8_t> bytes;
  bool Exists(const std::string&) const override { return true; }
  std::unique_ptr<manager::ByteSource> Open(const std::string&) const override {
    return std::make_unique<manager::MemorySource>(bytes);
  }
};

// The form's fields, with the world the set-up would give (the layout's when it gives none).
struct Sink : manager::WavSink {
  manager::SampleBuffer buffer;
  int32_t bits = 16, channels = 0;
  int64_t worldWidth = 22050;
  manager::SampleBuffer& Samples() override { return buffer; }
  void DataChunkRead(const manager::WavFormat& format, int32_t frames) override {
    bits = buffer.DrawnBits(format.BitsPerSample);
    channels = format.Channels;
    const manager::DisplaySetup setup = manager::DisplaySetupFor(bits, frames, channels, false);
    if (setup.World) worldWidth = setup.World->Width();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OneFile files;
  files.bytes = {data, size};
  Sink sink;
  try {
    manager::ReadWav("fuzz.wav", files, sink);
  } catch (const std::exception&) {
  }
  if (sink.buffer.Size() > size) std::abort();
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
  return 0;
}
