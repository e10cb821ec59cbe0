// What the listener hears of a message: its frames at a speed (same pitch), with one gain that levels a
// quiet message, and with long silences and a closing busy tone skipped; and, for the progress, the
// message's frame that each played frame stands for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "audio/frame_source.h"

namespace audio {

struct PlayOptions {
  int speedPercent = 100;    // 75, 100, 125, 150 or 200
  bool level = false;        // one gain: the loudest sample to 90 % of full scale, at most 16 times
  bool skipSilence = false;  // silences over 1 s play as their first 0.3 s; a busy tone at the end is not played
};

// Not shared between threads by itself: a player that renders on one thread and asks for the heard
// frame on another holds one lock over both.
class PlayStream {
 public:
  // Reads the source in pieces; levelling and skipping look the message over once, in pieces, first.
  PlayStream(FrameSource& source, PlayOptions options);
  ~PlayStream();
  PlayStream(const PlayStream&) = delete;
  PlayStream& operator=(const PlayStream&) = delete;

  uint32_t Channels() const;
  uint32_t SampleRate() const;
  // Takes effect within 15 ms (from the next window of the time-scaling on), joined without a gap or a click.
  void SetSpeed(int percent);
  // The next Render starts with the message's frame `frame` (skips are found again from there).
  void Seek(uint64_t frame);
  // Up to out.size() / Channels() frames of sound into out; how many (0 once the message has ended).
  size_t Render(std::span<int16_t> out);
  // The message frame heard at the `played`-th frame that Render has given since the last Seek
  // (or since the start): the progress follows the message's own time, over speed and skips.
  uint64_t SourceFrameAt(uint64_t played) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace audio
