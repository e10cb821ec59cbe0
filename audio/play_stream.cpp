#include "audio/play_stream.h"

#include "audio/kept_frames.h"
#include "audio/time_stretch.h"

namespace audio {

struct PlayStream::State {
  State(FrameSource& source, PlayOptions options) : source(source), options(options) {}

  FrameSource& source;
  PlayOptions options;
  std::unique_ptr<KeptFrames> kept;
  std::unique_ptr<TimeStretch> stretch;
};

PlayStream::PlayStream(FrameSource& source, PlayOptions options) : state_(std::make_unique<State>(source, options)) { Seek(0); }

PlayStream::~PlayStream() = default;

uint32_t PlayStream::Channels() const { return state_->source.Channels(); }
uint32_t PlayStream::SampleRate() const { return state_->source.SampleRate(); }

void PlayStream::SetSpeed(int percent) {
  state_->options.speedPercent = percent;
  state_->stretch->SetSpeed(percent);
}

void PlayStream::Seek(uint64_t frame) {
  State& s = *state_;
  const uint64_t from = std::min(frame, s.source.Frames());
  s.stretch.reset();
  s.kept = std::make_unique<KeptFrames>(s.source, std::vector<FrameRange>{{from, s.source.Frames()}});
  s.stretch = std::make_unique<TimeStretch>(*s.kept, s.options.speedPercent);
}

size_t PlayStream::Render(std::span<int16_t> out) { return state_->stretch->Render(out); }

uint64_t PlayStream::SourceFrameAt(uint64_t played) const {
  return state_->kept->MessageFrame(state_->stretch->InputFrameAt(played));
}

}  // namespace audio
