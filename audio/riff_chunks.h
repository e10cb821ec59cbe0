// The RIFF chunk walk of the multimedia file calls: find the RIFF chunk of a form type, descend into
// the sub-chunks of a parent one after another, ascend past a chunk and its pad byte.
#pragma once

#include <cstdint>

#include "audio/buffered_source.h"

namespace audio {

constexpr uint32_t FourCC(const char (&text)[5]) {
  return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 | uint32_t(uint8_t(text[2])) << 16 |
         uint32_t(uint8_t(text[3])) << 24;
}

struct ChunkInfo {
  uint32_t Id = 0;
  uint32_t Size = 0;  // data bytes, without the header and the pad byte
  uint32_t FormType = 0;
  uint64_t DataOffset = 0;  // 64-bit: offset plus size never wraps
  uint64_t End() const { return DataOffset + Size; }
};

// Searches the file's top-level chunks from the start for a RIFF chunk of the form type and leaves
// the position at its first sub-chunk. False when none is found.
bool DescendRiff(BufferedSource& in, uint32_t formType, ChunkInfo& riff);
// The chunk at the position, inside the parent. False at the parent's end or when no header can be
// read there.
bool DescendChild(BufferedSource& in, const ChunkInfo& parent, ChunkInfo& chunk);
// The position past the chunk and, for an odd size, its pad byte.
void Ascend(BufferedSource& in, const ChunkInfo& chunk);

}  // namespace audio
