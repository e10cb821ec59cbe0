// Asks every listed message file, on a thread of its own, whether another program still writes
// it (a message being recorded), so that the window opens at once however many files were just
// written. The files found being written are gathered and the window is posted one message
// whenever some wait for it, and once more when every file has been asked; it takes them in its
// own time, as it takes the mailbox's notices.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

namespace manager {

// Whether another program holds the file open for writing (a message being recorded): it cannot
// be opened for reading without sharing write access.
bool BeingRecorded(const std::wstring& path);

class RecordingProbe {
 public:
  struct Answers {
    std::vector<std::wstring> Recording;  // names found being written since the last Take
    bool Done = false;                    // every file has been asked
  };

  // Starts asking the files `names` of `directory`, in that order; without a thread it asks them
  // at once.
  RecordingProbe(const std::wstring& directory, const std::vector<std::wstring>& names, HWND window, UINT message);
  // Stops asking: no thread is left.
  ~RecordingProbe();
  RecordingProbe(const RecordingProbe&) = delete;
  RecordingProbe& operator=(const RecordingProbe&) = delete;

  // What was found since the last call; the next file found being written posts the message again.
  Answers Take();

 private:
  static DWORD WINAPI Run(void* self);
  void AskAll();
  void Tell();

  // The files' whole paths, made before the thread starts so that it allocates nothing; a name
  // starts at `nameAt_`.
  std::vector<std::wstring> paths_;
  size_t nameAt_;
  // An answer a name, written by the asking thread before `asked_` passes it.
  std::vector<char> recording_;
  std::atomic<size_t> asked_{0};
  std::atomic<bool> posted_{false};
  std::atomic<bool> stop_{false};
  size_t taken_ = 0;  // the window's: the answers it has taken
  HWND window_;
  UINT message_;
  HANDLE thread_ = nullptr;
};

}  // namespace manager
