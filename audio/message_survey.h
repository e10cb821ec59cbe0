// One look over a whole message, in pieces, before it plays: its loudest sample (for levelling), its
// long silences and a closing busy tone (for skipping), and from them what of it is heard.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/frame_source.h"
#include "audio/kept_frames.h"

namespace audio {

struct MessageSurvey {
  int32_t peak = 0;                    // the loudest sample's magnitude, over all channels
  std::vector<FrameRange> longQuiet;   // stretches quieter than 1/100 of the peak that last over 1 s
  uint64_t voiceEnd = 0;               // where a closing busy tone begins, or the message's end
};

// Reads the message from its first frame to its end; it is left at its end.
MessageSurvey Survey(FrameSource& message);

// What plays of the message from frame `from` on, while skipping: up to the voice's end, each long
// silence (as much of it as lies after `from`, if that is still over 1 s) as its first 0.3 s.
std::vector<FrameRange> HeardRanges(const MessageSurvey& survey, uint64_t from, uint32_t sampleRate);

}  // namespace audio
