#include "audio/wav_reader.h"

#include <algorithm>
#include <array>

#include "audio/buffered_source.h"
#include "audio/decoder_for.h"
#include "audio/integer_errors.h"
#include "audio/riff_chunks.h"

namespace audio {
namespace {

// One read of one file: the walk's state between chunks.
class WavRead {
 public:
  WavRead(const std::string& fileName, ByteSource& source, WavSink& sink, const PartRunner& threads)
      : fileName_(fileName), in_(source), sink_(sink), threads_(threads) {}

  void Run() {
    ChunkInfo riff;
    if (!DescendRiff(in_, FourCC("WAVE"), riff)) Fail("WAVE chunk not found");
    ChunkInfo chunk;
    while (DescendChild(in_, riff, chunk)) {
      Take(riff, chunk);
      Ascend(in_, chunk);
    }
  }

 private:
  [[noreturn]] void Fail(const char* text) const { throw WavError(fileName_ + ": " + text); }

  void Take(const ChunkInfo& riff, ChunkInfo& chunk) {
    if (chunk.Id == FourCC("data")) HoldOnly(chunk);
    if (chunk.End() > riff.End()) Fail("Chunk size mismatch");
    if (chunk.Id == FourCC("fmt ")) TakeFormat(chunk);
    else if (chunk.Id == FourCC("fact")) TakeFact();
    else if (chunk.Id == FourCC("data")) TakeData(chunk);
  }

  // A claimed size is no allocation request: an unfinished recording claims 0xFFFFFFFF bytes.
  void HoldOnly(ChunkInfo& chunk) const {
    const uint64_t held = in_.Size() > chunk.DataOffset ? in_.Size() - chunk.DataOffset : 0;
    chunk.Size = static_cast<uint32_t>(std::min<uint64_t>(chunk.Size, held));
  }

  void TakeFormat(const ChunkInfo& chunk) {
    if (format_.FormatTag() != 0) return;
    if (chunk.Size > FormatRecord::kBytes) Fail("ADPCM, unexpected number of coefficients");
    if (in_.Read(format_.Bytes.data(), chunk.Size) < chunk.Size) Fail("Error reading 'fmt ' chunk");
    format_.Size = chunk.Size;
  }

  // The samples per channel of a coding in blocks, whose last block may be padding.
  void TakeFact() {
    const uint16_t tag = format_.FormatTag();
    if (fact_ != 0 || !CutByFact(tag)) return;
    std::array<uint8_t, 4> count{};
    in_.Read(count.data(), count.size());
    fact_ = LoadU32(count.data());
  }

  void TakeData(const ChunkInfo& chunk) {
    const WavFormat format = format_.Format();
    const uint16_t coding = format_.CodingTag();
    uint32_t bytesPerFrame = 0;  // PCM's count of frames; the other codings count what they decode
    switch (coding) {
      case 0: Fail("No 'fmt ' chunk");
      case kFormatPcm:
      case kFormatIeeeFloat:
        bytesPerFrame = Quotient(format.AvgBytesPerSec, format.SamplesPerSec);
        if (bytesPerFrame == 0) throw DivByZeroError();  // before a buffer is taken
        break;
      case kFormatAdpcm:
      case kFormatAlaw:
      case kFormatMulaw:
      case kFormatImaAdpcm:
      case kFormatGsm610: break;
      default: Fail("'fmt ' chunk exists, but unknown format");
    }
    SampleBuffer& samples = sink_.Samples();
    samples.Release();  // an earlier data chunk's samples go before this one's bytes come
    int32_t frames = 0;
    if (const std::unique_ptr<SampleDecoder> decoder = DecoderFor(format_)) {
      frames = Decode(chunk.Size, *decoder, bytesPerFrame);
    } else {
      // PCM is drawn from the file's bytes; coded bytes without a decoder are kept, not drawn.
      const SampleKind kind = coding == kFormatPcm ? SampleKind::FileBytes : SampleKind::NotDrawn;
      samples.Shorten(in_.ReadDirect(samples.Take(chunk.Size, kind), chunk.Size));
      if (bytesPerFrame != 0) frames = FramesIn(samples.Size(), bytesPerFrame);
    }
    sink_.DataChunkRead(format, frames);
  }

  // The chunk's bytes, read at once, to 16-bit samples in the sample buffer; the frame count.
  int32_t Decode(uint32_t size, const SampleDecoder& decoder, uint32_t bytesPerFrame) {
    const std::unique_ptr<uint8_t[]> block(new uint8_t[size]);
    const std::span<const uint8_t> coded(block.get(), in_.ReadDirect(block.get(), size));
    uint64_t frames = decoder.Frames(coded);
    int32_t count = 0;
    if (bytesPerFrame != 0) {  // PCM's count stands, and no more frames are decoded than it has
      count = FramesIn(coded.size(), bytesPerFrame);
      frames = std::min<uint64_t>(frames, count);
    } else {
      count = CountedFrames(frames, fact_);
      frames = static_cast<uint64_t>(count);
    }
    const uint64_t samples = frames * decoder.Channels();
    decoder.Decode(coded, {sink_.Samples().TakeDecoded(samples), static_cast<size_t>(samples)}, threads_);
    return count;
  }

  // The platform's unsigned division, with its error for a zero divisor.
  static uint32_t Quotient(uint32_t dividend, uint32_t divisor) {
    if (divisor == 0) throw DivByZeroError();
    return dividend / divisor;
  }
  static int32_t FramesIn(size_t bytes, uint32_t bytesPerFrame) {
    return static_cast<int32_t>(std::min<uint64_t>(bytes / bytesPerFrame, INT32_MAX));
  }

  const std::string& fileName_;
  BufferedSource in_;
  WavSink& sink_;
  const PartRunner& threads_;
  FormatRecord format_;
  uint32_t fact_ = 0;  // 0 until a fact chunk gives a count
};

}  // namespace

void ReadWav(const std::string& fileName, const WavFiles& files, WavSink& sink) {
  sink.Samples().Release();
  if (fileName.empty() || !files.Exists(fileName)) throw WavError("File " + fileName + " not found.");
  const std::unique_ptr<ByteSource> source = files.Open(fileName);
  if (!source) throw WavError(fileName + ": mmioOpen failed");
  WavRead(fileName, *source, sink, files.Threads()).Run();
}

}  // namespace audio
