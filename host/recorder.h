// The host recording a caller's message, as its answering machine writes one: a WAV header of
// 8 kHz 16-bit mono whose RIFF and data sizes say 0xFFFFFFFF until the end, the samples appended
// as they come, the file held open for writing (shared for reading only) until the caller hangs
// up, when the sizes are written and the file closed.
#pragma once

#include <windows.h>

#include <string>

namespace host {

class Recorder {
 public:
  explicit Recorder(const std::wstring& path);
  ~Recorder() { HangUp(); }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  bool Recording() const { return file_ != INVALID_HANDLE_VALUE; }
  // Appends this many milliseconds of a tone.
  void Append(DWORD ms);
  // Writes the sizes and closes the file.
  void HangUp();

 private:
  void Write(const void* bytes, DWORD size);

  HANDLE file_;
  DWORD samples_ = 0;
};

}  // namespace host
