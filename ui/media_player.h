// The media player: one sound file on the MCI wave-audio device, opened by its name (relative
// names resolve against the current directory, any characters), played without waiting and polled
// for its position. Times are in milliseconds, the wave-audio device's own format. Every command but Open
// and Close needs an open file and raises "No MCI device open" without one.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <stdexcept>
#include <string>

namespace ui {

// What the MCI device answered, or that no file is open.
struct EMCIDeviceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class MediaPlayer {
 public:
  MediaPlayer() = default;
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;
  ~MediaPlayer();

  // The file the next Open opens; setting it leaves an open file as it is.
  const std::wstring& FileName() const { return fileName_; }
  void SetFileName(std::wstring name) { fileName_ = std::move(name); }

  // Closes the open file first (which stops its sound), then opens FileName.
  void Open();
  // Starts from the position, or from the start when the position is at the end (AutoRewind),
  // and returns at once.
  void Play();
  // Starts from `ms` (a sound that plays stops first), and returns at once.
  void PlayFrom(DWORD ms);
  // Moves to `ms` without playing (a sound that plays stops).
  void Seek(DWORD ms);
  bool Playing() const;
  void Stop();
  // Does nothing when no file is open.
  void Close();

  DWORD Position() const;
  DWORD Length() const;
  // The name the open file was opened by; empty when no file is open.
  const std::wstring& OpenedName() const { return openedName_; }

 private:
  MCIDEVICEID OpenDevice() const;
  MCIDEVICEID Device() const;  // the open device, or raises
  DWORD Status(DWORD item) const;

  std::wstring fileName_;
  std::wstring openedName_;
  MCIDEVICEID device_ = 0;
};

}  // namespace ui
