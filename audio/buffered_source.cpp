/*
 * Serves reads from a window of the source held in memory, which Read refills from the current
 * position whenever that lies outside it; seeks and direct reads move only the position.
 */
#include "audio/buffered_source.h"

#include <algorithm>
#include <cstring>

namespace audio {

bool BufferedSource::Refill() {
  bufferStart_ = position_;
  bufferFill_ = source_.ReadAt(position_, buffer_.data(), buffer_.size());
  return bufferFill_ > 0;
}

size_t BufferedSource::Read(void* dst, size_t bytes) {
  auto* out = static_cast<uint8_t*>(dst);
  size_t done = 0;
  while (done < bytes) {
    // Tested against absolute offsets on each pass, so a seek back into the window needs no new
    // read.
    const bool inBuffer = position_ >= bufferStart_ && position_ < bufferStart_ + bufferFill_;
    if (!inBuffer && !Refill()) break;
    const size_t at = static_cast<size_t>(position_ - bufferStart_);
    const size_t n = std::min(bytes - done, bufferFill_ - at);
    std::memcpy(out + done, buffer_.data() + at, n);
    done += n;
    position_ += n;
  }
  return done;
}

size_t BufferedSource::ReadDirect(void* dst, size_t bytes) {
  const size_t n = bytes == 0 ? 0 : source_.ReadAt(position_, dst, bytes);
  position_ += n;
  return n;
}

}  // namespace audio
