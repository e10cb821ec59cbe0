// Message files for the WAV reader: the file-exists test and a byte source over an open file.
// Names are UTF-8 and opened as UTF-16, so Cyrillic paths work whatever the ANSI code page.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "audio/frame_source.h"
#include "audio/wav_reader.h"
#include "manager/acm_decoder.h"
#include "manager/win32_threads.h"

namespace manager {

// One file opened for reading; closed with the object.
class FileSource : public audio::ByteSource {
 public:
  // Null when the file cannot be opened.
  static std::unique_ptr<FileSource> Open(const std::wstring& path);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  uint64_t Size() const override { return size_; }
  // One ReadFile at the position.
  size_t ReadAt(uint64_t position, void* dst, size_t bytes) override;

 private:
  FileSource(HANDLE file, uint64_t size) : file_(file), size_(size) {}

  HANDLE file_;
  uint64_t size_;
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

// A message file's frames for the player, decoded in pieces as they are read; raises what keeps
// the file from being read.
std::unique_ptr<audio::FrameSource> OpenMessageFrames(const std::wstring& path);

}  // namespace manager
