#include "ui/file_list_box.h"

#include <algorithm>

namespace ui {

namespace {

constexpr DWORD kExcluded = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;

std::wstring CurrentDirectory() {
  std::wstring dir(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(dir.size()), dir.data());
    if (n < dir.size()) {
      dir.resize(n);
      return dir;
    }
    dir.resize(n);
  }
}

// The comparison of a sorted list box.
bool Before(const FileEntry& a, const FileEntry& b) {
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.Name.c_str(), -1, b.Name.c_str(),
                        -1) == CSTR_LESS_THAN;
}

}  // namespace

FileListBox::FileListBox(HWND parent, const wchar_t* mask)
    : mask_(mask), directory_(CurrentDirectory()) {
  Create(L"LISTBOX", 0, L"", WS_CHILD | LBS_SORT | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
         {0, 0, 0, 0}, parent);
}

bool FileListBox::ApplyFilePath(const std::wstring& directory) {
  if (!SetCurrentDirectoryW(directory.c_str())) return false;
  directory_ = CurrentDirectory();
  return true;
}

bool FileListBox::Update() {
  std::vector<FileEntry> found;
  const bool read = SetCurrentDirectoryW(directory_.c_str()) && Walk(found);
  Fill(read ? std::move(found) : std::vector<FileEntry>{});
  return read;
}

bool FileListBox::Walk(std::vector<FileEntry>& found) const {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW(mask_.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                 nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    if (data.dwFileAttributes & kExcluded) continue;
    found.push_back({data.cFileName,
                     static_cast<int64_t>((uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow),
                     data.ftLastWriteTime});
  } while (FindNextFileW(find, &data));
  const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
  FindClose(find);
  return complete;
}

void FileListBox::Fill(std::vector<FileEntry> found) {
  // Presorted, every name lands at the end of the list box, which keeps the filling linear.
  std::sort(found.begin(), found.end(), Before);
  const HWND box = Handle();
  SendMessageW(box, LB_RESETCONTENT, 0, 0);
  SendMessageW(box, LB_INITSTORAGE, found.size(), found.size() * 32 * sizeof(wchar_t));
  for (size_t i = 0; i < found.size(); ++i) {
    const LRESULT at = SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(found[i].Name.c_str()));
    if (at >= 0) SendMessageW(box, LB_SETITEMDATA, at, static_cast<LPARAM>(i));
  }
  const auto count = static_cast<int>(SendMessageW(box, LB_GETCOUNT, 0, 0));
  items_.clear();
  items_.reserve(static_cast<size_t>(count));
  for (int at = 0; at < count; ++at)
    items_.push_back(std::move(found[static_cast<size_t>(SendMessageW(box, LB_GETITEMDATA, at, 0))]));
}

}  // namespace ui
