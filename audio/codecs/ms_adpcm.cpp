#include "audio/codecs/ms_adpcm.h"

#include <array>

#include "audio/little_endian.h"

namespace audio {
namespace {

constexpr uint32_t kMaxPairs = 7;  // what the format record holds
constexpr std::array<int32_t, 16> kAdaptation{230, 230, 230, 230, 307, 409, 512, 614,
                                              768, 614, 512, 409, 307, 230, 230, 230};
constexpr int32_t kMinDelta = 16;
// Keeps the delta's growth on hostile codes from overflowing: far above what 16-bit samples reach.
constexpr int32_t kMaxDelta = INT32_MAX / 768;

struct Coefficients {
  int32_t First;
  int32_t Second;
};

// One channel between two codes.
struct Predictor {
  Coefficients Pair;
  int32_t Delta;
  int32_t Sample1;  // the last sample
  int32_t Sample2;  // the one before

  int16_t Next(int code) {
    // The coefficients are fixed point with 8 fraction bits; the sum can reach 2^31.
    const int64_t predicted = (int64_t{Sample1} * Pair.First + int64_t{Sample2} * Pair.Second) / 256;
    const int64_t sample = predicted + int64_t{(code & 8) ? code - 16 : code} * Delta;
    Sample2 = Sample1;
    Sample1 = static_cast<int32_t>(sample < -32768 ? -32768 : sample > 32767 ? 32767 : sample);
    const int32_t delta = static_cast<int32_t>(int64_t{kAdaptation[code]} * Delta >> 8);
    Delta = delta < kMinDelta ? kMinDelta : delta > kMaxDelta ? kMaxDelta : delta;
    return static_cast<int16_t>(Sample1);
  }
};

struct MsAdpcmCodec {
  uint32_t Channels;
  uint32_t BlockBytes;
  uint32_t BlockFrames;
  uint32_t Pairs;
  std::array<Coefficients, kMaxPairs> Table;
  struct Stream {};  // every block starts afresh

  static uint32_t HeaderBytes(uint32_t channels) { return 7 * channels; }
  // Two frames in the header, then a code per sample.
  static uint32_t FramesIn(size_t bytes, uint32_t channels) {
    return static_cast<uint32_t>(2 + (bytes - HeaderBytes(channels)) * 2 / channels);
  }

  bool Sound(std::span<const uint8_t> block) const {
    if (block.size() < HeaderBytes(Channels)) return false;
    for (uint32_t c = 0; c < Channels; ++c)
      if (block[c] >= Pairs) return false;
    return true;
  }
  uint32_t PartialFrames(size_t bytes) const { return FramesIn(bytes, Channels); }

  void DecodeBlock(Stream&, std::span<const uint8_t> block, uint32_t frames, int16_t* out) const {
    // The header: predictor indices, then deltas, then the last samples, then the ones before,
    // each field for every channel in turn.
    std::array<Predictor, 2> p{};
    const uint32_t n = Channels;
    for (uint32_t c = 0; c < n; ++c) {
      const auto field = [&](uint32_t at) { return static_cast<int16_t>(LoadU16(&block[n + 2 * (at * n + c)])); };
      p[c] = {Table[block[c]], field(0), field(1), field(2)};
      out[c] = static_cast<int16_t>(p[c].Sample2);
      if (frames > 1) out[n + c] = static_cast<int16_t>(p[c].Sample1);
    }
    if (frames <= 2) return;
    const uint8_t* codes = block.data() + HeaderBytes(n);
    int16_t* to = out + 2 * n;
    const size_t samples = size_t{frames - 2} * n;
    Predictor& second = p[n - 1];  // a mono block's low nibbles go on with its one channel
    for (size_t i = 0; i + 1 < samples; i += 2, ++codes) {
      *to++ = p[0].Next(*codes >> 4);
      *to++ = second.Next(*codes & 0x0F);
    }
    if (samples % 2) *to = p[0].Next(*codes >> 4);
  }
};

}  // namespace

std::unique_ptr<SampleDecoder> MsAdpcmDecoderFor(const FormatRecord& format) {
  const uint32_t channels = format.Channels();
  const uint32_t blockBytes = format.BlockAlign();
  if (channels < 1 || channels > 2 || format.BitsPerSample() != 4) return nullptr;
  if (blockBytes < MsAdpcmCodec::HeaderBytes(channels)) return nullptr;
  const uint32_t blockFrames = MsAdpcmCodec::FramesIn(blockBytes, channels);
  const uint32_t claimed = format.SamplesPerBlock();
  if (claimed != 0 && claimed != blockFrames) return nullptr;
  const uint32_t pairs = format.CoefficientCount();
  if (pairs == 0 || pairs > kMaxPairs || FormatRecord::kCoefficientsAt + 4 * pairs > format.Size) return nullptr;
  MsAdpcmCodec codec{channels, blockBytes, blockFrames, pairs, {}};
  for (uint32_t i = 0; i < pairs; ++i) codec.Table[i] = {format.Coefficient(i, 0), format.Coefficient(i, 1)};
  return MakeBlockDecoder(codec);
}

}  // namespace audio
