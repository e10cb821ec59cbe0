// How a coded data chunk becomes 16-bit samples, interleaved as PCM frames (channel 0 first), for the
// waveform view. One decoder per coding; DecoderFor picks it from the fmt chunk.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "manager/core/wav_format.h"

namespace manager {

class SampleDecoder {
 public:
  virtual ~SampleDecoder() = default;
  virtual uint32_t Channels() const = 0;
  // The frames the bytes decode to: every whole block, and a last partial block as far as its
  // bytes go. Counting ends before the first block whose header cannot be decoded.
  virtual uint64_t Frames(std::span<const uint8_t> coded) const = 0;
  // The first out.size() / Channels() frames of the bytes, at most Frames(coded) of them, into out.
  virtual void Decode(std::span<const uint8_t> coded, std::span<int16_t> out) const = 0;
};

// The decoder of the header's coding (CodingTag), or none for PCM of 8, 16 or 24 bits (drawn as the
// file holds it), for codings without a decoder, and for headers that no stream of their coding can
// have: channel counts, block aligns, samples per block or coefficient tables that do not fit it.
std::unique_ptr<SampleDecoder> DecoderFor(const FormatRecord& format);

// A coding in blocks of a fixed size, each decoded on its own except for what a stream keeps from
// one block to the next (Codec::Stream). Codec gives:
//   uint32_t Channels, BlockBytes, BlockFrames;
//   bool Sound(block): the block's header can be decoded (block is at least a byte long);
//   uint32_t PartialFrames(bytes): frames of a block cut to bytes (fewer than BlockBytes);
//   Stream; void DecodeBlock(Stream&, block, frames, out): frames (at most the block's) into out.
template <class Codec>
class BlockDecoder : public SampleDecoder {
 public:
  explicit BlockDecoder(const Codec& codec) : codec_(codec) {}

  uint32_t Channels() const override { return codec_.Channels; }

  uint64_t Frames(std::span<const uint8_t> coded) const override {
    uint64_t frames = 0;
    for (size_t at = 0; at < coded.size(); at += codec_.BlockBytes) {
      const std::span<const uint8_t> block = BlockAt(coded, at);
      if (!codec_.Sound(block)) break;
      frames += block.size() == codec_.BlockBytes ? codec_.BlockFrames : codec_.PartialFrames(block.size());
    }
    return frames;
  }

  void Decode(std::span<const uint8_t> coded, std::span<int16_t> out) const override {
    typename Codec::Stream stream{};
    uint64_t left = out.size() / codec_.Channels;
    int16_t* to = out.data();
    for (size_t at = 0; left > 0 && at < coded.size(); at += codec_.BlockBytes) {
      const auto frames = static_cast<uint32_t>(std::min<uint64_t>(left, codec_.BlockFrames));
      codec_.DecodeBlock(stream, BlockAt(coded, at), frames, to);
      to += size_t{frames} * codec_.Channels;
      left -= frames;
    }
  }

 private:
  std::span<const uint8_t> BlockAt(std::span<const uint8_t> coded, size_t at) const {
    return coded.subspan(at, std::min<size_t>(codec_.BlockBytes, coded.size() - at));
  }

  Codec codec_;
};

template <class Codec>
std::unique_ptr<SampleDecoder> MakeBlockDecoder(const Codec& codec) {
  return std::make_unique<BlockDecoder<Codec>>(codec);
}

}  // namespace manager
