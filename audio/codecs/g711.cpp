#include "audio/codecs/g711.h"

#include <array>

namespace audio {
namespace {

// ITU-T G.711's expansion of one code to a 16-bit linear sample (the 13- and 14-bit values of the
// recommendation, shifted to the top of 16 bits).
constexpr int16_t AlawSample(uint8_t code) {
  const int a = code ^ 0x55;  // even bits are sent inverted
  const int segment = (a >> 4) & 7;
  int magnitude = (a & 0x0F) << 4 | 8;  // the middle of the quantisation step
  if (segment > 0) magnitude = (magnitude | 0x100) << (segment - 1);
  return static_cast<int16_t>(a & 0x80 ? magnitude : -magnitude);
}

constexpr int16_t MulawSample(uint8_t code) {
  const int u = ~code & 0xFF;  // every bit is sent inverted
  const int segment = (u >> 4) & 7;
  const int magnitude = ((u & 0x0F) << 3 | 0x84) << segment;  // with the bias of 33, times 4
  return static_cast<int16_t>(u & 0x80 ? 0x84 - magnitude : magnitude - 0x84);
}

template <int16_t (*Expand)(uint8_t)>
constexpr std::array<int16_t, 256> Table() {
  std::array<int16_t, 256> t{};
  for (int code = 0; code < 256; ++code) t[code] = Expand(static_cast<uint8_t>(code));
  return t;
}

constexpr std::array<int16_t, 256> kAlaw = Table<AlawSample>();
constexpr std::array<int16_t, 256> kMulaw = Table<MulawSample>();

// One byte per sample, frames of Channels bytes.
class G711Decoder : public SampleDecoder {
 public:
  G711Decoder(uint32_t channels, const std::array<int16_t, 256>& table) : channels_(channels), table_(table) {}

  uint32_t Channels() const override { return channels_; }
  uint64_t Frames(std::span<const uint8_t> coded) const override { return FramesOfBytes(coded.size()); }
  uint64_t FramesOfBytes(uint64_t bytes) const override { return bytes / channels_; }
  uint32_t BlockBytes() const override { return channels_; }
  uint32_t BlockFrames() const override { return 1; }
  void DecodeFrom(DecoderState*, std::span<const uint8_t> coded, std::span<int16_t> out,
                  const PartRunner&) const override {
    const size_t samples = std::min(out.size(), coded.size());
    for (size_t i = 0; i < samples; ++i) out[i] = table_[coded[i]];
  }

 private:
  uint32_t channels_;
  const std::array<int16_t, 256>& table_;
};

}  // namespace

std::unique_ptr<SampleDecoder> G711DecoderFor(const FormatRecord& format) {
  if (format.Channels() == 0 || format.BitsPerSample() != 8) return nullptr;
  return std::make_unique<G711Decoder>(format.Channels(), format.FormatTag() == kFormatAlaw ? kAlaw : kMulaw);
}

}  // namespace audio
