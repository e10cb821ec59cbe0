// A message's sound as 16-bit frames (interleaved, channel 0 first), read in pieces from any frame on,
// so that playing a long message never holds it whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace audio {

class FrameSource {
 public:
  virtual ~FrameSource() = default;
  virtual uint32_t Channels() const = 0;
  virtual uint32_t SampleRate() const = 0;
  virtual uint64_t Frames() const = 0;
  // Up to out.size() / Channels() frames from the current frame on, into out; how many came back
  // (0 at the end). The current frame moves past them.
  virtual size_t Read(std::span<int16_t> out) = 0;
  // The next Read starts at `frame` (at most Frames()).
  virtual void Seek(uint64_t frame) = 0;
};

}  // namespace audio
