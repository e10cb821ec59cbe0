// The samples of the last data chunk in one block, taken without clearing: the file's bytes, or the
// 16-bit samples decoded from them, fill it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace audio {

// What the block holds for the view.
enum class SampleKind : uint8_t {
  FileBytes,  // the data chunk's PCM bytes, read at the file's bits per sample
  Decoded16,  // 16-bit samples decoded from the data chunk, interleaved as PCM frames
  NotDrawn,   // coded bytes that no decoder could read (or none of them, for a coding nothing decodes)
  TooLong,    // none: the samples of the data chunk read were more than the process could hold
};

class SampleBuffer {
 public:
  bool Empty() const { return size_ == 0; }
  // A data chunk was read: its samples are held, or they were too long to hold.
  bool HasMessage() const { return size_ != 0 || kind_ == SampleKind::TooLong || kind_ == SampleKind::NotDrawn; }
  size_t Size() const { return size_; }
  const uint8_t* Data() const { return bytes_.get(); }
  SampleKind Kind() const { return kind_; }
  // The width the view reads the block at: the file's own for its PCM bytes, 16 for decoded
  // samples and for none too long to hold (the display is set up for the message, which shows no
  // sample), 0 (nothing drawn) for coded bytes.
  int32_t DrawnBits(int32_t fileBitsPerSample) const {
    switch (kind_) {
      case SampleKind::FileBytes: return fileBitsPerSample;
      case SampleKind::Decoded16:
      case SampleKind::TooLong: return 16;
      default: return 0;
    }
  }

  void Release() {
    bytes_.reset();
    size_ = 0;
    kind_ = SampleKind::FileBytes;
  }
  void MarkTooLong() {
    Release();
    kind_ = SampleKind::TooLong;
  }
  // A message in a coding that nothing decodes: none of its bytes are held.
  void MarkNotDrawn() {
    Release();
    kind_ = SampleKind::NotDrawn;
  }
  // The old block goes first, so two never coexist.
  uint8_t* Take(size_t bytes, SampleKind kind = SampleKind::FileBytes) {
    Release();
    bytes_.reset(new uint8_t[bytes]);
    size_ = bytes;
    kind_ = kind;
    return bytes_.get();
  }
  // A block for `samples` decoded samples; a count whose bytes do not fit size_t is out of memory.
  int16_t* TakeDecoded(uint64_t samples) {
    if (samples > SIZE_MAX / sizeof(int16_t)) throw std::bad_alloc();
    // A byte array provides the storage that the 16-bit samples live in.
    return reinterpret_cast<int16_t*>(Take(static_cast<size_t>(samples) * sizeof(int16_t), SampleKind::Decoded16));
  }
  // Keeps only what a read filled.
  void Shorten(size_t bytes) {
    if (bytes < size_) size_ = bytes;
  }

 private:
  std::unique_ptr<uint8_t[]> bytes_;
  size_t size_ = 0;
  SampleKind kind_ = SampleKind::FileBytes;
};

}  // namespace audio
