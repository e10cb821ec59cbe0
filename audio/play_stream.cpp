/*
 * Plays a message through a chain: the source's kept ranges, then the time-stretcher, then the
 * gain. The survey is made once, in the constructor, and only if levelling or skipping needs it.
 * Each seek rebuilds the chain from that survey, so played frames count from 0 again.
 */
#include "audio/play_stream.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "audio/kept_frames.h"
#include "audio/message_survey.h"
#include "audio/time_stretch.h"

namespace audio {

namespace {

// One gain for the whole message: its loudest sample to 90 % of full scale, at most 16 times.
float LevelGain(int32_t peak) {
  constexpr double kTarget = 0.9 * INT16_MAX, kMost = 16;
  // A peak of 10000 gives about 2.95, a peak of 1000 is held to 16, and a full-scale peak of 32767
  // is turned down to 0.9.
  return peak == 0 ? static_cast<float>(kMost) : static_cast<float>(std::min(kMost, kTarget / peak));
}

}  // namespace

struct PlayStream::State {
  State(FrameSource& source, PlayOptions options) : source(source), options(options) {}

  FrameSource& source;
  PlayOptions options;
  std::optional<MessageSurvey> survey;
  float gain = 1;
  std::unique_ptr<KeptFrames> kept;
  // Reads from `kept` by reference, so it is declared after it and destroyed first.
  std::unique_ptr<TimeStretch> stretch;
};

PlayStream::PlayStream(FrameSource& source, PlayOptions options) : state_(std::make_unique<State>(source, options)) {
  State& s = *state_;
  if (options.level || options.skipSilence) s.survey = Survey(source);
  if (options.level) s.gain = LevelGain(s.survey->peak);
  // Builds the chain, without which Render and SetSpeed have no stretcher, and starts from frame 0
  // after the survey has left the source at its end.
  Seek(0);
}

PlayStream::~PlayStream() = default;

uint32_t PlayStream::Channels() const { return state_->source.Channels(); }
uint32_t PlayStream::SampleRate() const { return state_->source.SampleRate(); }

void PlayStream::SetSpeed(int percent) {
  // Remembered as well, because the next Seek makes a new stretcher from the options.
  state_->options.speedPercent = percent;
  state_->stretch->SetSpeed(percent);
}

void PlayStream::Seek(uint64_t frame) {
  State& s = *state_;
  const uint64_t from = std::min(frame, s.source.Frames());
  std::vector<FrameRange> heard = s.options.skipSilence ? HeardRanges(*s.survey, from, SampleRate())
                                                        : std::vector<FrameRange>{{from, s.source.Frames()}};
  // The old stretcher goes before the ranges it refers to are replaced.
  s.stretch.reset();
  s.kept = std::make_unique<KeptFrames>(s.source, std::move(heard));
  s.stretch = std::make_unique<TimeStretch>(*s.kept, s.options.speedPercent);
}

size_t PlayStream::Render(std::span<int16_t> out) {
  const State& s = *state_;
  const size_t frames = s.stretch->Render(out);
  if (s.gain != 1) {
    for (int16_t& x : out.first(frames * Channels())) {
      x = static_cast<int16_t>(std::clamp<long>(std::lrint(x * s.gain), INT16_MIN, INT16_MAX));
    }
  }
  return frames;
}

uint64_t PlayStream::SourceFrameAt(uint64_t played) const {
  // Undoes the speed first, giving a frame among the kept ones, then the skips, giving the
  // message's frame.
  return state_->kept->MessageFrame(state_->stretch->InputFrameAt(played));
}

}  // namespace audio
