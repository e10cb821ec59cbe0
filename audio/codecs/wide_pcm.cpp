/*
 * Turns little-endian 32-bit samples into 16-bit ones, four bytes at a time. WidePcmDecoderFor
 * picks the conversion from the coding tag and hands it to the decoder as a template argument, so
 * the loop in DecodeFrom has no choice to make per sample. A block is a single frame and nothing
 * carries over, so decoding may start at any frame.
 */
#include "audio/codecs/wide_pcm.h"

#include <bit>
#include <cmath>

#include "audio/little_endian.h"

namespace audio {
namespace {

int16_t IntSample(const uint8_t* p) { return static_cast<int16_t>(LoadU16(p + 2)); }
int16_t FloatSampleAt(const uint8_t* p) { return FloatSample(std::bit_cast<float>(LoadU32(p))); }

template <int16_t (*Sample)(const uint8_t*)>
class WidePcmDecoder : public SampleDecoder {
 public:
  explicit WidePcmDecoder(uint32_t channels) : channels_(channels) {}

  uint32_t Channels() const override { return channels_; }
  uint64_t Frames(std::span<const uint8_t> coded) const override { return FramesOfBytes(coded.size()); }
  uint64_t FramesOfBytes(uint64_t bytes) const override { return bytes / 4 / channels_; }
  uint32_t BlockBytes() const override { return 4 * channels_; }
  uint32_t BlockFrames() const override { return 1; }
  void DecodeFrom(DecoderState*, std::span<const uint8_t> coded, std::span<int16_t> out,
                  const PartRunner&) const override {
    const size_t samples = std::min(out.size(), coded.size() / 4);
    for (size_t i = 0; i < samples; ++i) out[i] = Sample(&coded[4 * i]);
  }

 private:
  uint32_t channels_;
};

}  // namespace

int16_t FloatSample(float x) {
  if (std::isnan(x)) return 0;
  const double scaled = std::round(double{x} * 32767.0);
  // The limits come before the cast, since a double outside the range of int16_t has no defined
  // conversion: -1.5 scales to -49150.5, rounds to -49151 and ends as -32768.
  return static_cast<int16_t>(std::fmax(-32768.0, std::fmin(32767.0, scaled)));
}

std::unique_ptr<SampleDecoder> WidePcmDecoderFor(const FormatRecord& format) {
  if (format.Channels() == 0 || format.BitsPerSample() != 32) return nullptr;
  if (format.CodingTag() == kFormatIeeeFloat) return std::make_unique<WidePcmDecoder<FloatSampleAt>>(format.Channels());
  return std::make_unique<WidePcmDecoder<IntSample>>(format.Channels());
}

}  // namespace audio
