// A read position over a byte source with an 8 KB buffer for the small reads of chunk headers,
// and a direct read that takes a whole block from the source in one call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "audio/byte_source.h"

namespace audio {

class BufferedSource {
 public:
  static constexpr size_t kBufferBytes = 8192;

  explicit BufferedSource(ByteSource& source) : source_(source) {}
  BufferedSource(const BufferedSource&) = delete;
  BufferedSource& operator=(const BufferedSource&) = delete;

  uint64_t Size() const { return source_.Size(); }
  uint64_t Position() const { return position_; }
  // May lie beyond the end: reads there return nothing.
  void Seek(uint64_t position) { position_ = position; }
  // Bytes read at the position through the buffer; fewer than asked only at the end.
  size_t Read(void* dst, size_t bytes);
  // One read of the source at the position straight into dst, past the buffer.
  size_t ReadDirect(void* dst, size_t bytes);

 private:
  bool Refill();

  ByteSource& source_;
  std::array<uint8_t, kBufferBytes> buffer_;
  uint64_t bufferStart_ = 0;
  size_t bufferFill_ = 0;
  uint64_t position_ = 0;
};

}  // namespace audio
