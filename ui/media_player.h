// The media player: one message file played on the first wave-out device from the samples our
// decoders give (no system codec), opened by its name (relative names resolve against the current
// directory, any characters), decoded in pieces while it plays and polled for its position.
// Positions are the message's own, as the frame being heard and in milliseconds: speed and skipped
// stretches do not change them. Every command but Open and Close needs an open file and raises
// "No MCI device open" without one.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "audio/frame_source.h"
#include "audio/play_stream.h"
#include "ui/wave_out.h"

namespace ui {

class MediaPlayer {
 public:
  // A message file's frames by its name; raises what keeps it from being read.
  using FrameOpener = std::function<std::unique_ptr<audio::FrameSource>(const std::wstring& name)>;

  explicit MediaPlayer(FrameOpener opener);
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;
  ~MediaPlayer();

  // The file the next Open opens; setting it leaves an open file as it is.
  const std::wstring& FileName() const { return fileName_; }
  void SetFileName(std::wstring name) { fileName_ = std::move(name); }

  // Closes the open file first (which stops its sound), then opens FileName.
  void Open();
  // Starts from the position, or from the start when the position is at the end (AutoRewind),
  // and returns at once; a sound that plays goes on.
  void Play();
  // Starts from the message's frame `frame` (a sound that plays goes on from there).
  void PlayFrom(uint64_t frame);
  // Moves to `frame`: a sound that plays goes on from there, a stopped one starts there next.
  // At or past the end the message has ended.
  void Seek(uint64_t frame);
  bool Playing() const;
  // What ended a sound before its end, until the next Stop or start: the device stopped playing
  // (the sound stands on its last heard frame, and the next start opens the device anew; while it
  // cannot, the start raises EDeviceFailed and the file stays open), or the file was renamed or
  // deleted (the sound ended on the last frame read from it, and it stays told until the file is
  // closed). None with no file open.
  enum class Failure { None, Device, FileGone };
  Failure Failed() const;
  void Stop();
  // Releases the device and the file; does nothing when no file is open.
  void Close();

  // The message's frame being heard, and how many it has; its rate.
  uint64_t Frame() const;
  uint64_t Frames() const;
  uint32_t SampleRate() const;
  // The same in milliseconds, and a frame's time.
  DWORD Position() const;
  DWORD Length() const;
  DWORD TimeOf(uint64_t frame) const;
  // The name the open file was opened by; empty when no file is open.
  const std::wstring& OpenedName() const { return openedName_; }
  // Another program renamed the open file: it goes on as it was, known by its new name.
  void OpenedFileRenamed(std::wstring name) {
    if (!openedName_.empty()) openedName_ = std::move(name);
  }

  // How every file is heard, kept from one file to the next. A speed changes a playing sound
  // without a break; levelling and skipping take it up again from its frame.
  const audio::PlayOptions& Options() const { return options_; }
  void SetSpeed(int percent);
  void SetLevelling(bool on);
  void SetSkipping(bool on);

 private:
  struct OpenFile;
  const OpenFile& File() const;  // the open file, or raises
  OpenFile& File();
  void SetOptions(const audio::PlayOptions& options);

  FrameOpener opener_;
  std::wstring fileName_;
  std::wstring openedName_;
  audio::PlayOptions options_;
  std::unique_ptr<OpenFile> file_;
};

}  // namespace ui
