// A byte source over bytes held in memory: the tests' and the fuzzer's files.
#pragma once

#include <algorithm>
#include <cstring>
#include <span>

#include "audio/byte_source.h"

namespace audio {

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint64_t Size() const override { return bytes_.size(); }
  size_t ReadAt(uint64_t position, void* dst, size_t bytes) override {
    if (position >= bytes_.size()) return 0;
    const size_t n = std::min<uint64_t>(bytes, bytes_.size() - position);
    std::memcpy(dst, bytes_.data() + position, n);
    return n;
  }

 private:
  std::span<const uint8_t> bytes_;
};

}  // namespace audio
