#include "audio/busy_tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audio {

namespace {

constexpr double kHz[3] = {425, 480, 620};
constexpr double kToneShare = 0.6, kPairShare = 0.2;
constexpr double kOffRatio = 100;  // 20 dB
constexpr double kShortest = 0.08, kLongest = 1.2, kReference = 2;  // seconds

}  // namespace

BusyToneFinder::BusyToneFinder(uint32_t sampleRate) : windowFrames_(std::max<uint32_t>(1, sampleRate / 25)), rate_(sampleRate) {
  for (int i = 0; i < 3; ++i) coefficient_[i] = 2 * std::cos(2 * std::numbers::pi * kHz[i] / sampleRate);
}

void BusyToneFinder::Add(float mixed, int32_t loudest) {
  const double x = mixed;
  for (int i = 0; i < 3; ++i) {
    const double s = x + coefficient_[i] * state1_[i] - state2_[i];
    state2_[i] = state1_[i];
    state1_[i] = s;
  }
  energy_ += x * x;
  loudest_ = std::max(loudest_, loudest);
  if (++filled_ < windowFrames_) return;
  // A sine of amplitude A over N frames has energy N A^2 / 2 and |X|^2 = (N A / 2)^2 at its frequency.
  double share[3];
  for (int i = 0; i < 3; ++i) {
    const double power = state1_[i] * state1_[i] + state2_[i] * state2_[i] - coefficient_[i] * state1_[i] * state2_[i];
    share[i] = energy_ > 0 ? 2 * power / (windowFrames_ * energy_) : 0;
    state1_[i] = state2_[i] = 0;
  }
  windows_.push_back({energy_ / windowFrames_, share[0], share[1], share[2], loudest_});
  energy_ = 0;
  loudest_ = 0;
  filled_ = 0;
}

BusyToneFinder::Family BusyToneFinder::FamilyOf(const Window& w, int32_t messagePeak) const {
  if (int64_t{w.loudest} * 100 < messagePeak) return Family::kNone;
  if (w.share425 >= kToneShare) return Family::kEuropean;
  if (w.share480 >= kPairShare && w.share620 >= kPairShare && w.share480 + w.share620 >= kToneShare) return Family::kNorthAmerican;
  return Family::kNone;
}

std::optional<uint64_t> BusyToneFinder::ToneStart(int32_t messagePeak) const {
  const double perSecond = static_cast<double>(rate_) / windowFrames_;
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
  size_t at = !stretches.empty() && !stretches[0].on ? 1 : 0;  // the message may end in a pause
  if (at >= stretches.size() || seconds(stretches[at]) > kLongest) return std::nullopt;
  size_t bursts = 1, earliest = stretches[at].first;
  for (; at + 2 < stretches.size(); at += 2) {
    const Stretch &pause = stretches[at + 1], &burst = stretches[at + 2];
    const bool cadence = seconds(pause) >= kShortest && seconds(pause) <= kLongest && seconds(burst) >= kShortest &&
                         seconds(burst) <= kLongest;
    if (!cadence) break;
    ++bursts;
    earliest = burst.first;
  }
  if (bursts < 2) return std::nullopt;
  return uint64_t{earliest} * windowFrames_;
}

}  // namespace audio
