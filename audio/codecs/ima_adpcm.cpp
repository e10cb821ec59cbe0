#include "audio/codecs/ima_adpcm.h"

#include <algorithm>
#include <array>

#include "audio/little_endian.h"

namespace audio {
namespace {

constexpr int kSteps = 89;
constexpr std::array<int32_t, kSteps> kStepSize{
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr std::array<int32_t, 8> kIndexChange{-1, -1, -1, -1, 2, 4, 6, 8};

// The difference a code makes at a step size, summed from the step's shifted parts as the
// published decoder does (a product rounds differently).
constexpr int32_t Difference(int32_t step, int code) {
  int32_t diff = step >> 3;
  if (code & 4) diff += step;
  if (code & 2) diff += step >> 1;
  if (code & 1) diff += step >> 2;
  return code & 8 ? -diff : diff;
}

// Per step index and code: the difference and the next step index, so a sample costs two loads.
struct Transition {
  int32_t Diff;
  int32_t Next;
};
constexpr std::array<std::array<Transition, 16>, kSteps> Transitions() {
  std::array<std::array<Transition, 16>, kSteps> t{};
  for (int index = 0; index < kSteps; ++index)
    for (int code = 0; code < 16; ++code) {
      const int32_t next = index + kIndexChange[code & 7];
      t[index][code] = {Difference(kStepSize[index], code), next < 0 ? 0 : next >= kSteps ? kSteps - 1 : next};
    }
  return t;
}
constexpr std::array<std::array<Transition, 16>, kSteps> kTransitions = Transitions();

struct ImaCodec {
  static constexpr uint32_t kGroupBytes = 4;  // 8 samples of one channel
  static constexpr uint32_t kGroupSamples = 8;

  uint32_t Channels;
  uint32_t BlockBytes;
  uint32_t BlockFrames;
  struct Stream {};  // every block starts afresh

  uint32_t HeaderBytes() const { return 4 * Channels; }
  uint32_t GroupsBytes() const { return kGroupBytes * Channels; }

  bool Sound(std::span<const uint8_t> block) const {
    if (block.size() < HeaderBytes()) return false;
    for (uint32_t c = 0; c < Channels; ++c)
      if (block[4 * c + 2] >= kSteps) return false;
    return true;
  }
  // The header's frame, the whole groups, and of a cut group the frames that its last channel
  // reaches (each channel's 4 bytes come after the ones before).
  uint32_t PartialFrames(size_t bytes) const {
    const size_t coded = bytes - HeaderBytes();
    const size_t rest = coded % GroupsBytes();
    const size_t lastChannelAt = kGroupBytes * (Channels - 1);
    const size_t cutFrames = rest > lastChannelAt ? 2 * (rest - lastChannelAt) : 0;
    return static_cast<uint32_t>(1 + coded / GroupsBytes() * kGroupSamples + cutFrames);
  }

  void DecodeBlock(Stream&, std::span<const uint8_t> block, uint32_t frames, int16_t* out) const {
    uint32_t c = 0;
    for (; c + 2 <= Channels; c += 2) DecodeChannels<2>(block, c, frames, out);
    if (c < Channels) DecodeChannels<1>(block, c, frames, out);
  }

  // N channels side by side from `first`: each one's samples depend on its last, so decoding two
  // at once lets their chains overlap.
  template <uint32_t N>
  void DecodeChannels(std::span<const uint8_t> block, uint32_t first, uint32_t frames, int16_t* out) const {
    std::array<int32_t, N> sample;
    std::array<const std::array<Transition, 16>*, N> at;
    for (uint32_t j = 0; j < N; ++j) {
      sample[j] = static_cast<int16_t>(LoadU16(&block[4 * (first + j)]));
      at[j] = &kTransitions[block[4 * (first + j) + 2]];
      out[first + j] = static_cast<int16_t>(sample[j]);
    }
    const uint8_t* codes = block.data() + HeaderBytes() + kGroupBytes * first;
    int16_t* to = out + Channels + first;
    for (uint32_t done = 1; done < frames; codes += GroupsBytes()) {
      const uint32_t n = std::min(kGroupSamples, frames - done);
      for (uint32_t i = 0; i < n; ++i, to += Channels) {
        for (uint32_t j = 0; j < N; ++j) {
          const uint8_t byte = codes[kGroupBytes * j + i / 2];
          const Transition t = (*at[j])[i & 1 ? byte >> 4 : byte & 0x0F];
          sample[j] = std::clamp(sample[j] + t.Diff, -32768, 32767);
          at[j] = &kTransitions[t.Next];
          to[j] = static_cast<int16_t>(sample[j]);
        }
      }
      done += n;
    }
  }
};

}  // namespace

std::unique_ptr<SampleDecoder> ImaAdpcmDecoderFor(const FormatRecord& format) {
  const uint32_t channels = format.Channels();
  const uint32_t blockBytes = format.BlockAlign();
  // A block is its header and whole groups of every channel.
  if (channels == 0 || format.BitsPerSample() != 4 || blockBytes < 4 * channels || blockBytes % (4 * channels) != 0)
    return nullptr;
  const uint32_t blockFrames = 1 + (blockBytes / (4 * channels) - 1) * ImaCodec::kGroupSamples;
  const uint32_t claimed = format.SamplesPerBlock();
  if (claimed != 0 && claimed != blockFrames) return nullptr;
  return MakeBlockDecoder(ImaCodec{channels, blockBytes, blockFrames});
}

}  // namespace audio
