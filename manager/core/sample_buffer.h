// The bytes of a data chunk in one block, taken without clearing: the file's bytes fill it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace manager {

class SampleBuffer {
 public:
  bool Empty() const { return size_ == 0; }
  size_t Size() const { return size_; }
  const uint8_t* Data() const { return bytes_.get(); }

  void Release() {
    bytes_.reset();
    size_ = 0;
  }
  // The old block goes first, so two never coexist.
  uint8_t* Take(size_t bytes) {
    Release();
    bytes_.reset(new uint8_t[bytes]);
    size_ = bytes;
    return bytes_.get();
  }
  // Keeps only what a read filled.
  void Shorten(size_t bytes) {
    if (bytes < size_) size_ = bytes;
  }

 private:
  std::unique_ptr<uint8_t[]> bytes_;
  size_t size_ = 0;
};

}  // namespace manager
