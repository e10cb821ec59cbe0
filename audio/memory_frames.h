// Frames already decoded and held in memory, read as a FrameSource: for whoever holds a whole
// message's samples, and for tests. The samples are borrowed: they must outlive the source.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "audio/frame_source.h"

namespace audio {

class MemoryFrames final : public FrameSource {
 public:
  // `samples` interleaved, channel 0 first; a last incomplete frame is not read.
  MemoryFrames(std::span<const int16_t> samples, uint32_t channels, uint32_t sampleRate)
      : samples_(samples), channels_(channels), sampleRate_(sampleRate) {}

  uint32_t Channels() const override { return channels_; }
  uint32_t SampleRate() const override { return sampleRate_; }
  uint64_t Frames() const override { return samples_.size() / channels_; }

  size_t Read(std::span<int16_t> out) override {
    const size_t frames = static_cast<size_t>(std::min<uint64_t>(out.size() / channels_, Frames() - frame_));
    const auto from = samples_.begin() + static_cast<std::ptrdiff_t>(frame_ * channels_);
    std::copy(from, from + static_cast<std::ptrdiff_t>(frames * channels_), out.begin());
    frame_ += frames;
    return frames;
  }

  void Seek(uint64_t frame) override { frame_ = std::min(frame, Frames()); }

 private:
  std::span<const int16_t> samples_;
  uint32_t channels_;
  uint32_t sampleRate_;
  uint64_t frame_ = 0;
};

}  // namespace audio
