#include "ui/file_list_box.h"

#include <algorithm>
#include <numeric>

#include "ui/current_directory.h"

namespace ui {

namespace {

constexpr DWORD kExcluded = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;

// What the list keeps of a found file; its sort key is made by whoever orders it.
FileEntry EntryOf(const WIN32_FIND_DATAW& data) {
  return {data.cFileName, static_cast<int64_t>((uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow),
          data.ftLastWriteTime, {}};
}

}  // namespace

// Computed once per name instead of once per comparison. Most keys fit the buffer on the stack, so
// a name costs one mapping; only a longer key is measured first.
std::string ListSortKey(const std::wstring& name) {
  constexpr DWORD kFlags = LCMAP_SORTKEY | NORM_IGNORECASE;
  char first[256];
  const int fitted = LCMapStringW(LOCALE_USER_DEFAULT, kFlags, name.c_str(), -1,
                                  reinterpret_cast<wchar_t*>(first), sizeof first);
  if (fitted > 0) return std::string(first, static_cast<size_t>(fitted));
  const int n = LCMapStringW(LOCALE_USER_DEFAULT, kFlags, name.c_str(), -1, nullptr, 0);
  std::string key(static_cast<size_t>(std::max(n, 0)), '\0');
  LCMapStringW(LOCALE_USER_DEFAULT, kFlags, name.c_str(), -1, reinterpret_cast<wchar_t*>(key.data()),
               n);
  return key;
}

namespace {

// The basic information level and the large fetch (Windows 7) skip the short names and read in
// bigger steps; Windows XP refuses both as an invalid parameter and is asked the plain way.
HANDLE FindFirst(const std::wstring& mask, WIN32_FIND_DATAW& data) {
  HANDLE find = FindFirstFileExW(mask.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                 FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE && GetLastError() == ERROR_INVALID_PARAMETER)
    find = FindFirstFileExW(mask.c_str(), FindExInfoStandard, &data, FindExSearchNameMatch, nullptr, 0);
  return find;
}

}  // namespace

struct FileListBox::Reading {
  std::wstring Directory;
  std::wstring Pattern;
  std::vector<FileEntry> Items;
  bool Complete = false;
  HANDLE Thread = nullptr;

  // What was read, once the thread is done; false when it never ran.
  bool Join() {
    if (!Thread) return false;
    WaitForSingleObject(Thread, INFINITE);
    CloseHandle(Thread);
    Thread = nullptr;
    return true;
  }
  ~Reading() { Join(); }
};

FileListBox::FileListBox(const wchar_t* mask) : mask_(mask), directory_(CurrentDirectory()) {}

FileListBox::FileListBox(const wchar_t* mask, const std::wstring& readAhead) : FileListBox(mask) {
  ahead_ = std::make_unique<Reading>();
  ahead_->Directory = readAhead;
  while (!ahead_->Directory.empty() && ahead_->Directory.back() == L'\\') ahead_->Directory.pop_back();
  ahead_->Pattern = ahead_->Directory + L"\\" + mask_;
  // Looked in before the first re-reading enters it.
  directory_ = ahead_->Directory;
  ahead_->Thread = CreateThread(nullptr, 0, &ReadAhead, ahead_.get(), 0, nullptr);
}

FileListBox::~FileListBox() = default;

DWORD WINAPI FileListBox::ReadAhead(void* reading) {
  auto* r = static_cast<Reading*>(reading);
  r->Complete = ReadSorted(r->Pattern, r->Items);
  return 0;
}

bool FileListBox::ApplyFilePath(const std::wstring& directory) {
  if (!SetCurrentDirectoryW(directory.c_str())) return false;
  directory_ = CurrentDirectory();
  return true;
}

bool FileListBox::Update() {
  const std::unique_ptr<Reading> ahead = std::move(ahead_);
  items_.clear();
  bool read = SetCurrentDirectoryW(directory_.c_str()) != FALSE;
  if (read && ahead && ahead->Join() && lstrcmpiW(ahead->Directory.c_str(), directory_.c_str()) == 0) {
    read = ahead->Complete;
    items_ = std::move(ahead->Items);
  } else if (read) {
    read = ReadSorted(mask_, items_);
  }
  if (!read) items_.clear();
  items_.erase(std::remove_if(items_.begin(), items_.end(), [this](const FileEntry& f) { return !Holds(f.Name); }),
               items_.end());
  return read;
}

std::wstring FileListBox::PathOf(const std::wstring& name) const {
  return directory_.empty() || directory_.back() == L'\\' ? directory_ + name : directory_ + L"\\" + name;
}

bool FileListBox::Holds(const std::wstring& name) const { return !holds_ || holds_(PathOf(name)); }

bool FileListBox::ReadSorted(const std::wstring& pattern, std::vector<FileEntry>& items) {
  std::vector<FileEntry> found;
  const bool read = Walk(pattern, found);
  for (FileEntry& f : found) f.SortKey = ListSortKey(f.Name);
  std::vector<size_t> order(found.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return found[a].SortKey < found[b].SortKey; });
  items.clear();
  items.reserve(found.size());
  for (size_t i : order) items.push_back(std::move(found[i]));
  return read;
}

std::optional<FileEntry> FileListBox::Look(const std::wstring& name) const {
  // The mask is "*" and an extension: the name must end with it, as the walk's match does.
  const std::wstring ending = mask_.substr(1);
  if (name.size() <= ending.size() || name.find_first_of(L"\\/*?") != std::wstring::npos ||
      lstrcmpiW(name.c_str() + name.size() - ending.size(), ending.c_str()) != 0)
    return std::nullopt;
  WIN32_FIND_DATAW data;
  const HANDLE find = FindFirstFileW(PathOf(name).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return std::nullopt;
  FindClose(find);
  if ((data.dwFileAttributes & kExcluded) || !Holds(data.cFileName)) return std::nullopt;
  FileEntry entry = EntryOf(data);
  entry.SortKey = ListSortKey(entry.Name);
  return entry;
}

bool FileListBox::Walk(const std::wstring& pattern, std::vector<FileEntry>& found) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirst(pattern, data);
  if (find == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    if (data.dwFileAttributes & kExcluded) continue;
    found.push_back(EntryOf(data));
  } while (FindNextFileW(find, &data));
  const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
  FindClose(find);
  return complete;
}

}  // namespace ui
