// Watches the mailbox directory while the manager is open: a thread of its own waits for the
// system's notices of files that come, go, are renamed or are written to, gathers their names and
// posts the window one message whenever names wait for it. A rename is told as the pair of its old
// and new names, so that the window can tell it from a file that went and another that came. The
// window takes them in its own time; a burst too large for the notice buffer is told as "anything
// may have changed", and so is the folder gone (removed, or moved away) and back.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace manager {

class MailboxWatch {
 public:
  struct Renaming {
    std::wstring From, To;
  };
  struct Changes {
    std::vector<std::wstring> Names;  // bare names, in the order the notices named them
    std::vector<Renaming> Renamed;  // in their order; both names are among Names too
    bool Anything = false;
    // The folder went and is there again: this watch has ended, and another must watch it.
    bool Ended = false;
  };

  // Starts watching; without a handle on the directory (or a thread) it watches nothing.
  MailboxWatch(const std::wstring& directory, HWND window, UINT message);
  ~MailboxWatch();
  MailboxWatch(const MailboxWatch&) = delete;
  MailboxWatch& operator=(const MailboxWatch&) = delete;

  const std::wstring& Directory() const { return path_; }

  // The names gathered since the last call; the next notice posts the message again.
  Changes Take();

 private:
  static DWORD WINAPI Run(void* self);
  void Watch();
  bool Read();
  void Gather(const FILE_NOTIFY_INFORMATION* notice, DWORD bytes, bool ended = false);

  std::wstring path_;
  HANDLE directory_;
  HANDLE stop_;
  HANDLE thread_ = nullptr;
  HWND window_;
  UINT message_;
  CRITICAL_SECTION lock_;
  Changes pending_;
  // The old name of a rename whose new name has not been read yet.
  std::wstring renamedFrom_;
};

}  // namespace manager
