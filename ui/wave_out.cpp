#include "ui/wave_out.h"

#include <mmreg.h>

#include <algorithm>
#include <string>
#include <utility>

#include "ui/text.h"

namespace ui {

namespace {

// The first device, whose volume the manager's slider sets.
constexpr UINT kFirstDevice = 0;
// A twentieth of a second a buffer: what is queued plays out in under a third of a second after a
// speed change, and the device never waits on a busy machine.
constexpr uint32_t kBuffersPerSecond = 20;
// The feed looks at the position this often, also when no buffer comes back, and a position that
// stands still this long while sound is queued is a device that stopped.
constexpr DWORD kLookMs = 250;
constexpr DWORD kStillMs = 1000;

[[noreturn]] void Raise(MMRESULT error) {
  wchar_t text[MAXERRORLENGTH] = {};
  if (waveOutGetErrorTextW(error, text, MAXERRORLENGTH) != MMSYSERR_NOERROR)
    throw EMCIDeviceError("wave-out error " + std::to_string(error));
  throw EMCIDeviceError(ToUtf8(text));
}

// More than two channels need the extensible format; their speakers are the first ones in order.
WAVEFORMATEXTENSIBLE FormatOf(uint32_t channels, uint32_t rate) {
  WAVEFORMATEXTENSIBLE f{};
  f.Format.wFormatTag = channels > 2 ? WAVE_FORMAT_EXTENSIBLE : WAVE_FORMAT_PCM;
  f.Format.nChannels = static_cast<WORD>(channels);
  f.Format.nSamplesPerSec = rate;
  f.Format.wBitsPerSample = 16;
  // A frame is one 2-byte sample for each channel: stereo at 44100 gives 4 bytes a frame and
  // 176400 bytes a second.
  f.Format.nBlockAlign = static_cast<WORD>(channels * 2);
  f.Format.nAvgBytesPerSec = rate * f.Format.nBlockAlign;
  if (channels > 2) {
    f.Format.cbSize = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);
    f.Samples.wValidBitsPerSample = 16;
    // One bit for each speaker: 6 channels give 0x3F. A shift by 32 is undefined, so from 32
    // channels on all bits are set directly.
    f.dwChannelMask = channels < 32 ? (1u << channels) - 1 : ~0u;
    // KSDATAFORMAT_SUBTYPE_PCM: the PCM tag in the base of the format GUIDs.
    f.SubFormat = GUID{WAVE_FORMAT_PCM, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
  }
  return f;
}

}  // namespace

WaveOut::WaveOut(CriticalSection& lock, uint32_t channels, uint32_t rate, Fill fill)
    : lock_(lock), channels_(channels), fill_(std::move(fill)), done_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
  if (!done_) throw EMCIDeviceError("no event for the wave-out device");
  const WAVEFORMATEXTENSIBLE format = FormatOf(channels, rate);
  const MMRESULT opened = waveOutOpen(&device_, kFirstDevice, &format.Format, reinterpret_cast<DWORD_PTR>(done_), 0,
                                      CALLBACK_EVENT);
  if (opened != MMSYSERR_NOERROR) {
    // A constructor that throws gets no destructor call, so the event is closed by hand.
    CloseHandle(done_);
    Raise(opened);
  }
  // Stereo at 44100 gives 2 * (2205 + 1) = 4412 samples. The added frame keeps the buffer from
  // being empty at rates below 20.
  const size_t samples = size_t{channels} * (rate / kBuffersPerSecond + 1);
  for (size_t i = 0; i < kBuffers; ++i) {
    samples_[i].resize(samples);
    headers_[i].lpData = reinterpret_cast<LPSTR>(samples_[i].data());
    headers_[i].dwBufferLength = static_cast<DWORD>(samples * sizeof(int16_t));
    // From here until the header is unprepared the device may use these addresses, so the vectors
    // must not be resized.
    waveOutPrepareHeader(device_, &headers_[i], sizeof(WAVEHDR));
  }
  thread_ = CreateThread(nullptr, 0, &WaveOut::Feed, this, 0, nullptr);
  if (!thread_) {
    Release();
    throw EMCIDeviceError("no thread for the wave-out device");
  }
  // A late buffer is a gap in the sound.
  SetThreadPriority(thread_, THREAD_PRIORITY_TIME_CRITICAL);
}

WaveOut::~WaveOut() { Release(); }

void WaveOut::Release() {
  if (thread_) {
    {
      const CriticalSection::Lock locked(lock_);
      closing_ = true;
    }
    // Wakes the thread even when no buffer is coming back; closing_ is set first so that it sees
    // it.
    SetEvent(done_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  if (device_) {
    // The reset gives back the queued buffers: one still queued can't be unprepared, and the
    // device won't close while it holds any.
    waveOutReset(device_);
    for (WAVEHDR& h : headers_)
      if (h.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(device_, &h, sizeof(WAVEHDR));
    waveOutClose(device_);
    device_ = nullptr;
  }
  if (done_) CloseHandle(std::exchange(done_, nullptr));
}

DWORD WINAPI WaveOut::Feed(void* self) {
  static_cast<WaveOut*>(self)->FeedUntilClosed();
  return 0;
}

void WaveOut::FeedUntilClosed() {
  bool running = false;
  for (;;) {
    WaitForSingleObject(done_, running ? kLookMs : INFINITE);
    const CriticalSection::Lock locked(lock_);
    if (closing_) return;
    running = running_;
    if (!running) continue;
    QueueFree();
    WatchPosition();
  }
}

void WaveOut::WatchPosition() {
  const DWORD now = GetTickCount();
  const DWORD position = Position();
  if (position != seenAt_ || !Queued()) {
    seenAt_ = position;
    movedTick_ = now;
  } else if (now - movedTick_ >= kStillMs) {
    failed_ = true;
  }
}

void WaveOut::QueueFree() {
  for (size_t i = 0; i < kBuffers && !drained_; ++i) {
    WAVEHDR& h = headers_[i];
    if (h.dwFlags & WHDR_INQUEUE) continue;
    const size_t frames = fill_(samples_[i]);
    if (frames == 0) {
      drained_ = true;
      break;
    }
    // The last fill may be short: 100 stereo frames make 400 bytes. The length is set anew each
    // time, so a short one doesn't stick.
    h.dwBufferLength = static_cast<DWORD>(frames * channels_ * sizeof(int16_t));
    waveOutWrite(device_, &h, sizeof(WAVEHDR));
  }
}

void WaveOut::Start() {
  Stop();
  startedAt_ = Position();
  seenAt_ = startedAt_;
  movedTick_ = GetTickCount();
  running_ = true;
  drained_ = false;
  QueueFree();
  // The feed looks at the position from now on, also if no buffer ever comes back.
  SetEvent(done_);
}

void WaveOut::Stop() {
  // The reset sets done_ as buffers come back; with running_ false the woken thread queues
  // nothing.
  running_ = false;
  waveOutReset(device_);
}

DWORD WaveOut::Position() const {
  MMTIME time{};
  time.wType = TIME_SAMPLES;
  if (waveOutGetPosition(device_, &time, sizeof time) != MMSYSERR_NOERROR) return 0;
  // A device may answer in another unit than the one asked for, and says so in wType.
  if (time.wType == TIME_BYTES) return time.u.cb / (channels_ * sizeof(int16_t));
  return time.wType == TIME_SAMPLES ? time.u.sample : 0;
}

// Unsigned 32-bit subtraction survives a wrap of the device's counter: from 0xFFFFFFF0 to 0x10 is
// 32 frames.
uint64_t WaveOut::Played() const { return static_cast<DWORD>(Position() - startedAt_); }

bool WaveOut::Queued() const {
  return std::any_of(headers_.begin(), headers_.end(), [](const WAVEHDR& h) { return (h.dwFlags & WHDR_INQUEUE) != 0; });
}

bool WaveOut::Ended() const { return drained_ && !Queued(); }

}  // namespace ui
