// Faster or slower at the same pitch: waveform-similarity overlap-add (WSOLA). The output is made of
// windows of the input, each cross-faded into the one before at the point of the input that best
// continues it, so the waveform keeps its period (the pitch) while the windows are taken from the
// input faster or slower than they are laid down.
//
// Chosen sizes, from the rate (so they are the same in milliseconds at every rate):
// - windows of 30 ms laid down every 15 ms (Hann window, 50 % overlap: the rising and the falling half
//   sum to exactly 1, so a cross-fade never leaves the range of the two signals it joins, and at 1x it
//   gives back the input's samples exactly). 30 ms holds two or three periods of a speaking voice and is
//   shorter than its sounds, so nothing is smeared; a 15 ms cross-fade spans more than one period, so
//   the joins are not heard.
// - a search of 8 ms either side of the window's place in the message's time: 16 ms spans one period of
//   the lowest voices (about 62 Hz), so a window in phase with the one before is always among the
//   candidates. The best is the one whose first 15 ms correlate most (normalised by its energy) with the
//   15 ms that would have followed the window before.
// At 1x no search is made: each window follows on from the last, so the samples pass through as they are
// and a change of speed joins there like any other window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "audio/frame_source.h"

namespace audio {

class TimeStretch {
 public:
  // Reads `input` on from its current frame, which is frame 0 of what it stretches.
  TimeStretch(FrameSource& input, int speedPercent);

  // Takes effect from the next window on (within 15 ms).
  void SetSpeed(int percent);
  // Up to out.size() / channels frames; 0 once the input is used up and all of it given.
  size_t Render(std::span<int16_t> out);
  // The input frame heard at the `played`-th frame given. Over a window it moves evenly from where the
  // last one left off to the next window's place in the message's time (at 1x: to the frame that
  // follows the window's samples, so it is exact there); the samples themselves come from up to 8 ms
  // either side of it. It never moves back, and reaches the input's end with the sound.
  uint64_t InputFrameAt(uint64_t played) const;

 private:
  // Output frames [outStart, outStart + outFrames) stand for input frames moving evenly from
  // inputStart over inputFrames.
  struct Run {
    uint64_t outStart, outFrames;
    uint64_t inputStart, inputFrames;
  };

  void MakeWindow();
  void MakeTail();
  // Reads the input until the buffer holds frame `end` (exclusive) or the input ends.
  void Fill(int64_t end);
  // Drops buffered frames before `frame`, which no later window needs.
  void Drop(int64_t frame);
  int64_t BufferEnd() const { return bufferStart_ + static_cast<int64_t>(mono_.size()); }
  int64_t BestStart(int64_t lo, int64_t hi) const;
  void Emit(int64_t fadeOut, int64_t fadeIn);
  // The window of `frames` frames laid down next leaves the heard frame at `heardEnd`.
  void Mark(int64_t heardEnd, int64_t frames);

  FrameSource& input_;
  const uint32_t channels_;
  const int64_t hop_;     // frames laid down per window (half a window)
  const int64_t search_;  // frames searched either side
  std::vector<float> rise_;  // the rising half of the window; the falling half is 1 - rise

  int speed_;
  int64_t continuation_ = 0;  // the input frame that follows on from the last window laid down
  int64_t nominal_ = 0;       // the next window's place in the message's time
  bool started_ = false;
  bool ended_ = false;        // the tail is laid down

  // Buffered input frames [bufferStart_, bufferStart_ + frames): interleaved, and mixed to one channel
  // for the search.
  int64_t bufferStart_ = 0;
  std::vector<int16_t> samples_;
  std::vector<float> mono_;
  bool inputEnded_ = false;
  std::vector<int16_t> readBlock_;

  std::vector<int16_t> ready_;  // laid down, not yet given
  size_t readyAt_ = 0;          // frames of ready_ already given
  uint64_t made_ = 0;           // frames laid down so far
  std::vector<Run> runs_;
  uint64_t heardEnd_ = 0;
};

}  // namespace audio
