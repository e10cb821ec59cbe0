#include "audio/time_stretch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audio {

namespace {

// Frames read from the input at a time, and buffered frames let go of at a time.
constexpr size_t kReadFrames = 1024;
constexpr int64_t kDropFrames = 8192;

// Half of 30 ms, a multiple of 4 so that a window's step in the message's time is a whole number of
// frames at every speed (75 %, 125 %...).
int64_t HopFrames(uint32_t rate) { return std::max<int64_t>(4, (int64_t{rate} * 15 / 1000 + 2) / 4 * 4); }

float Dot(const float* a, const float* b, int64_t n) {
  float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  int64_t i = 0;
  for (; i + 4 <= n; i += 4) {
    s0 += a[i] * b[i];
    s1 += a[i + 1] * b[i + 1];
    s2 += a[i + 2] * b[i + 2];
    s3 += a[i + 3] * b[i + 3];
  }
  for (; i < n; ++i) s0 += a[i] * b[i];
  return (s0 + s1) + (s2 + s3);
}

}  // namespace

TimeStretch::TimeStretch(FrameSource& input, int speedPercent)
    : input_(input),
      channels_(input.Channels()),
      hop_(HopFrames(input.SampleRate())),
      search_(std::max<int64_t>(1, int64_t{input.SampleRate()} * 8 / 1000)),
      rise_(static_cast<size_t>(hop_)),
      speed_(speedPercent),
      readBlock_(kReadFrames * channels_) {
  for (int64_t n = 0; n < hop_; ++n) {
    rise_[static_cast<size_t>(n)] =
        static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * (static_cast<double>(n) + 0.5) / static_cast<double>(hop_)));
  }
}

void TimeStretch::SetSpeed(int percent) { speed_ = percent; }

size_t TimeStretch::Render(std::span<int16_t> out) {
  const size_t wanted = out.size() / channels_;
  size_t given = 0;
  while (given < wanted) {
    if (readyAt_ * channels_ == ready_.size()) {
      if (ended_) break;
      ready_.clear();
      readyAt_ = 0;
      MakeWindow();
      continue;
    }
    const size_t frames = std::min(wanted - given, ready_.size() / channels_ - readyAt_);
    const auto from = ready_.begin() + static_cast<std::ptrdiff_t>(readyAt_ * channels_);
    std::copy(from, from + static_cast<std::ptrdiff_t>(frames * channels_), out.begin() + static_cast<std::ptrdiff_t>(given * channels_));
    readyAt_ += frames;
    given += frames;
  }
  return given;
}

uint64_t TimeStretch::InputFrameAt(uint64_t played) const {
  auto run = std::upper_bound(runs_.begin(), runs_.end(), played, [](uint64_t p, const Run& r) { return p < r.outStart; });
  if (run == runs_.begin()) return 0;
  --run;
  const uint64_t frame = run->inputStart + (played - run->outStart) * run->inputFrames / run->outFrames;
  return ended_ ? std::min(frame, static_cast<uint64_t>(BufferEnd())) : frame;
}

void TimeStretch::MakeWindow() {
  Fill(continuation_ + hop_);
  const int64_t end = BufferEnd();
  if (continuation_ + hop_ > end) return MakeTail();
  int64_t start = continuation_;
  if (speed_ != 100 && started_) {
    const int64_t lo = std::max<int64_t>(0, nominal_ - search_);
    Fill(nominal_ + search_ + hop_);
    const int64_t hi = std::min(nominal_ + search_, BufferEnd() - hop_);
    if (lo > hi) return MakeTail();
    start = BestStart(lo, hi);
  }
  started_ = true;
  Mark(speed_ == 100 ? start + hop_ : nominal_ + hop_, hop_);
  Emit(continuation_, start);
  continuation_ = start + hop_;
  nominal_ = speed_ == 100 ? continuation_ : nominal_ + hop_ * speed_ / 100;
  Drop(std::min(continuation_, nominal_ - search_));
}

// The input left after the last window, once the input has ended, follows on from it as it is.
void TimeStretch::MakeTail() {
  const int64_t end = BufferEnd();
  Mark(end, end - continuation_);
  const auto from = samples_.begin() + static_cast<std::ptrdiff_t>((continuation_ - bufferStart_) * channels_);
  ready_.insert(ready_.end(), from, samples_.end());
  made_ += static_cast<uint64_t>(end - continuation_);
  ended_ = true;
}

void TimeStretch::Fill(int64_t end) {
  while (!inputEnded_ && BufferEnd() < end) {
    const size_t frames = input_.Read(readBlock_);
    if (frames == 0) {
      inputEnded_ = true;
      break;
    }
    samples_.insert(samples_.end(), readBlock_.begin(), readBlock_.begin() + static_cast<std::ptrdiff_t>(frames * channels_));
    for (size_t f = 0; f < frames; ++f) {
      float sum = 0;
      for (uint32_t c = 0; c < channels_; ++c) sum += readBlock_[f * channels_ + c];
      mono_.push_back(sum);
    }
  }
}

void TimeStretch::Drop(int64_t frame) {
  const int64_t frames = frame - bufferStart_;
  if (frames < kDropFrames) return;
  mono_.erase(mono_.begin(), mono_.begin() + frames);
  samples_.erase(samples_.begin(), samples_.begin() + frames * channels_);
  bufferStart_ = frame;
}

// The candidate start in [lo, hi] whose first half window best continues the last window; of equal
// ones, the nearest to the window's place in time (so silence is taken as it comes).
int64_t TimeStretch::BestStart(int64_t lo, int64_t hi) const {
  const float* target = mono_.data() + (continuation_ - bufferStart_);
  const float* candidates = mono_.data() + (lo - bufferStart_);
  double energy = 0;
  for (int64_t n = 0; n < hop_; ++n) energy += double{candidates[n]} * candidates[n];
  int64_t best = lo;
  double bestScore = -INFINITY;
  for (int64_t p = lo; p <= hi; ++p) {
    const float* c = candidates + (p - lo);
    const double score = Dot(target, c, hop_) / std::sqrt(std::max(energy, 1.0));
    if (score > bestScore || (score == bestScore && std::abs(p - nominal_) < std::abs(best - nominal_))) {
      best = p;
      bestScore = score;
    }
    if (p < hi) energy += double{c[hop_]} * c[hop_] - double{c[0]} * c[0];
  }
  return best;
}

// Lays down a window: the input from `fadeOut` on fading out, from `fadeIn` on fading in.
void TimeStretch::Emit(int64_t fadeOut, int64_t fadeIn) {
  const int16_t* a = samples_.data() + (fadeOut - bufferStart_) * channels_;
  const int16_t* b = samples_.data() + (fadeIn - bufferStart_) * channels_;
  for (int64_t n = 0; n < hop_; ++n) {
    const float w = rise_[static_cast<size_t>(n)];
    for (uint32_t c = 0; c < channels_; ++c) {
      const int64_t i = n * channels_ + c;
      const float x = a[i];
      ready_.push_back(static_cast<int16_t>(std::clamp<long>(std::lrint(x + w * (static_cast<float>(b[i]) - x)), INT16_MIN, INT16_MAX)));
    }
  }
  made_ += static_cast<uint64_t>(hop_);
}

// Extends the last run if the window goes on at its pace.
void TimeStretch::Mark(int64_t heardEnd, int64_t frames) {
  if (frames == 0) return;
  const uint64_t out = static_cast<uint64_t>(frames), in = std::max(static_cast<uint64_t>(heardEnd), heardEnd_) - heardEnd_;
  if (!runs_.empty() && runs_.back().inputFrames * out == in * runs_.back().outFrames) {
    runs_.back().outFrames += out;
    runs_.back().inputFrames += in;
  } else {
    runs_.push_back({made_, out, heardEnd_, in});
  }
  heardEnd_ += in;
}

}  // namespace audio
