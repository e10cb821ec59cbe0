/*
 * Gathers a WAVE file's format and fact count while walking its chunks in file order, and passes
 * both to a callback with the position and length of each data chunk. One record, found_, fills up
 * as the walk goes, so a data chunk sees just what stood before it. LastDataChunk runs the same
 * walk and keeps a copy of the final record, whose methods turn bytes into frame counts. Failures
 * leave as exceptions and end the walk.
 */
#include "audio/wav_chunks.h"

#include <algorithm>
#include <array>

#include "audio/buffered_source.h"
#include "audio/decoder_for.h"
#include "audio/integer_errors.h"
#include "audio/little_endian.h"
#include "audio/riff_chunks.h"

namespace audio {
namespace {

class ChunkWalk {
 public:
  ChunkWalk(ByteSource& file, const std::string& fileName) : in_(file), fileName_(fileName) {}

  void Run(const std::function<void(const DataChunk&)>& data) {
    ChunkInfo riff;
    if (!DescendRiff(in_, FourCC("WAVE"), riff)) Fail("WAVE chunk not found");
    ChunkInfo chunk;
    while (DescendChild(in_, riff, chunk)) {
      // Trimmed before the size check, so a data chunk is measured by what the file holds; other
      // chunks that reach past the RIFF chunk's end fail by their claimed size.
      if (chunk.Id == FourCC("data")) HoldOnly(chunk);
      if (chunk.End() > riff.End()) Fail("Chunk size mismatch");
      if (chunk.Id == FourCC("fmt ")) TakeFormat(chunk);
      else if (chunk.Id == FourCC("fact")) TakeFact(chunk);
      else if (chunk.Id == FourCC("data")) data(TakeData(chunk));
      Ascend(in_, chunk);
    }
  }

 private:
  [[noreturn]] void Fail(const char* text) const { throw WavError(fileName_ + ": " + text); }

  // A claimed size is no allocation request: an unfinished recording claims 0xFFFFFFFF bytes.
  void HoldOnly(ChunkInfo& chunk) const {
    // With data at offset 44 of a 1044-byte file, a claim of 0xFFFFFFFF becomes 1000. The
    // comparison keeps the unsigned subtraction from wrapping.
    const uint64_t held = in_.Size() > chunk.DataOffset ? in_.Size() - chunk.DataOffset : 0;
    chunk.Size = static_cast<uint32_t>(std::min<uint64_t>(chunk.Size, held));
  }

  void TakeFormat(const ChunkInfo& chunk) {
    FormatRecord& format = found_.Format;
    if (format.FormatTag() != 0) return;
    if (chunk.Size > FormatRecord::kBytes) Fail("ADPCM, unexpected number of coefficients");
    if (in_.Read(format.Bytes.data(), chunk.Size) < chunk.Size) Fail("Error reading 'fmt ' chunk");
    format.Size = chunk.Size;
  }

  void TakeFact(const ChunkInfo& chunk) {
    std::array<uint8_t, 4> count{};
    // A short or unreadable fact chunk is passed over without failing and leaves the place to a
    // later one; a stored count of 0 still takes it.
    if (hasFact_ || chunk.Size < count.size() || in_.Read(count.data(), count.size()) < count.size()) return;
    found_.Fact = LoadU32(count.data());
    hasFact_ = true;
  }

  // The result refers to found_, which the next data chunk overwrites, so a callback that keeps it
  // must copy it.
  const DataChunk& TakeData(const ChunkInfo& chunk) {
    switch (found_.Format.CodingTag()) {
      case 0: Fail("No 'fmt ' chunk");
      case kFormatPcm:
      case kFormatIeeeFloat: found_.PcmBytesPerFrame(); break;  // refuses a header whose frames have no bytes
      default: break;  // whether a coding is read is its decoder's question (UnknownFormat)
    }
    found_.Offset = chunk.DataOffset;
    found_.Bytes = chunk.Size;
    return found_;
  }

  BufferedSource in_;
  const std::string& fileName_;
  DataChunk found_;
  bool hasFact_ = false;
};

}  // namespace

uint32_t DataChunk::PcmBytesPerFrame() const {
  const uint16_t coding = Format.CodingTag();
  if (coding != kFormatPcm && coding != kFormatIeeeFloat) return 0;
  const WavFormat format = Format.Format();
  // The platform's unsigned division, with its error for a zero divisor.
  if (format.SamplesPerSec == 0 || format.AvgBytesPerSec / format.SamplesPerSec == 0) throw DivByZeroError();
  return format.AvgBytesPerSec / format.SamplesPerSec;
}

int32_t DataChunk::Frames(const SampleDecoder* decoder) const {
  // PCM and float ignore the decoder and the fact count, and a partial last frame is dropped: 1001
  // bytes at 4 a frame give 250.
  if (const uint32_t perFrame = PcmBytesPerFrame(); perFrame != 0)
    return static_cast<int32_t>(std::min<uint64_t>(Bytes / perFrame, INT32_MAX));
  if (!decoder) return 0;
  return CountedFrames(decoder->FramesOfBytes(Bytes), CutByFact(Format.FormatTag()) ? Fact : 0);
}

int32_t DataChunk::ToldFrames() const {
  const WavFormat format = Format.Format();
  uint64_t frames = Fact;
  // 1625000 bytes at 8000 frames and 1625 bytes a second give 8000000 frames; the product,
  // 13000000000, needs 64 bits.
  if (frames == 0 && format.AvgBytesPerSec != 0)
    frames = uint64_t{Bytes} * format.SamplesPerSec / format.AvgBytesPerSec;
  return static_cast<int32_t>(std::min<uint64_t>(frames, INT32_MAX));
}

WavError UnknownFormat(const std::string& fileName) {
  return WavError(fileName + ": 'fmt ' chunk exists, but unknown format");
}

void WalkChunks(ByteSource& file, const std::string& fileName, const std::function<void(const DataChunk&)>& data) {
  ChunkWalk(file, fileName).Run(data);
}

std::optional<DataChunk> LastDataChunk(ByteSource& file, const std::string& fileName) {
  std::optional<DataChunk> last;
  WalkChunks(file, fileName, [&](const DataChunk& chunk) { last = chunk; });
  return last;
}

}  // namespace audio
