/*
 * Walks RIFF chunks by absolute positions: each header read records where its data starts, and
 * ascending seeks from there. A caller may therefore read any part of a chunk before moving on.
 */
#include "audio/riff_chunks.h"

#include <array>

#include "audio/little_endian.h"

namespace audio {
namespace {

bool ReadHeader(BufferedSource& in, ChunkInfo& chunk) {
  std::array<uint8_t, 8> header;
  if (in.Read(header.data(), header.size()) != header.size()) return false;
  chunk.Id = LoadU32(header.data());
  chunk.Size = LoadU32(header.data() + 4);
  chunk.FormType = 0;
  // Taken before any form type is read, so those four bytes count towards Size.
  chunk.DataOffset = in.Position();
  return true;
}

}  // namespace

bool DescendRiff(BufferedSource& in, uint32_t formType, ChunkInfo& riff) {
  in.Seek(0);
  ChunkInfo chunk;
  while (ReadHeader(in, chunk)) {
    std::array<uint8_t, 4> type;
    if (in.Read(type.data(), type.size()) != type.size()) return false;
    chunk.FormType = LoadU32(type.data());
    if (chunk.Id == FourCC("RIFF") && chunk.FormType == formType) {
      riff = chunk;
      return true;
    }
    Ascend(in, chunk);
  }
  return false;
}

bool DescendChild(BufferedSource& in, const ChunkInfo& parent, ChunkInfo& chunk) {
  if (in.Position() >= parent.End()) return false;
  return ReadHeader(in, chunk);
}

// Data at offset 20 with size 5 ends at 25, and the next header is sought at 26.
void Ascend(BufferedSource& in, const ChunkInfo& chunk) { in.Seek(chunk.End() + (chunk.Size & 1)); }

}  // namespace audio
