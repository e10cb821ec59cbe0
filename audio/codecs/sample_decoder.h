// How a coded data chunk becomes 16-bit samples, interleaved as PCM frames (channel 0 first): the
// interface each decoder of audio/codecs/ implements, and the block loop the codings in blocks share.
// DecoderFor (audio/decoder_for.h) picks the decoder from the fmt chunk.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "audio/part_runner.h"
#include "audio/wav_format.h"

namespace audio {

// What a coding carries from one block to the next, where its blocks do not start afresh: a copy
// kept at a block lets decoding start again there.
class DecoderState {
 public:
  virtual ~DecoderState() = default;
  virtual std::unique_ptr<DecoderState> Copy() const = 0;
};

class SampleDecoder {
 public:
  virtual ~SampleDecoder() = default;
  virtual uint32_t Channels() const = 0;
  // The frames the bytes decode to: every whole block, and a last partial block as far as its
  // bytes go. Counting ends before the first block whose header cannot be decoded.
  virtual uint64_t Frames(std::span<const uint8_t> coded) const = 0;
  // What a header alone tells of `bytes` coded bytes: the frames they decode to when every block
  // does.
  virtual uint64_t FramesOfBytes(uint64_t bytes) const = 0;
  // Decoding in pieces: the coded bytes are blocks of BlockBytes() (a frame's bytes for a coding
  // without blocks) of BlockFrames() frames each, and a piece starts at a block.
  virtual uint32_t BlockBytes() const = 0;
  virtual uint32_t BlockFrames() const = 0;
  // The state at the message's first block; null when every block starts afresh.
  virtual std::unique_ptr<DecoderState> StartState() const { return nullptr; }
  // The first out.size() / Channels() frames of the bytes, at most Frames(coded) of them, into out,
  // going on from `state` (which moves past the blocks decoded; null for a coding without one);
  // parts of a long message of a coding without state may go to the threads given.
  virtual void DecodeFrom(DecoderState* state, std::span<const uint8_t> coded, std::span<int16_t> out,
                          const PartRunner& threads) const = 0;
  // The bytes from the message's first block on.
  void Decode(std::span<const uint8_t> coded, std::span<int16_t> out, const PartRunner& threads) const {
    DecodeFrom(StartState().get(), coded, out, threads);
  }
};

// A coding decoded elsewhere (the platform's codecs), whose bytes give a number of frames that only
// decoding tells: fed a data chunk's bytes in order from its first, it gives the frames they decode to.
class StreamDecoder {
 public:
  virtual ~StreamDecoder() = default;
  virtual uint32_t Channels() const = 0;
  // The coding's name as the decoder's maker gives it.
  virtual std::wstring Name() const = 0;
  // How many coded bytes to feed at once.
  virtual size_t FeedBytes() const = 0;
  // Decoding starts again at the chunk's first byte.
  virtual void Restart() = 0;
  // The frames of `coded`, the bytes that follow those fed since the start (`last`: they end the
  // chunk), appended to out; false where the decoder fails, which ends the frames.
  virtual bool Decode(std::span<const uint8_t> coded, bool last, std::vector<int16_t>& out) = 0;
};

// Where a coding that none of audio/codecs reads may still be decoded: the platform side fills it.
class OtherDecoders {
 public:
  virtual ~OtherDecoders() = default;
  // Null when nothing decodes the format.
  virtual std::unique_ptr<StreamDecoder> DecoderFor(const FormatRecord& format) const = 0;
};

// A coding in blocks of a fixed size, each decoded on its own except for what a stream keeps from
// one block to the next (Codec::Stream: an empty one lets blocks decode on several threads as they
// are; one that carries state is compared with == to find where two decodings meet). Codec gives:
//   uint32_t Channels, BlockBytes, BlockFrames;
//   bool Sound(block): the block's header can be decoded (block is at least a byte long);
//   uint32_t PartialFrames(bytes): frames of a block cut to bytes (fewer than BlockBytes);
//   Stream; void DecodeBlock(Stream&, block, frames, out): frames (at most the block's) into out.
// A coding may decode in two stages, the first (Codec::Lead) carrying state that two decodings of
// periodic sound may never meet on, cheap beside the second: then Codec gives
//   Lead; void Excite(block, frames, lead): what of the first stage carries no state (16-bit frames);
//   void LeadBlock(Lead&, block, frames, lead): the first stage's frames from that, in place;
//   void DecodeBlock(Stream&, block, lead, frames, out): the second stage from them;
// LeadBlock runs over the blocks in order, the rest is shared among threads.
template <class Codec>
concept TwoStages = requires { typename Codec::Lead; };

template <class Codec>
struct LeadOf {
  struct type {};
};
template <TwoStages Codec>
struct LeadOf<Codec> {
  using type = typename Codec::Lead;
};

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

  // The whole blocks, and a cut last block by its size alone: zeros make a header that decodes.
  uint64_t FramesOfBytes(uint64_t bytes) const override {
    const std::vector<uint8_t> cut(static_cast<size_t>(bytes % codec_.BlockBytes));
    return bytes / codec_.BlockBytes * codec_.BlockFrames + Frames(cut);
  }

  uint32_t BlockBytes() const override { return codec_.BlockBytes; }
  uint32_t BlockFrames() const override { return codec_.BlockFrames; }

  std::unique_ptr<DecoderState> StartState() const override {
    if constexpr (kCarries) return std::make_unique<State>();
    return nullptr;
  }

  void DecodeFrom(DecoderState* state, std::span<const uint8_t> coded, std::span<int16_t> out,
                  const PartRunner& threads) const override {
    const uint64_t frames = out.size() / codec_.Channels;
    const uint64_t blocks = (frames + codec_.BlockFrames - 1) / codec_.BlockFrames;
    if constexpr (kCarries) {
      State& st = static_cast<State&>(*state);
      const int16_t* lead = nullptr;
      if constexpr (kLeads) {
        std::vector<int16_t>& firstStage = st.Scratch;
        firstStage.resize(out.size());
        // What of the first stage carries nothing is shared among threads; then its state is
        // carried through the blocks in order.
        InShares(SharedParts(out.size(), threads), blocks, threads, [&](uint64_t first, uint64_t end) {
          EachBlock(coded, frames, first, end, [&](std::span<const uint8_t> block, uint32_t n, uint64_t at) {
            codec_.Excite(block, n, firstStage.data() + at);
          });
        });
        EachBlock(coded, frames, 0, blocks, [&](std::span<const uint8_t> block, uint32_t n, uint64_t at) {
          codec_.LeadBlock(st.Lead, block, n, firstStage.data() + at);
        });
        lead = firstStage.data();
      }
      DecodeCarried(st.Stream, coded, lead, out, frames, blocks, threads);
    } else {
      // Blocks that start afresh decode on their own: a long message is shared among a few threads.
      InShares(SharedParts(out.size(), threads), blocks, threads, [&](uint64_t first, uint64_t end) {
        typename Codec::Stream stream{};
        DecodeBlocks(stream, coded, nullptr, out, frames, first, end);
      });
    }
  }

 private:
  static constexpr size_t kSamplesPerThread = size_t{1} << 19;
  static constexpr unsigned kMaxThreads = 4;
  static constexpr bool kLeads = TwoStages<Codec>;
  static constexpr bool kCarries = kLeads || !std::is_empty_v<typename Codec::Stream>;
  static constexpr uint64_t kMinPartBlocks = 128;
  static constexpr uint64_t kMendBlocks = 512;

  struct State final : DecoderState {
    [[no_unique_address]] typename LeadOf<Codec>::type Lead{};
    typename Codec::Stream Stream{};
    std::vector<int16_t> Scratch;  // the first stage's frames, kept from one piece to the next; no state
    std::unique_ptr<DecoderState> Copy() const override {
      auto copy = std::make_unique<State>();
      copy->Lead = Lead;
      copy->Stream = Stream;
      return copy;
    }
  };

  // Blocks that carry state, shared among threads all the same: each part after the first starts
  // from a fresh stream and keeps the streams it met at its first kMendBlocks blocks. Then, in turn,
  // each is decoded again from the true stream at its start until that stream equals the one the
  // part met there (nothing that decides what follows differs: a few dozen blocks of speech); from
  // there on its samples are a single pass's. A part whose streams never meet is decoded again whole.
  void DecodeCarried(typename Codec::Stream& stream, std::span<const uint8_t> coded, const int16_t* lead,
                     std::span<int16_t> out, uint64_t frames, uint64_t blocks, const PartRunner& threads) const {
    const uint64_t most = std::min<uint64_t>({threads.Processors(), kMaxThreads, blocks / kMinPartBlocks});
    const auto parts = static_cast<unsigned>(std::max<uint64_t>(most, 1));
    if (parts == 1) return DecodeBlocks(stream, coded, lead, out, frames, 0, blocks);
    const uint64_t share = (blocks + parts - 1) / parts;
    struct Part {
      typename Codec::Stream End{};
      std::vector<typename Codec::Stream> Met;
    };
    std::vector<Part> part(parts);  // taken here, so that the threads allocate nothing
    for (unsigned t = 1; t < parts; ++t) part[t].Met.reserve(kMendBlocks);
    part[0].End = stream;
    threads.Run(parts, [&](unsigned t) {
      Part& p = part[t];
      for (uint64_t b = t * share; b < std::min(blocks, (t + 1) * share); ++b) {
        if (t > 0 && p.Met.size() < kMendBlocks) p.Met.push_back(p.End);
        DecodeBlocks(p.End, coded, lead, out, frames, b, b + 1);
      }
    });
    stream = part[0].End;
    for (unsigned t = 1; t < parts; ++t) {
      const uint64_t first = t * share, end = std::min(blocks, first + share);
      uint64_t b = first;
      for (; b < end && !(b - first < part[t].Met.size() && stream == part[t].Met[b - first]); ++b)
        DecodeBlocks(stream, coded, lead, out, frames, b, b + 1);
      if (b < end) stream = part[t].End;
    }
  }

  // A long message of blocks that start afresh is shared among a few threads.
  static unsigned SharedParts(size_t samples, const PartRunner& threads) {
    return samples >= kSamplesPerThread ? std::clamp(threads.Processors(), 1u, kMaxThreads) : 1u;
  }

  // part(first, end) for `parts` even shares of the blocks, side by side.
  template <class Part>
  static void InShares(unsigned parts, uint64_t blocks, const PartRunner& threads, const Part& part) {
    const uint64_t share = (blocks + parts - 1) / parts;
    threads.Run(parts, [&](unsigned t) { part(std::min(blocks, t * share), std::min(blocks, (t + 1) * share)); });
  }

  // each(block, frames, sample) for blocks [first, end) of a message of `frames` frames: the block's
  // bytes, its frames and where its first sample goes.
  template <class Each>
  void EachBlock(std::span<const uint8_t> coded, uint64_t frames, uint64_t first, uint64_t end,
                 const Each& each) const {
    for (uint64_t b = first; b < end; ++b) {
      const uint64_t start = b * codec_.BlockFrames;
      const auto n = static_cast<uint32_t>(std::min<uint64_t>(frames - start, codec_.BlockFrames));
      each(BlockAt(coded, static_cast<size_t>(b * codec_.BlockBytes)), n, start * codec_.Channels);
    }
  }

  // Blocks [first, end) of a message of `frames` frames; `lead` holds the first stage's frames of a
  // coding in two stages.
  void DecodeBlocks(typename Codec::Stream& stream, std::span<const uint8_t> coded, const int16_t* lead,
                    std::span<int16_t> out, uint64_t frames, uint64_t first, uint64_t end) const {
    EachBlock(coded, frames, first, end, [&](std::span<const uint8_t> block, uint32_t n, uint64_t at) {
      if constexpr (kLeads) codec_.DecodeBlock(stream, block, lead + at, n, out.data() + at);
      else codec_.DecodeBlock(stream, block, n, out.data() + at);
    });
  }

  std::span<const uint8_t> BlockAt(std::span<const uint8_t> coded, size_t at) const {
    return coded.subspan(at, std::min<size_t>(codec_.BlockBytes, coded.size() - at));
  }

  Codec codec_;
};

template <class Codec>
std::unique_ptr<SampleDecoder> MakeBlockDecoder(const Codec& codec) {
  return std::make_unique<BlockDecoder<Codec>>(codec);
}

}  // namespace audio
