// A message file's frames as 16-bit samples, read in pieces from the file: PCM of 8, 16 or 24 bits
// (24-bit by its top 16 bits) and every coding the decoders know, the same samples the reader draws.
// Blocks that start afresh are decoded from wherever a read begins; a coding whose frames carry state
// (GSM 6.10) keeps a copy of its state every kCheckpointBlocks blocks it has passed, so that a seek
// decodes forward from the nearest copy at or before the frame. A coding that none of ours reads is
// decoded by the other decoders given, if one takes it: counted by decoding the whole chunk once when
// opened, read onward in order, and decoded again from the start for a frame before the last read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/byte_source.h"
#include "audio/codecs/sample_decoder.h"
#include "audio/frame_source.h"
#include "audio/part_runner.h"
#include "audio/wav_chunks.h"

namespace audio {

class MessageFrames final : public FrameSource {
 public:
  static constexpr uint64_t kCheckpointBlocks = 8192;
  static constexpr size_t kPieceBytes = size_t{1} << 24;

  // The file's last data chunk, the one the reader draws. Throws WavError and DivByZeroError as the
  // walk does (the name goes into the messages); a file without a data chunk, or in a format that is
  // not drawn, has no frames.
  explicit MessageFrames(std::unique_ptr<ByteSource> file, const std::string& fileName = {},
                         const OtherDecoders* others = nullptr);
  // A data chunk of a file that the caller keeps open; long reads of a coding without state may be
  // shared among the threads.
  MessageFrames(ByteSource& file, const DataChunk& data, const PartRunner& threads = OneThread(),
                const OtherDecoders* others = nullptr);

  uint32_t Channels() const override { return channels_; }
  uint32_t SampleRate() const override { return sampleRate_; }
  // As many as the header tells (DataChunk::Frames); fewer once a read has met a block that cannot
  // be decoded or the end of the file, where the reader's drawing ends too.
  uint64_t Frames() const override { return frames_; }
  size_t Read(std::span<int16_t> out) override;
  void Seek(uint64_t frame) override { position_ = std::min(frame, frames_); }

 private:
  void Open(const DataChunk& data, const OtherDecoders* others);
  void OpenElsewhere(const DataChunk& data, const OtherDecoders& others);
  size_t ReadStream(std::span<int16_t> out, uint64_t frames);
  // Feeds the next piece of the chunk to stream_; false once nothing more comes.
  bool FeedStream();
  void RestartStream();
  size_t ReadPcm(std::span<int16_t> out, uint64_t frames);
  size_t ReadCoded(std::span<int16_t> out, uint64_t frames);
  size_t ReadBlocks(std::span<int16_t> out, uint64_t blocks);
  size_t ReadFromBlock(std::span<int16_t> out, uint64_t frames);
  // The coded bytes of `blocks` blocks from block `first` into piece_; how many came back.
  std::span<const uint8_t> ReadPiece(uint64_t first, uint64_t blocks);
  // The state at the start of block b (codings with state only).
  void Reach(uint64_t block);
  void Passed(uint64_t blocks);
  // The frames end at `frame`: the file or a block ended them.
  size_t EndAt(uint64_t frame);

  std::unique_ptr<ByteSource> owned_;
  ByteSource& file_;
  const PartRunner& threads_;
  uint32_t channels_ = 0;
  uint32_t sampleRate_ = 0;
  uint64_t frames_ = 0;
  uint64_t position_ = 0;
  uint64_t offset_ = 0;         // of the data chunk in the file
  uint32_t sampleBytes_ = 0;    // PCM: bytes of one sample
  std::unique_ptr<SampleDecoder> decoder_;
  std::unique_ptr<DecoderState> state_;  // at the start of block stateBlock_
  uint64_t stateBlock_ = 0;
  std::vector<std::unique_ptr<DecoderState>> checkpoints_;  // the state at every kCheckpointBlocks-th block
  std::vector<uint8_t> piece_;
  std::vector<int16_t> block_;  // the decoded block cachedBlock_, its first cachedFrames_ frames
  uint64_t cachedBlock_ = UINT64_MAX;
  uint32_t cachedFrames_ = 0;
  std::unique_ptr<StreamDecoder> stream_;  // a coding decoded elsewhere
  uint32_t bytes_ = 0;                     // of the data chunk
  uint64_t fed_ = 0;                       // bytes of the chunk that stream_ has been given
  bool streamEnded_ = false;
  uint64_t decodedFrame_ = 0;              // the frame at block_'s start, which stream_ gave last
};

}  // namespace audio
