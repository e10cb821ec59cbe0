// What the WAV reader reads from: a file or a block of memory, read by position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace audio {

// Raised by a source whose file is no longer the one it opened: renamed or deleted meanwhile.
struct SourceLost : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t Size() const = 0;
  // Up to `bytes` bytes from `position` into dst in one read; how many came back (fewer only
  // where the source ends).
  virtual size_t ReadAt(uint64_t position, void* dst, size_t bytes) = 0;
};

}  // namespace audio
