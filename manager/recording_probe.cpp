#include "manager/recording_probe.h"

namespace manager {

// Sharing deletion lets the window rename or delete a file while the asking thread holds it for
// the instant of its question.
bool BeingRecorded(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

RecordingProbe::RecordingProbe(const std::wstring& directory, const std::vector<std::wstring>& names, HWND window,
                               UINT message)
    : nameAt_(directory.size() + 1), recording_(names.size()), window_(window), message_(message) {
  paths_.reserve(names.size());
  for (const std::wstring& name : names) paths_.push_back(directory + L"\\" + name);
  thread_ = CreateThread(nullptr, 0, &Run, this, 0, nullptr);
  if (!thread_) AskAll();
}

RecordingProbe::~RecordingProbe() {
  if (!thread_) return;
  stop_ = true;
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
}

RecordingProbe::Answers RecordingProbe::Take() {
  // Cleared before the answers are read: an answer given after this posts again.
  posted_ = false;
  const size_t asked = asked_;
  Answers answers;
  for (; taken_ < asked; ++taken_)
    if (recording_[taken_]) answers.Recording.push_back(paths_[taken_].substr(nameAt_));
  answers.Done = asked == paths_.size();
  return answers;
}

DWORD WINAPI RecordingProbe::Run(void* self) {
  static_cast<RecordingProbe*>(self)->AskAll();
  return 0;
}

void RecordingProbe::AskAll() {
  for (size_t i = 0; i < paths_.size(); ++i) {
    if (stop_) return;
    const bool found = BeingRecorded(paths_[i]);
    recording_[i] = found;
    asked_ = i + 1;
    if (found) Tell();
  }
  Tell();
}

// One message for as many answers as come before the window takes them.
void RecordingProbe::Tell() {
  if (!posted_.exchange(true)) PostMessageW(window_, message_, 0, 0);
}

}  // namespace manager
