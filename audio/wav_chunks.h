// The one walk of a WAVE file's chunks before its samples, which the reader, the player's frames and
// the list's hint share, so that they agree on the format, the frame count and the errors for every
// layout. The rules: the first fmt chunk with a non-zero tag is the format, one of more than the
// format record's 50 bytes is refused; the first fact chunk counts wherever it stands before a data
// chunk, also before the fmt chunk; chunks of other ids (LIST, odd sizes with their pad byte) are
// passed over; every data chunk is given in turn, so of two the last is what a reader is left with.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "audio/byte_source.h"
#include "audio/codecs/sample_decoder.h"
#include "audio/wav_format.h"

namespace audio {

// The reader's own failures; the message is the one the user would see.
struct WavError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A data chunk and what the chunks before it said of it.
struct DataChunk {
  FormatRecord Format;
  uint32_t Fact = 0;    // the fact chunk's count; 0 when there was none
  uint64_t Offset = 0;  // file position of its first byte
  uint32_t Bytes = 0;   // of the chunk, as far as the file holds them

  // The bytes per frame of the header's two rates for PCM and float (never 0: a header that makes
  // it 0 is refused by the walk), 0 for the codings that count what they decode.
  uint32_t PcmBytesPerFrame() const;
  // The frames the chunk holds when every block decodes (a reader stops early at one that does not),
  // cut by a smaller fact count for the codings in blocks; at most 32 bits' worth. `decoder` is
  // DecoderFor(Format).
  int32_t Frames(const SampleDecoder* decoder) const;
  // The frames the header tells of a chunk that nothing decodes: the fact count, else its bytes at
  // the header's byte rate (none without one); at most 32 bits' worth.
  int32_t ToldFrames() const;
};

// The failure of a data chunk of a coding that nothing decodes.
WavError UnknownFormat(const std::string& fileName);

// Walks the chunks of the RIFF WAVE file and calls `data` with every data chunk in turn. Throws
// WavError ("NAME: text") with the reader's messages and DivByZeroError for a PCM header whose frames
// have no bytes, each at the chunk where the walk finds it.
void WalkChunks(ByteSource& file, const std::string& fileName, const std::function<void(const DataChunk&)>& data);

// The last data chunk of a walk that ends without error; none when the file has no data chunk.
std::optional<DataChunk> LastDataChunk(ByteSource& file, const std::string& fileName);

}  // namespace audio
