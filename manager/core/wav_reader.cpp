/*
 * Loads a WAV file's format and sample bytes into a sink. ReadWav empties the sink's buffer and
 * opens the file; WavRead then walks the RIFF chunks and carries the format record and frame count
 * from one to the next, because a data chunk is interpreted by the fmt and fact chunks before it.
 * Failures leave as exceptions, and a WavError names the file.
 */
#include "manager/core/wav_reader.h"

#include <algorithm>
#include <array>

#include "manager/core/buffered_source.h"
#include "manager/core/riff_chunks.h"
#include "zoomdisp/core/int_math.h"

namespace manager {
namespace {

// One read of one file: the walk's state between chunks.
class WavRead {
 public:
  WavRead(const std::string& fileName, ByteSource& source, WavSink& sink)
      : fileName_(fileName), in_(source), sink_(sink) {}

  void Run() {
    ChunkInfo riff;
    if (!DescendRiff(in_, FourCC("WAVE"), riff)) Fail("WAVE chunk not found");
    ChunkInfo chunk;
    while (DescendChild(in_, riff, chunk)) {
      Take(riff, chunk);
      // Take gets the chunk by reference, so a data size cut down by HoldOnly is also the one
      // Ascend works with.
      Ascend(in_, chunk);
    }
  }

 private:
  // Being noreturn, it can end a switch case in TakeData without a break.
  [[noreturn]] void Fail(const char* text) const { throw WavError(fileName_ + ": " + text); }

  void Take(const ChunkInfo& riff, ChunkInfo& chunk) {
    // Has to come before the bounds check, which then judges a data chunk by the bytes the file
    // holds and not by its claim.
    if (chunk.Id == FourCC("data")) HoldOnly(chunk);
    if (chunk.End() > riff.End()) Fail("Chunk size mismatch");
    if (chunk.Id == FourCC("fmt ")) TakeFormat(chunk);
    else if (chunk.Id == FourCC("fact")) TakeFact();
    else if (chunk.Id == FourCC("data")) TakeData(chunk);
  }

  // A claimed size is no allocation request: an unfinished recording claims 0xFFFFFFFF bytes.
  void HoldOnly(ChunkInfo& chunk) const {
    // The comparison keeps the unsigned subtraction from wrapping. In a 1044-byte file with data
    // at offset 44, a claim of 0xFFFFFFFF becomes 1000.
    const uint64_t held = in_.Size() > chunk.DataOffset ? in_.Size() - chunk.DataOffset : 0;
    chunk.Size = static_cast<uint32_t>(std::min<uint64_t>(chunk.Size, held));
  }

  void TakeFormat(const ChunkInfo& chunk) {
    // The first fmt chunk with a nonzero tag wins; later ones are ignored.
    if (format_.FormatTag() != 0) return;
    // Keeps the read below within the record's 50 bytes.
    if (chunk.Size > FormatRecord::kBytes) Fail("ADPCM, unexpected number of coefficients");
    if (in_.Read(format_.Bytes.data(), chunk.Size) < chunk.Size) Fail("Error reading 'fmt ' chunk");
  }

  void TakeFact() {
    // Only ADPCM takes its frame count from a fact chunk, and only from one that follows the fmt
    // chunk; for PCM, TakeData computes it.
    if (frames_ != 0 || format_.FormatTag() != kFormatAdpcm) return;
    std::array<uint8_t, 4> count{};
    in_.Read(count.data(), count.size());
    frames_ = static_cast<int32_t>(LoadU32(count.data()));
  }

  void TakeData(const ChunkInfo& chunk) {
    const WavFormat format = format_.Format();
    uint32_t bytesPerFrame = 0;
    switch (format.FormatTag) {
      case 0: Fail("No 'fmt ' chunk");
      case kFormatPcm:
        bytesPerFrame = Quotient(format.AvgBytesPerSec, format.SamplesPerSec);
        // 16000 bytes per second at 8000 samples give 2 bytes per frame. A byte rate below the
        // sample rate gives 0, by which FramesIn would divide.
        if (bytesPerFrame == 0) throw zoomdisp::DivByZeroError();  // before a buffer is taken
        break;
      case kFormatAdpcm: break;
      default: Fail("'fmt ' chunk exists, but unknown format");
    }
    SampleBuffer& samples = sink_.Samples();
    // The buffer is cut to what was really read, so the PCM frame count covers only bytes from the
    // file. A further data chunk replaces the earlier one's bytes.
    samples.Shorten(in_.ReadDirect(samples.Take(chunk.Size), chunk.Size));
    if (format.FormatTag == kFormatPcm) frames_ = FramesIn(samples.Size(), bytesPerFrame);
    sink_.DataChunkRead(format, frames_);
  }

  // The platform's unsigned division, with its error for a zero divisor.
  static uint32_t Quotient(uint32_t dividend, uint32_t divisor) {
    if (divisor == 0) throw zoomdisp::DivByZeroError();
    return dividend / divisor;
  }
  static int32_t FramesIn(size_t bytes, uint32_t bytesPerFrame) {
    return static_cast<int32_t>(std::min<uint64_t>(bytes / bytesPerFrame, INT32_MAX));
  }

  // Held by reference, so the name has to outlive the walk.
  const std::string& fileName_;
  BufferedSource in_;
  WavSink& sink_;
  FormatRecord format_;
  int32_t frames_ = 0;
};

}  // namespace

void ReadWav(const std::string& fileName, const WavFiles& files, WavSink& sink) {
  // Released before the checks, so a file that fails to open leaves no samples of the previous one
  // behind.
  sink.Samples().Release();
  if (fileName.empty() || !files.Exists(fileName)) throw WavError("File " + fileName + " not found.");
  const std::unique_ptr<ByteSource> source = files.Open(fileName);
  if (!source) throw WavError(fileName + ": mmioOpen failed");
  WavRead(fileName, *source, sink).Run();
}

}  // namespace manager
