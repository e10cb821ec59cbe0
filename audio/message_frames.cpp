/*
 * Reads a data chunk piece by piece as 16-bit frames. Open settles on one of three ways, which
 * Read then follows: a stream decoder fed in order, a block decoder, or packed PCM converted here.
 * All three move position_ and take frames_ as the end, which EndAt lowers when the bytes give out
 * early. For a coding that carries state between blocks, state_ belongs to the start of block
 * stateBlock_; Reach brings it to the block wanted, and Passed counts the blocks decoded and keeps
 * copies to return to.
 */
#include "audio/message_frames.h"

#include <algorithm>

#include "audio/decoder_for.h"
#include "audio/little_endian.h"

namespace audio {

MessageFrames::MessageFrames(std::unique_ptr<ByteSource> file, const std::string& fileName,
                             const OtherDecoders* others)
    : owned_(std::move(file)), file_(*owned_), threads_(OneThread()) {
  if (const std::optional<DataChunk> data = LastDataChunk(file_, fileName)) Open(*data, others);
}

MessageFrames::MessageFrames(ByteSource& file, const DataChunk& data, const PartRunner& threads,
                             const OtherDecoders* others)
    : file_(file), threads_(threads) {
  Open(data, others);
}

void MessageFrames::Open(const DataChunk& data, const OtherDecoders* others) {
  const WavFormat format = data.Format.Format();
  offset_ = data.Offset;
  if (!OursRead(data.Format.CodingTag())) {
    if (others && format.SamplesPerSec != 0) OpenElsewhere(data, *others);
    return;
  }
  decoder_ = DecoderFor(data.Format);
  const uint64_t frames = static_cast<uint64_t>(data.Frames(decoder_.get()));
  if (decoder_) {
    channels_ = decoder_->Channels();
    frames_ = std::min(frames, decoder_->FramesOfBytes(data.Bytes));
    state_ = decoder_->StartState();
    // The state at block 0 is the first checkpoint; Reach counts on there being at least one.
    if (state_) checkpoints_.push_back(state_->Copy());
    block_.resize(size_t{decoder_->BlockFrames()} * channels_);
  } else if (data.Format.CodingTag() == kFormatPcm &&
             (format.BitsPerSample == 8 || format.BitsPerSample == 16 || format.BitsPerSample == 24) &&
             format.Channels != 0) {
    channels_ = format.Channels;
    sampleBytes_ = format.BitsPerSample / 8u;
    // The view reads the samples packed, whatever the header's rates say a frame takes.
    frames_ = std::min<uint64_t>(frames, data.Bytes / (uint64_t{sampleBytes_} * channels_));
  }
  sampleRate_ = channels_ != 0 ? format.SamplesPerSec : 0;
}

void MessageFrames::OpenElsewhere(const DataChunk& data, const OtherDecoders& others) {
  stream_ = others.DecoderFor(data.Format);
  if (!stream_ || stream_->Channels() == 0) return stream_.reset();
  bytes_ = data.Bytes;
  // The length is what the whole chunk decodes to.
  while (FeedStream()) frames_ += block_.size() / stream_->Channels();
  // The call that ended the loop may still have left frames in block_, which the loop did not
  // count.
  frames_ += block_.size() / stream_->Channels();
  channels_ = stream_->Channels();
  sampleRate_ = data.Format.Format().SamplesPerSec;
  RestartStream();
}

// Clearing block_ matters as much as the counters: FeedStream adds the frames still in it to
// decodedFrame_, which must be the number of block_'s first frame.
void MessageFrames::RestartStream() {
  stream_->Restart();
  fed_ = 0;
  streamEnded_ = false;
  decodedFrame_ = 0;
  block_.clear();
}

bool MessageFrames::FeedStream() {
  if (streamEnded_) return false;
  decodedFrame_ += block_.size() / stream_->Channels();
  block_.clear();
  const size_t want = static_cast<size_t>(std::min<uint64_t>(stream_->FeedBytes(), bytes_ - fed_));
  piece_.resize(want);
  const size_t got = want == 0 ? 0 : file_.ReadAt(offset_ + fed_, piece_.data(), want);
  fed_ += got;
  // A short read means the file ends before the chunk's stated size, so it ends the stream like
  // the chunk's last byte does.
  const bool last = got < want || fed_ == bytes_;
  streamEnded_ = !stream_->Decode(std::span(piece_).first(got), last, block_) || last;
  // Drops an incomplete last frame, so that dividing by the channels loses nothing and the next
  // piece starts at channel 0.
  block_.resize(block_.size() - block_.size() % stream_->Channels());
  return !streamEnded_;
}

// The frames from position_ on, out of what stream_ gave last, which goes on in order.
size_t MessageFrames::ReadStream(std::span<int16_t> out, uint64_t frames) {
  // The stream only goes forward, so a frame before block_ is reached by decoding again from the
  // chunk's first byte.
  if (position_ < decodedFrame_) RestartStream();
  const auto given = [&] { return decodedFrame_ + block_.size() / channels_; };
  while (position_ >= given()) {
    // False from FeedStream can come with a last piece of frames, hence the second look at given()
    // before ending.
    if (!FeedStream() && position_ >= given()) return EndAt(position_);
  }
  const uint64_t n = std::min(frames, given() - position_);
  std::copy_n(block_.begin() + static_cast<ptrdiff_t>((position_ - decodedFrame_) * channels_), n * channels_,
              out.begin());
  position_ += n;
  return static_cast<size_t>(n);
}

size_t MessageFrames::Read(std::span<int16_t> out) {
  if (channels_ == 0) return 0;
  // position_ must not be past frames_, or the unsigned difference wraps to a huge count.
  const uint64_t want = std::min<uint64_t>(out.size() / channels_, frames_ - position_);
  uint64_t done = 0;
  while (done < want && position_ < frames_) {  // a read may find the frames end early
    const std::span<int16_t> rest = out.subspan(static_cast<size_t>(done * channels_));
    const size_t n = stream_    ? ReadStream(rest, want - done)
                     : decoder_ ? ReadCoded(rest, want - done)
                                : ReadPcm(rest, want - done);
    if (n == 0) break;
    done += n;
  }
  return static_cast<size_t>(done);
}

size_t MessageFrames::ReadPcm(std::span<int16_t> out, uint64_t frames) {
  const size_t frameBytes = size_t{sampleBytes_} * channels_;
  // A piece is at most kPieceBytes but at least one frame, so a call may give fewer frames than
  // asked and Read loops.
  const size_t n = static_cast<size_t>(std::min<uint64_t>(frames, std::max<size_t>(kPieceBytes / frameBytes, 1)));
  piece_.resize(n * frameBytes);
  const size_t got = file_.ReadAt(offset_ + position_ * frameBytes, piece_.data(), piece_.size()) / frameBytes;
  const uint8_t* p = piece_.data();
  for (size_t i = 0; i < got * channels_; ++i, p += sampleBytes_) {
    switch (sampleBytes_) {
      // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
      // 32512.
      case 1: out[i] = static_cast<int16_t>((p[0] - 128) * 256); break;
      case 2: out[i] = static_cast<int16_t>(LoadU16(p)); break;
      // 24-bit samples lose their lowest byte, which comes first.
      default: out[i] = static_cast<int16_t>(LoadU16(p + 1)); break;
    }
  }
  if (got < n) return EndAt(position_ + got) + got;
  position_ += got;
  return got;
}

size_t MessageFrames::ReadCoded(std::span<int16_t> out, uint64_t frames) {
  const uint32_t blockFrames = decoder_->BlockFrames();
  // Whole blocks go straight into out; a block read from inside or in part passes through block_.
  if (position_ % blockFrames == 0 && frames >= blockFrames) return ReadBlocks(out, frames / blockFrames);
  return ReadFromBlock(out, frames);
}

size_t MessageFrames::ReadBlocks(std::span<int16_t> out, uint64_t blocks) {
  const uint32_t blockFrames = decoder_->BlockFrames();
  const uint64_t first = position_ / blockFrames;
  blocks = std::min<uint64_t>(blocks, std::max<uint64_t>(kPieceBytes / decoder_->BlockBytes(), 1));
  if (state_) blocks = std::min(blocks, kCheckpointBlocks - first % kCheckpointBlocks);  // no checkpoint passed over
  // Must come before ReadPiece: Reach may read blocks of its own into piece_, the buffer that
  // coded points into.
  Reach(first);
  const std::span<const uint8_t> coded = ReadPiece(first, blocks);
  const uint64_t whole = blocks * blockFrames;
  const uint64_t n = std::min(whole, decoder_->Frames(coded));
  decoder_->DecodeFrom(state_.get(), coded, out.first(static_cast<size_t>(n * channels_)), threads_);
  if (n < whole) return EndAt(position_ + n) + static_cast<size_t>(n);
  Passed(blocks);
  position_ += n;
  return static_cast<size_t>(n);
}

size_t MessageFrames::ReadFromBlock(std::span<int16_t> out, uint64_t frames) {
  const uint32_t blockFrames = decoder_->BlockFrames();
  const uint64_t block = position_ / blockFrames;
  // Small reads inside one block decode it once. This also spares a coding with state from going
  // back to a checkpoint for each of them, as state_ is already past the block.
  if (cachedBlock_ != block) {
    Reach(block);
    const std::span<const uint8_t> coded = ReadPiece(block, 1);
    // The block's size, the bytes read and the message's end each set a limit. With blocks of 100
    // frames, frames_ at 250 and position_ at 220, block 2 keeps 50 frames, and at most 30 of them
    // are given from at = 20.
    cachedFrames_ = static_cast<uint32_t>(
        std::min({uint64_t{blockFrames}, decoder_->Frames(coded), frames_ - block * blockFrames}));
    decoder_->DecodeFrom(state_.get(), coded, std::span(block_).first(size_t{cachedFrames_} * channels_), threads_);
    cachedBlock_ = block;
    Passed(1);
  }
  const uint64_t at = position_ - block * blockFrames;
  if (at >= cachedFrames_) return EndAt(position_);
  const uint64_t n = std::min<uint64_t>(frames, cachedFrames_ - at);
  std::copy_n(block_.begin() + static_cast<ptrdiff_t>(at * channels_), n * channels_, out.begin());
  position_ += n;
  return static_cast<size_t>(n);
}

// The span points into piece_ and holds until the next call; it is shorter than asked where the
// file ends. A partial last block is asked for whole, so bytes after the chunk may come along, and
// the limit by frames_ in ReadFromBlock leaves their frames out.
std::span<const uint8_t> MessageFrames::ReadPiece(uint64_t first, uint64_t blocks) {
  const uint32_t blockBytes = decoder_->BlockBytes();
  piece_.resize(static_cast<size_t>(blocks * blockBytes));
  return {piece_.data(), file_.ReadAt(offset_ + first * blockBytes, piece_.data(), piece_.size())};
}

// Goes back to a checkpoint only if the state is past the block or a kept checkpoint lies nearer
// to it, then decodes up to the block and throws the samples away. Were kCheckpointBlocks 100,
// with copies for blocks 0, 100 and 200, going from block 20 to 350 would load the copy at 200 and
// decode 100 blocks, then 50, keeping a new copy at 300.
void MessageFrames::Reach(uint64_t block) {
  if (!state_ || stateBlock_ == block) return;
  const uint64_t nearest = std::min<uint64_t>(block / kCheckpointBlocks, checkpoints_.size() - 1) * kCheckpointBlocks;
  if (stateBlock_ > block || stateBlock_ < nearest) {
    state_ = checkpoints_[static_cast<size_t>(nearest / kCheckpointBlocks)]->Copy();
    stateBlock_ = nearest;
  }
  const uint32_t blockFrames = decoder_->BlockFrames();
  std::vector<int16_t> passed;
  while (stateBlock_ < block) {
    const uint64_t blocks = std::min(block - stateBlock_, kCheckpointBlocks - stateBlock_ % kCheckpointBlocks);
    const std::span<const uint8_t> coded = ReadPiece(stateBlock_, blocks);
    passed.resize(static_cast<size_t>(std::min(blocks * blockFrames, decoder_->Frames(coded)) * channels_));
    decoder_->DecodeFrom(state_.get(), coded, passed, threads_);
    Passed(blocks);
  }
}

void MessageFrames::Passed(uint64_t blocks) {
  if (!state_) return;
  stateBlock_ += blocks;
  // Entry i is the state at block i * kCheckpointBlocks, so a copy is added only when it is the
  // next in line; blocks decoded again add none. Callers stop at each multiple, or this test would
  // miss it.
  if (stateBlock_ % kCheckpointBlocks == 0 && stateBlock_ / kCheckpointBlocks == checkpoints_.size())
    checkpoints_.push_back(state_->Copy());
}

// Only ever lowers frames_. The 0 returned lets a caller end with nothing read, or add the frames
// it did get.
size_t MessageFrames::EndAt(uint64_t frame) {
  frames_ = std::min(frames_, frame);
  position_ = frames_;
  return 0;
}

}  // namespace audio
