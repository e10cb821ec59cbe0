// Read_wav's reading of one message file over the one chunk walk (audio/wav_chunks.h): each data
// chunk in turn into the sink's buffer. The form gives it the file system and itself as the sink; what
// the sink holds when a failure comes is what the form is left with.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "audio/byte_source.h"
#include "audio/part_runner.h"
#include "audio/sample_buffer.h"
#include "audio/wav_chunks.h"
#include "audio/wav_format.h"

namespace audio {

// The platform side: the file-exists test and opening for reading. Names are UTF-8.
class WavFiles {
 public:
  virtual ~WavFiles() = default;
  virtual bool Exists(const std::string& fileName) const = 0;
  // Null when the file cannot be opened.
  virtual std::unique_ptr<ByteSource> Open(const std::string& fileName) const = 0;
  // The threads a coded message may be decoded on.
  virtual const PartRunner& Threads() const { return RuntimeThreads(); }
  // The decoders of codings that none of ours reads; none by default.
  virtual const OtherDecoders* Others() const { return nullptr; }
};

// The samples of a data chunk were more than the process could hold: the sink was told of the chunk
// (its format and frames) with a buffer that holds none (SampleKind::TooLong).
struct MessageTooLong : WavError {
  explicit MessageTooLong(const std::string& fileName) : WavError(fileName + ": too long to hold") {}
};

// The form's share of a read.
class WavSink {
 public:
  virtual ~WavSink() = default;
  // SampleBuffer: released when a read starts, then the data chunk's bytes.
  virtual SampleBuffer& Samples() = 0;
  // The data chunk is in Samples(): the format fields and the display follow the file. Whatever it
  // throws ends the read.
  virtual void DataChunkRead(const WavFormat& format, int32_t frames) = 0;
};

// A data chunk of a coding that nothing decodes fails with UnknownFormat after the sink was told of
// it as a message that shows no sample (SampleKind::NotDrawn, none of its bytes held), of the frames
// its header tells (DataChunk::ToldFrames).
// Throws WavError with the messages of the reader (MessageTooLong among them), audio::DivByZeroError
// for a PCM header whose bytes per frame come out as 0 (before a buffer is taken), and what the sink
// throws.
void ReadWav(const std::string& fileName, const WavFiles& files, WavSink& sink);

}  // namespace audio
