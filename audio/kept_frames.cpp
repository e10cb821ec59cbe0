/*
 * Joins the kept ranges of a message into one run of frames by running totals: keptStart_ has one
 * entry more than kept_, and a binary search in it finds a frame's range. With ranges [0, 100) and
 * [200, 300) it holds 0, 100, 200, so kept frame 150 is the message's 200 + 50 = 250.
 */
#include "audio/kept_frames.h"

#include <algorithm>
#include <utility>

namespace audio {

KeptFrames::KeptFrames(FrameSource& message, std::vector<FrameRange> kept) : message_(message), kept_(std::move(kept)) {
  keptStart_.push_back(0);
  for (const FrameRange& r : kept_) keptStart_.push_back(keptStart_.back() + (r.end - r.start));
}

size_t KeptFrames::Read(std::span<int16_t> out) {
  const uint32_t channels = Channels();
  const size_t wanted = out.size() / channels;
  size_t given = 0;
  while (given < wanted && frame_ < Frames()) {
    // The range holding frame_: the last one that starts at or before it and is not empty.
    const size_t i = static_cast<size_t>(std::upper_bound(keptStart_.begin(), keptStart_.end(), frame_) - keptStart_.begin()) - 1;
    const uint64_t at = kept_[i].start + (frame_ - keptStart_[i]);
    // Seeks only when the wanted frame is not where the last read ended; nobody else may move the
    // message between reads.
    if (at != messageAt_) message_.Seek(at);
    const size_t frames = static_cast<size_t>(std::min<uint64_t>(wanted - given, kept_[i].end - at));
    const size_t read = message_.Read(out.subspan(given * channels, frames * channels));
    messageAt_ = at + read;
    frame_ += read;
    given += read;
    if (read < frames) break;  // the message is shorter than it said
  }
  return given;
}

uint64_t KeptFrames::MessageFrame(uint64_t frame) const {
  if (frame >= Frames()) return kept_.back().end;
  const size_t i = static_cast<size_t>(std::upper_bound(keptStart_.begin(), keptStart_.end(), frame) - keptStart_.begin()) - 1;
  return kept_[i].start + (frame - keptStart_[i]);
}

}  // namespace audio
