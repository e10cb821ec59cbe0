#include "manager/mailbox_watch.h"

#include <utility>
#include <vector>

namespace manager {

namespace {

constexpr DWORD kNotices = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;
// How often the folder itself is looked for: moved away it tells nothing, nor does one made again.
constexpr DWORD kLookMs = 500;

// Enters the critical section for the guard's life.
class Locked {
 public:
  explicit Locked(CRITICAL_SECTION& lock) : lock_(lock) { EnterCriticalSection(&lock_); }
  ~Locked() { LeaveCriticalSection(&lock_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  CRITICAL_SECTION& lock_;
};

// Whether the path names a folder that is there.
bool FolderThere(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Whether the path still names the folder held: one removed and made again is another one. Where
// the system tells no identity, a folder the path opens is it.
bool StillThere(HANDLE held, const std::wstring& path) {
  const HANDLE now = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (now == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION was{}, is{};
  const bool same = !GetFileInformationByHandle(held, &was) || !GetFileInformationByHandle(now, &is) ||
                    (was.dwVolumeSerialNumber == is.dwVolumeSerialNumber && was.nFileIndexHigh == is.nFileIndexHigh &&
                     was.nFileIndexLow == is.nFileIndexLow);
  CloseHandle(now);
  return same;
}

}  // namespace

MailboxWatch::MailboxWatch(const std::wstring& directory, HWND window, UINT message)
    : path_(directory),
      directory_(CreateFileW(directory.c_str(), FILE_LIST_DIRECTORY,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr)),
      stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      window_(window),
      message_(message) {
  InitializeCriticalSection(&lock_);
  if (directory_ != INVALID_HANDLE_VALUE && stop_) thread_ = CreateThread(nullptr, 0, &Run, this, 0, nullptr);
}

MailboxWatch::~MailboxWatch() {
  if (thread_) {
    SetEvent(stop_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }
  if (stop_) CloseHandle(stop_);
  if (directory_ != INVALID_HANDLE_VALUE) CloseHandle(directory_);
  DeleteCriticalSection(&lock_);
}

MailboxWatch::Changes MailboxWatch::Take() {
  const Locked locked(lock_);
  return std::exchange(pending_, {});
}

DWORD WINAPI MailboxWatch::Run(void* self) {
  static_cast<MailboxWatch*>(self)->Watch();
  return 0;
}

// Watches until stopped; when the folder is gone, tells it and looks for it until it is back, tells
// that too, and ends: the folder back is another, for another watch.
void MailboxWatch::Watch() {
  if (!Read()) return;
  Gather(nullptr, 0);
  while (WaitForSingleObject(stop_, kLookMs) == WAIT_TIMEOUT) {
    if (FolderThere(path_)) {
      Gather(nullptr, 0, true);
      return;
    }
  }
}

// One notice read at a time, overlapped, so that the stop event can end the wait; the read is
// cancelled by the thread that started it (CancelIo, as Windows XP has it). False when stopped,
// true when the folder can be read no more.
bool MailboxWatch::Read() {
  const HANDLE arrived = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!arrived) return false;
  std::vector<DWORD> buffer(16 * 1024);  // DWORD-aligned, as the notices must be
  const auto size = static_cast<DWORD>(buffer.size() * sizeof(DWORD));
  bool gone = true;
  for (;;) {
    OVERLAPPED read{};
    read.hEvent = arrived;
    ResetEvent(arrived);
    if (!ReadDirectoryChangesW(directory_, buffer.data(), size, FALSE, kNotices, nullptr, &read, nullptr)) break;
    // Until notices come, the stop, or the folder is gone.
    const HANDLE events[] = {stop_, arrived};
    DWORD woken = WAIT_TIMEOUT;
    // Under Wine a folder removed or moved from the Unix side leaves the read waiting, also when
    // another folder of its name has been made since.
    while (woken == WAIT_TIMEOUT && StillThere(directory_, path_))
      woken = WaitForMultipleObjects(2, events, FALSE, kLookMs);
    if (woken != WAIT_OBJECT_0 + 1) {
      CancelIo(directory_);
      DWORD ignored = 0;
      GetOverlappedResult(directory_, &read, &ignored, TRUE);
      gone = woken == WAIT_TIMEOUT;
      break;
    }
    DWORD bytes = 0;
    if (!GetOverlappedResult(directory_, &read, &bytes, FALSE)) break;
    Gather(reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(buffer.data()), bytes);
  }
  CloseHandle(arrived);
  return gone;
}

// No bytes: the notices did not fit, or none can come any more, so any file may have changed.
void MailboxWatch::Gather(const FILE_NOTIFY_INFORMATION* notice, DWORD bytes, bool ended) {
  const Locked locked(lock_);
  const bool wasEmpty = pending_.Names.empty() && !pending_.Anything;
  if (bytes == 0) {
    pending_.Anything = true;
    pending_.Ended = pending_.Ended || ended;
    renamedFrom_.clear();
  }
  while (bytes != 0) {
    std::wstring name(notice->FileName, notice->FileNameLength / sizeof(wchar_t));
    // The system tells a rename as its old name, then its new one; an old name alone (the file
    // moved out of the folder) or a new name alone (moved in) is a file that went or came.
    if (notice->Action == FILE_ACTION_RENAMED_NEW_NAME && !renamedFrom_.empty())
      pending_.Renamed.push_back({std::exchange(renamedFrom_, {}), name});
    else
      renamedFrom_ = notice->Action == FILE_ACTION_RENAMED_OLD_NAME ? name : std::wstring();
    pending_.Names.push_back(std::move(name));
    if (!notice->NextEntryOffset) break;
    notice = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(reinterpret_cast<const BYTE*>(notice) +
                                                              notice->NextEntryOffset);
  }
  // One message for as many notices as come before the window takes them.
  if (wasEmpty && (!pending_.Names.empty() || pending_.Anything)) PostMessageW(window_, message_, 0, 0);
}

}  // namespace manager
