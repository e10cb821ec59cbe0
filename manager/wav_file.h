// Message files for the WAV reader: the file-exists test and a byte source over an open file.
// Names are UTF-8 and opened as UTF-16, so Cyrillic paths work whatever the ANSI code page.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "audio/frame_source.h"
#include "audio/wav_reader.h"
#include "manager/acm_decoder.h"
#include "manager/win32_threads.h"
#include "ui/critical_section.h"

namespace manager {

// One file opened for reading; closed with the object. It shares reading, writing and deleting, so
// that the host can go on writing a message meanwhile and any program rename or delete it.
class FileSource : public audio::ByteSource {
 public:
  // Null when the file cannot be opened (GetLastError tells why).
  static std::unique_ptr<FileSource> Open(const std::wstring& path);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  uint64_t Size() const override { return size_; }
  // One ReadFile at the position.
  size_t ReadAt(uint64_t position, void* dst, size_t bytes) override;
  // Which file it is: its volume and index; none when the system cannot tell.
  struct Identity {
    DWORD volume, indexHigh, indexLow;
    friend bool operator==(const Identity&, const Identity&) = default;
  };
  std::optional<Identity> Id() const;

 private:
  FileSource(HANDLE file, uint64_t size) : file_(file), size_(size) {}

  HANDLE file_;
  uint64_t size_;
};

// The path a message goes by while it plays: the window moves it on when another program renames
// the file in the mailbox, and the player's feeding thread opens the file again by it.
class PlayedPath {
 public:
  explicit PlayedPath(std::wstring path) : path_(std::move(path)) {}
  std::wstring Get() const {
    const ui::CriticalSection::Lock lock(lock_);
    return path_;
  }
  void Set(std::wstring path) {
    const ui::CriticalSection::Lock lock(lock_);
    path_ = std::move(path);
  }

 private:
  mutable ui::CriticalSection lock_;
  std::wstring path_;
};

// A message file while it plays, read through a handle that is let go and opened again by its
// path every quarter second: a delete by another program that waits for every handle to close (as
// Wine and Windows before 10 do) is carried out then, and a path that no longer opens the same
// file, nor does within a moment (the window may not have heard of a rename yet), raises
// audio::SourceLost, as does every read after it.
class PlayedFile : public audio::ByteSource {
 public:
  // Null when the file cannot be opened (GetLastError tells why).
  static std::unique_ptr<PlayedFile> Open(std::shared_ptr<const PlayedPath> path);

  uint64_t Size() const override { return size_; }
  size_t ReadAt(uint64_t position, void* dst, size_t bytes) override;

 private:
  PlayedFile(std::shared_ptr<const PlayedPath> path, std::unique_ptr<FileSource> file);
  void Reopen();
  // The file by its path as it is now, if that is still this file.
  std::unique_ptr<FileSource> OpenSame() const;

  std::shared_ptr<const PlayedPath> path_;
  std::unique_ptr<FileSource> file_;  // null once the path has lost the file
  std::optional<FileSource::Identity> id_;
  uint64_t size_;
  DWORD openedTick_;  // GetTickCount at the last opening
};

class DiskWavFiles : public audio::WavFiles {
 public:
  bool Exists(const std::string& fileName) const override;
  std::unique_ptr<audio::ByteSource> Open(const std::string& fileName) const override;
  const audio::PartRunner& Threads() const override { return threads_; }
  const audio::OtherDecoders* Others() const override { return &codecs_; }

 private:
  Win32Threads threads_;
  AcmDecoders codecs_;
};

// A message file's frames for the player, decoded in pieces as they are read, from the file the
// path names while it plays; raises what keeps the file from being read.
std::unique_ptr<audio::FrameSource> OpenPlayedFrames(std::shared_ptr<const PlayedPath> path);
// The same for a path that stays.
std::unique_ptr<audio::FrameSource> OpenMessageFrames(const std::wstring& path);

}  // namespace manager
