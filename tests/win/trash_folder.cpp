/*
 * Lets tests look into the XDG trash that XDG_DATA_HOME names, and spoil it or point the variable
 * elsewhere for a while. TrashFolder empties the trash when constructed; BrokenTrash and DataHome
 * undo their change when destroyed, so they must be scoped around the calls they affect.
 */
#include "tests/win/trash_folder.h"

#include "tests/win/folder_files.h"

#include <windows.h>

#include <algorithm>
#include <fstream>

namespace test {

namespace {

// The trash records a path URL-encoded: %XX for a byte.
std::string UrlDecoded(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // "%20" becomes the single byte 0x20; a percent sign with fewer than two characters after it
    // is copied as it stands.
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

TrashFolder::TrashFolder() {
  wchar_t home[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableW(L"XDG_DATA_HOME", home, MAX_PATH);
  // The call returns 0 for an unset variable and the needed size for one that does not fit; either
  // way root_ stays empty.
  if (n == 0 || n >= MAX_PATH || home[0] != L'/') return;
  std::wstring root = std::wstring(L"Z:") + home + L"/Trash";
  std::replace(root.begin(), root.end(), L'/', L'\\');
  root_ = root;
  RemoveFilesIn(root_ + L"\\files");
  RemoveFilesIn(root_ + L"\\info");
}

std::vector<std::wstring> TrashFolder::Files() const { return FilesIn(root_ + L"\\files"); }

std::string TrashFolder::OriginOf(const std::wstring& name) const {
  std::ifstream info((root_ + L"\\info\\" + name + L".trashinfo").c_str());
  std::string line;
  while (std::getline(info, line))
    if (line.rfind("Path=", 0) == 0) return UrlDecoded(line.substr(5));
  return {};
}

BrokenTrash::BrokenTrash(const std::wstring& name) {
  const TrashFolder trash;
  if (!trash.Ready()) return;
  // An empty name stands for the Trash folder itself.
  folder_ = trash.Root() + (name.empty() ? L"" : L"\\" + name);
  aside_ = folder_ + L".aside";
  // The move below needs a folder to take; the parent comes first, as CreateDirectoryW makes one
  // level only.
  CreateDirectoryW(trash.Root().c_str(), nullptr);
  CreateDirectoryW((trash.Root() + L"\\files").c_str(), nullptr);
  CreateDirectoryW((trash.Root() + L"\\info").c_str(), nullptr);
  if (!MoveFileW(folder_.c_str(), aside_.c_str())) return;
  const HANDLE plain = CreateFileW(folder_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ready_ = plain != INVALID_HANDLE_VALUE;
  if (ready_) CloseHandle(plain);
}

BrokenTrash::~BrokenTrash() {
  if (aside_.empty()) return;
  DeleteFileW(folder_.c_str());
  MoveFileW(aside_.c_str(), folder_.c_str());
}

DataHome::DataHome(const std::wstring& unixPath) {
  wchar_t previous[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableW(L"XDG_DATA_HOME", previous, MAX_PATH);
  if (n > 0 && n < MAX_PATH) previous_ = previous;
  SetEnvironmentVariableW(L"XDG_DATA_HOME", unixPath.c_str());
}

DataHome::~DataHome() {
  // Null removes the variable, so one that was unset before is unset again.
  SetEnvironmentVariableW(L"XDG_DATA_HOME", previous_.empty() ? nullptr : previous_.c_str());
}

std::string UnixPathOf(const std::wstring& path) {
  using UnixFileName = char*(CDECL*)(LPCWSTR);
  // Wine's own export: through void*, as a FARPROC is of another function type.
  const auto unixFileName = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  char* name = unixFileName ? unixFileName(path.c_str()) : nullptr;
  if (!name) return {};
  const std::string unixPath = name;
  // The name comes from the process heap and is the caller's to free, hence the copy before it.
  HeapFree(GetProcessHeap(), 0, name);
  return unixPath;
}

}  // namespace test
