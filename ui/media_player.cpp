#include "ui/media_player.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "audio/byte_source.h"

namespace ui {

// A file's frames, what is heard of them and the device that plays it, one lock for the three:
// the device's thread renders while the window moves, stops and polls.
struct MediaPlayer::OpenFile {
  OpenFile(std::unique_ptr<audio::FrameSource> frames, const audio::PlayOptions& options)
      : source(std::move(frames)), stream(std::make_unique<audio::PlayStream>(*source, options)) {
    OpenDevice();
  }

  // Outside the lock, as the device's thread ends inside it.
  void OpenDevice() {
    device.reset();
    device.emplace(lock, stream->Channels(), stream->SampleRate(), [this](std::span<int16_t> out) { return Render(out); });
  }
  // A device that stopped playing never plays again: a start opens it anew, or raises
  // EDeviceFailed and tries again at the next start.
  void RenewFailedDevice() {
    {
      const CriticalSection::Lock locked(lock);
      if (device && !device->Failed()) return;
      playing = false;
    }
    try {
      OpenDevice();
    } catch (const EMCIDeviceError& e) {
      throw EDeviceFailed(e.what());
    }
  }

  // A message that cannot be read further ends where it can; one whose file went ends there too,
  // and says so.
  size_t Render(std::span<int16_t> out) {
    try {
      return stream->Render(out);
    } catch (const audio::SourceLost&) {
      lost = true;
      return 0;
    } catch (...) {
      return 0;
    }
  }

  // The rest with the lock held.
  uint64_t Heard() const {
    if (!playing) return from;
    // Where the file went, the sound ends on the last frame it gave.
    if (device->Ended() && !lost) return source->Frames();
    return std::min(stream->SourceFrameAt(device->Played()), source->Frames());
  }
  bool Sounding() const { return playing && !device->Ended(); }
  void Start(uint64_t frame) {
    from = std::min(frame, source->Frames());
    stream->Seek(from);
    lost = false;
    device->Start();
    playing = true;
  }
  void Halt() {
    from = Heard();
    if (device) device->Stop();
    playing = false;
  }

  mutable CriticalSection lock;
  std::unique_ptr<audio::FrameSource> source;
  std::unique_ptr<audio::PlayStream> stream;
  bool playing = false;  // with a device
  bool lost = false;     // the file went while it played
  uint64_t from = 0;  // where the sound last started or stopped
  std::optional<WaveOut> device;  // last, so that its thread ends before what it renders from goes
};

MediaPlayer::MediaPlayer(FrameOpener opener) : opener_(std::move(opener)) {}

MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::Open() {
  Close();
  // The reader's, the stream's and the device's failures alike are the player's.
  try {
    std::unique_ptr<audio::FrameSource> frames = opener_(fileName_);
    if (!frames || frames->Channels() == 0 || frames->SampleRate() == 0)
      throw EMCIDeviceError("The file has no sound to play");
    file_ = std::make_unique<OpenFile>(std::move(frames), options_);
  } catch (const EMCIDeviceError&) {
    throw;
  } catch (const std::exception& e) {
    throw EMCIDeviceError(e.what());
  }
  openedName_ = fileName_;
}

void MediaPlayer::Play() {
  OpenFile& f = File();
  f.RenewFailedDevice();
  const CriticalSection::Lock locked(f.lock);
  if (f.Sounding()) return;
  const uint64_t at = f.Heard();
  f.Start(at == f.source->Frames() ? 0 : at);
}

void MediaPlayer::PlayFrom(uint64_t frame) {
  OpenFile& f = File();
  f.RenewFailedDevice();
  const CriticalSection::Lock locked(f.lock);
  f.Start(frame);
}

void MediaPlayer::Seek(uint64_t frame) {
  OpenFile& f = File();
  const CriticalSection::Lock locked(f.lock);
  if (f.Sounding()) {
    f.Start(frame);
  } else {
    f.Halt();
    f.from = std::min(frame, f.source->Frames());
  }
}

bool MediaPlayer::Playing() const {
  const OpenFile& f = File();
  const CriticalSection::Lock locked(f.lock);
  return f.Sounding();
}

MediaPlayer::Failure MediaPlayer::Failed() const {
  if (!file_) return Failure::None;
  const OpenFile& f = *file_;
  const CriticalSection::Lock locked(f.lock);
  // A file gone stays told after what was read of it has played out.
  if (f.lost) return Failure::FileGone;
  if (!f.playing) return Failure::None;
  return f.device->Failed() ? Failure::Device : Failure::None;
}

void MediaPlayer::Stop() {
  OpenFile& f = File();
  const CriticalSection::Lock locked(f.lock);
  f.Halt();
}

void MediaPlayer::Close() {
  file_.reset();
  openedName_.clear();
}

uint64_t MediaPlayer::Frame() const {
  const OpenFile& f = File();
  const CriticalSection::Lock locked(f.lock);
  return f.Heard();
}

// The count can drop while the device's thread reads: a block that cannot be decoded ends it.
uint64_t MediaPlayer::Frames() const {
  const OpenFile& f = File();
  const CriticalSection::Lock locked(f.lock);
  return f.source->Frames();
}

uint32_t MediaPlayer::SampleRate() const { return File().source->SampleRate(); }

DWORD MediaPlayer::Position() const { return TimeOf(Frame()); }

DWORD MediaPlayer::Length() const { return TimeOf(Frames()); }

// To the nearest millisecond, as a file's length is told.
DWORD MediaPlayer::TimeOf(uint64_t frame) const { return static_cast<DWORD>((frame * 2000 / SampleRate() + 1) / 2); }

void MediaPlayer::SetSpeed(int percent) {
  options_.speedPercent = percent;
  if (!file_) return;
  const CriticalSection::Lock locked(file_->lock);
  file_->stream->SetSpeed(percent);
}

void MediaPlayer::SetLevelling(bool on) {
  audio::PlayOptions options = options_;
  options.level = on;
  SetOptions(options);
}

void MediaPlayer::SetSkipping(bool on) {
  audio::PlayOptions options = options_;
  options.skipSilence = on;
  SetOptions(options);
}

// The new stream looks the message over again; a playing sound goes on from its frame.
void MediaPlayer::SetOptions(const audio::PlayOptions& options) {
  options_ = options;
  if (!file_) return;
  OpenFile& f = *file_;
  const CriticalSection::Lock locked(f.lock);
  const bool sounding = f.Sounding();
  f.Halt();
  f.stream = std::make_unique<audio::PlayStream>(*f.source, options_);
  if (sounding) f.Start(f.from);
}

const MediaPlayer::OpenFile& MediaPlayer::File() const {
  if (!file_) throw EMCIDeviceError("No MCI device open");
  return *file_;
}

MediaPlayer::OpenFile& MediaPlayer::File() { return const_cast<OpenFile&>(std::as_const(*this).File()); }

}  // namespace ui
