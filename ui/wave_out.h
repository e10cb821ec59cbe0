// The first wave-out device playing 16-bit frames that it asks for as it takes them: a thread keeps
// a few short buffers queued, so a long message is never held whole, and a stop is silent at once.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

#include "ui/critical_section.h"

namespace ui {

// What the device or the file answered, or that no file is open: the media player's errors.
struct EMCIDeviceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A device that stopped playing cannot be opened again yet.
struct EDeviceFailed : EMCIDeviceError {
  using EMCIDeviceError::EMCIDeviceError;
};

class WaveOut {
 public:
  // Up to out.size() / channels frames into out; how many (0: the sound has ended). Runs inside
  // the lock, on the thread that keeps the buffers queued or in Start.
  using Fill = std::function<size_t(std::span<int16_t> out)>;

  // Opens the device for these frames; raises EMCIDeviceError with the device's reason.
  WaveOut(CriticalSection& lock, uint32_t channels, uint32_t rate, Fill fill);
  ~WaveOut();
  WaveOut(const WaveOut&) = delete;
  WaveOut& operator=(const WaveOut&) = delete;

  // The rest with the lock held. Start plays from the fill's next frames on and counts the frames
  // heard from 0; Stop drops what is queued.
  void Start();
  void Stop();
  // Frames heard since Start.
  uint64_t Played() const;
  // The fill has given its last frame and the device has played every one.
  bool Ended() const;
  // The device stopped playing: while sound was queued its position stood still for a second. So a
  // device whose audio server has gone shows (the position stays, no buffer comes back, no call
  // fails); it never plays again, a device opened anew does once the server is back.
  bool Failed() const { return failed_; }

 private:
  static constexpr size_t kBuffers = 6;
  void Release();
  static DWORD WINAPI Feed(void* self);
  void FeedUntilClosed();
  // Fills and queues every buffer the device has given back, while the sound has frames left.
  void QueueFree();
  // Notes whether the position has moved since the last look.
  void WatchPosition();
  // Some buffer is with the device.
  bool Queued() const;
  DWORD Position() const;

  CriticalSection& lock_;
  const uint32_t channels_;
  Fill fill_;
  HANDLE done_;  // set by the device each time it gives a buffer back
  HWAVEOUT device_ = nullptr;
  std::array<std::vector<int16_t>, kBuffers> samples_;
  std::array<WAVEHDR, kBuffers> headers_{};
  HANDLE thread_ = nullptr;
  bool running_ = false;
  bool drained_ = false;
  bool closing_ = false;
  bool failed_ = false;
  DWORD startedAt_ = 0;
  DWORD seenAt_ = 0;     // the position at the last look
  DWORD movedTick_ = 0;  // when it last moved (GetTickCount)
};

}  // namespace ui
