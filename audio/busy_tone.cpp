/*
 * Finds a cadenced tone at the end of a message in two phases. Add condenses every four pieces
 * into one stored window, carrying unfinished sums from call to call, so pieces must come in order
 * and without gaps. ToneStart then reads only those windows: it picks a reference, labels windows
 * against it from the end backwards, and counts the bursts. It waits for the whole message because
 * FamilyOf, which both steps use, measures loudness against the message's peak.
 */
#include "audio/busy_tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audio {

namespace {

constexpr double kHz[3] = {425, 480, 620};
constexpr uint32_t kPiecesPerWindow = 4;
constexpr double kToneShare = 0.6, kPairShare = 0.2;
constexpr double kOffRatio = 100;  // 20 dB
constexpr double kShortest = 0.08, kLongest = 1.2, kReference = 2;  // seconds

}  // namespace

BusyToneFinder::BusyToneFinder(uint32_t sampleRate, uint32_t channels)
    : channels_(channels),
      rate_(sampleRate),
      pieceFrames_(std::max<uint32_t>(1, sampleRate / 100)),
      group_(std::max<uint32_t>(1, sampleRate / 8000)) {
  // The filters see one value per group, so the angle advances by group_ frames a step: at 44100
  // Hz group_ is 5 and they run at 8820 Hz.
  for (int i = 0; i < 3; ++i) coefficient_[i] = 2 * std::cos(2 * std::numbers::pi * kHz[i] * group_ / sampleRate);
}

void BusyToneFinder::Add(std::span<const int16_t> piece, int32_t loudest) {
  const uint32_t groupSamples = group_ * channels_;
  for (size_t i = 0; i < piece.size();) {
    // A group may straddle two pieces: at 44100 Hz a piece of 441 frames gives 88 sums of 5, and
    // the frame left over waits in groupSum_.
    const size_t take = std::min<size_t>(piece.size() - i, groupSamples - grouped_);
    for (size_t end = i + take; i < end; ++i) groupSum_ += piece[i];
    grouped_ += static_cast<uint32_t>(take);
    if (grouped_ < groupSamples) break;
    const double x = groupSum_;
    for (int f = 0; f < 3; ++f) {
      const double y = x - state2_[f] + coefficient_[f] * state1_[f];
      state2_[f] = state1_[f];
      state1_[f] = y;
    }
    energy_ += x * x;
    ++sums_;
    groupSum_ = 0;
    grouped_ = 0;
  }
  loudest_ = std::max(loudest_, loudest);
  if (++pieces_ < kPiecesPerWindow) return;
  // A sine of amplitude A over N samples has energy N A^2 / 2 and |X|^2 = (N A / 2)^2 at its frequency.
  double share[3];
  for (int f = 0; f < 3; ++f) {
    const double power = state1_[f] * state1_[f] + state2_[f] * state2_[f] - coefficient_[f] * state1_[f] * state2_[f];
    // By the formulas above, a pure sine gives 2 (N A / 2)^2 / (N * N A^2 / 2) = 1; digital
    // silence would divide by zero.
    share[f] = energy_ > 0 ? 2 * power / (sums_ * energy_) : 0;
    state1_[f] = state2_[f] = 0;
  }
  windows_.push_back({sums_ > 0 ? energy_ / sums_ : 0, share[0], share[1], share[2], loudest_});
  energy_ = 0;
  sums_ = 0;
  loudest_ = 0;
  pieces_ = 0;
}

BusyToneFinder::Family BusyToneFinder::FamilyOf(const Window& w, int32_t messagePeak) const {
  if (int64_t{w.loudest} * 100 < messagePeak) return Family::kNone;
  if (w.share425 >= kToneShare) return Family::kEuropean;
  // Shares of 0.5 and 0.15 fail although they add up to 0.65: one strong partial is not the pair.
  if (w.share480 >= kPairShare && w.share620 >= kPairShare && w.share480 + w.share620 >= kToneShare) return Family::kNorthAmerican;
  return Family::kNone;
}

std::optional<uint64_t> BusyToneFinder::ToneStart(int32_t messagePeak) const {
  const uint64_t windowFrames = uint64_t{pieceFrames_} * kPiecesPerWindow;
  const double perSecond = static_cast<double>(rate_) / static_cast<double>(windowFrames);
  const size_t count = windows_.size();
  // The loudest "on" window of the last seconds gives the family and the level.
  const size_t recent = std::min(count, static_cast<size_t>(kReference * perSecond));
  const Window* reference = nullptr;
  Family family = Family::kNone;
  for (size_t i = count - recent; i < count; ++i) {
    const Family f = FamilyOf(windows_[i], messagePeak);
    if (f != Family::kNone && (!reference || windows_[i].energy > reference->energy)) {
      reference = &windows_[i];
      family = f;
    }
  }
  if (!reference) return std::nullopt;

  // The run of "on" and "off" windows back from the end, as alternating stretches, last first.
  struct Stretch {
    bool on;
    size_t first, length;
  };
  std::vector<Stretch> stretches;
  enum class Kind { kOn, kOff, kOther };
  const auto kind = [&](size_t i) {
    if (FamilyOf(windows_[i], messagePeak) == family) return Kind::kOn;
    return windows_[i].energy * kOffRatio < reference->energy ? Kind::kOff : Kind::kOther;
  };
  for (size_t i = count; i-- > 0;) {
    Kind k = kind(i);
    if (k == Kind::kOther) {
      // A window part burst, part pause, between the two.
      const Kind later = i + 1 < count ? kind(i + 1) : Kind::kOn, earlier = i > 0 ? kind(i - 1) : Kind::kOther;
      if (later == Kind::kOther || earlier == Kind::kOther || (later != Kind::kOn && earlier != Kind::kOn)) break;
      k = Kind::kOn;
    }
    const bool on = k == Kind::kOn;
    if (stretches.empty() || stretches.back().on != on) stretches.push_back({on, i, 0});
    stretches.back().first = i;
    ++stretches.back().length;
  }

  const auto seconds = [&](const Stretch& s) { return static_cast<double>(s.length) / perSecond; };
  // Its length needs no test: the reference lies within the last 2 s, so the pause is shorter than
  // that.
  size_t at = !stretches.empty() && !stretches[0].on ? 1 : 0;  // the message may end in a pause
  if (at >= stretches.size() || seconds(stretches[at]) > kLongest) return std::nullopt;
  size_t bursts = 1, earliest = stretches[at].first;
  for (; at + 2 < stretches.size(); at += 2) {
    const Stretch &pause = stretches[at + 1], &burst = stretches[at + 2];
    // At 8000 Hz a window lasts 0.04 s, so both must span 2 to 30 windows. A pair that fails ends
    // the count but keeps the bursts already found.
    const bool cadence = seconds(pause) >= kShortest && seconds(pause) <= kLongest && seconds(burst) >= kShortest &&
                         seconds(burst) <= kLongest;
    if (!cadence) break;
    ++bursts;
    earliest = burst.first;
  }
  if (bursts < 2) return std::nullopt;
  // Add counts pieces, not frames, so this holds only if all but the last had pieceFrames_ frames:
  // window 25 at 8000 Hz is frame 8000.
  return uint64_t{earliest} * windowFrames;
}

}  // namespace audio
