// The parts of a message that are played, one after another, read as one FrameSource: what skipping
// leaves of the message, and the way back from a played frame to the message's own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "audio/frame_source.h"

namespace audio {

// The message's frames [start, end).
struct FrameRange {
  uint64_t start;
  uint64_t end;
};

class KeptFrames final : public FrameSource {
 public:
  // `kept`: at least one range, in order, none overlapping (a range may be empty).
  KeptFrames(FrameSource& message, std::vector<FrameRange> kept);

  uint32_t Channels() const override { return message_.Channels(); }
  uint32_t SampleRate() const override { return message_.SampleRate(); }
  uint64_t Frames() const override { return keptStart_.back(); }
  size_t Read(std::span<int16_t> out) override;
  void Seek(uint64_t frame) override { frame_ = std::min(frame, Frames()); }

  // The message's frame that kept frame `frame` is (the end of the last range for Frames() on).
  uint64_t MessageFrame(uint64_t frame) const;

 private:
  FrameSource& message_;
  std::vector<FrameRange> kept_;
  std::vector<uint64_t> keptStart_;  // kept frames before each range, then all of them
  uint64_t frame_ = 0;
  uint64_t messageAt_ = UINT64_MAX;  // where the message's next Read starts, if known
};

}  // namespace audio
