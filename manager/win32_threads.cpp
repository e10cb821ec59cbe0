/*
 * Runs the numbered parts of a job in parallel: the calling thread takes part 0, and the others
 * get a Win32 thread apiece. RunPart unpacks a Part that lives in Run's own vector.
 */
#include "manager/win32_threads.h"

#include <windows.h>

#include <vector>

namespace manager {

namespace {

struct Part {
  const std::function<void(unsigned)>* Run;
  unsigned Index;
};

DWORD WINAPI RunPart(void* part) {
  const Part& p = *static_cast<const Part*>(part);
  (*p.Run)(p.Index);
  return 0;
}

// The started threads, waited for and closed however the caller's own part ends.
class StartedThreads {
 public:
  StartedThreads() = default;
  StartedThreads(const StartedThreads&) = delete;
  StartedThreads& operator=(const StartedThreads&) = delete;
  ~StartedThreads() {
    if (!handles_.empty()) WaitForMultipleObjects(static_cast<DWORD>(handles_.size()), handles_.data(), TRUE, INFINITE);
    for (HANDLE h : handles_) CloseHandle(h);
  }
  bool Start(Part& part) {
    const HANDLE h = CreateThread(nullptr, 0, &RunPart, &part, 0, nullptr);
    if (h) handles_.push_back(h);
    return h != nullptr;
  }

 private:
  std::vector<HANDLE> handles_;
};

}  // namespace

void Win32Threads::Run(unsigned parts, const std::function<void(unsigned)>& part) const {
  std::vector<Part> others;
  // Threads keep pointers to these elements, so the vector must not reallocate while it grows.
  others.reserve(parts);
  // Declared after others, so its destructor runs while the Part entries still exist.
  StartedThreads threads;
  for (unsigned i = 1; i < parts; ++i) {
    others.push_back({&part, i});
    // When no thread can be created, the caller runs that part itself before going on.
    if (!threads.Start(others.back())) part(i);
  }
  if (parts > 0) part(0);
}

unsigned Win32Threads::Processors() const {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1;
}

}  // namespace manager
