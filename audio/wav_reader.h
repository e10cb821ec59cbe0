// Read_wav's reading of one message file: the chunk walk, its rules and its failure messages. The
// form gives it the file system and itself as the sink; what the sink holds when a failure comes is
// what the form is left with.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "audio/byte_source.h"
#include "audio/part_runner.h"
#include "audio/sample_buffer.h"
#include "audio/wav_format.h"

namespace audio {

// The reader's own failures; the message is the one the user would see.
struct WavError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The platform side: the file-exists test and opening for reading. Names are UTF-8.
class WavFiles {
 public:
  virtual ~WavFiles() = default;
  virtual bool Exists(const std::string& fileName) const = 0;
  // Null when the file cannot be opened.
  virtual std::unique_ptr<ByteSource> Open(const std::string& fileName) const = 0;
  // The threads a coded message may be decoded on.
  virtual const PartRunner& Threads() const { return RuntimeThreads(); }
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

// Throws WavError with the messages of the reader, audio::DivByZeroError for a PCM header whose
// bytes per frame come out as 0 (before a buffer is taken), std::bad_alloc, and what the sink throws.
void ReadWav(const std::string& fileName, const WavFiles& files, WavSink& sink);

}  // namespace audio
