// The busy or congestion tone that the exchange sends once the caller has hung up, found where it runs
// to the end of a message, so that the message can end where the voice ended.
//
// The rule. The message, mixed to one channel, is cut into windows of 40 ms (four 10 ms pieces),
// which resolve 25 Hz: enough to tell 425 Hz from speech and to take 480 and 620 Hz apart. For each,
// Goertzel's filter gives the energy at 425, 480 and 620 Hz as a share of the window's whole energy
// (both measured on sums of frames at about 8000 a second). A window is the tone's ("on") if it is not
// silent (its loudest sample at least 1/100 of the message's) and 425 Hz holds at least 60 % of its
// energy (Russian and European exchanges), or 480 and 620 Hz together 60 % and each at least 20 %
// (North American). Going back from the message's end, a window belongs to the tone while it is "on"
// in the same family as the loudest "on" window of the last 2 s, or "off": 20 dB or more below that
// window; a window between an "on" and an "off" one, part burst and part pause, counts as "on". In
// that run the bursts are counted back from the end: the last burst may be cut short but lasts at most
// 1.2 s; each burst before it, and each pause between two bursts, lasts 0.08 to 1.2 s (the cadences in
// use run from 0.175 to 0.5 s; the windows at a burst's edges lengthen it by up to 80 ms). The tone is
// found if two bursts or more are, and starts at the first window of the earliest. A continuous tone, a
// tone followed by voice, or a voice with a note at 425 Hz is not such a cadence and plays as it is.
// Where the voice runs straight into the tone, the window that holds both is the voice's, so up to
// 40 ms of the tone may be heard.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace audio {

class BusyToneFinder {
 public:
  BusyToneFinder(uint32_t sampleRate, uint32_t channels);

  // The next 10 ms of the message (rate / 100 frames; the last piece may be shorter), and the loudest
  // of their samples' magnitudes.
  void Add(std::span<const int16_t> piece, int32_t loudest);
  // Where a busy tone that runs to the end begins (a frame of the message), once all frames are added
  // and the message's loudest sample is known.
  std::optional<uint64_t> ToneStart(int32_t messagePeak) const;

 private:
  struct Window {
    double energy;
    double share425, share480, share620;
    int32_t loudest;
  };
  enum class Family { kNone, kEuropean, kNorthAmerican };

  Family FamilyOf(const Window& w, int32_t messagePeak) const;

  uint32_t channels_;
  uint32_t rate_;
  uint32_t pieceFrames_;
  // The filters run on sums of `group_` frames, about 8000 a second: the tones lie far below 4 kHz.
  uint32_t group_;
  int32_t groupSum_ = 0;
  uint32_t grouped_ = 0;
  // Goertzel's filters at 425, 480 and 620 Hz: their coefficients and two last states.
  double coefficient_[3];
  double state1_[3] = {}, state2_[3] = {};
  double energy_ = 0;
  uint32_t sums_ = 0;     // sums filtered in this window
  int32_t loudest_ = 0;
  uint32_t pieces_ = 0;   // pieces in this window
  std::vector<Window> windows_;
};

}  // namespace audio
