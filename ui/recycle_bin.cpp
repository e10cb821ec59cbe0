#include "ui/recycle_bin.h"

#include <shellapi.h>

#include <optional>

namespace ui {

namespace {

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

// ERROR_SUCCESS when a file can be made in `folder`, as taking a file out of it writes the folder
// too; else why not. The probe has a name no message list shows and goes when it is closed.
DWORD WriteRefusal(const std::wstring& folder) {
  const std::wstring probe = folder + L"\\~velt" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                             std::to_wstring(GetCurrentThreadId()) + L".tmp";
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                  nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS ? ERROR_SUCCESS : GetLastError();
  CloseHandle(file);
  return ERROR_SUCCESS;
}

// Why a file that was to go is still there: what the system says when asked for the file's
// deletion, or for a write to its folder; that failing too, no access.
DWORD WhyKept(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  CloseHandle(file);
  const DWORD folder = WriteRefusal(FolderOf(path));
  return folder != ERROR_SUCCESS ? folder : ERROR_ACCESS_DENIED;
}

// One file per operation: the shell stops a many-file operation at the first file it cannot move,
// which would leave the files after it behind. The shell's answer is not believed: Wine reports
// success for a file it left where it was, so the file itself is looked for afterwards. A folder
// that cannot be written is not tried at all: from there Wine copies the file into its trash and
// then cannot remove it, which would leave a copy in the bin of a message still in the list.
DWORD ShellDelete(const std::wstring& full_path, FILEOP_FLAGS undo) {
  if (!Exists(full_path)) return GetLastError();
  if (const DWORD refused = WriteRefusal(FolderOf(full_path))) return refused;
  std::wstring from = full_path;
  from.push_back(L'\0');  // the list of names ends with an empty one
  SHFILEOPSTRUCTW op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = undo | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
  SHFileOperationW(&op);
  return Exists(full_path) ? WhyKept(full_path) : ERROR_SUCCESS;
}

std::vector<FileKept> Kept(const std::vector<std::wstring>& full_paths, DWORD (*remove)(const std::wstring&)) {
  std::vector<FileKept> kept;
  for (const std::wstring& path : full_paths) {
    const DWORD error = remove(path);
    if (error != ERROR_SUCCESS && Exists(path)) kept.push_back({path, error});
  }
  return kept;
}

std::wstring EnvironmentValue(const wchar_t* name) {
  std::wstring value(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    if (n < value.size()) {
      value.resize(n);
      return value;
    }
    value.resize(n);
  }
}

// The Windows path of a Unix path, by Wine's own export; empty when it has none.
std::wstring DosPathOf(const std::wstring& unix_path) {
  using DosFileName = WCHAR*(CDECL*)(const char*);
  // Through void*, as a FARPROC is of another function type.
  const auto dosFileName = reinterpret_cast<DosFileName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
  const int n = WideCharToMultiByte(CP_UTF8, 0, unix_path.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(n > 0 ? n : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, unix_path.c_str(), -1, utf8.data(), n, nullptr, nullptr);
  WCHAR* name = dosFileName ? dosFileName(utf8.c_str()) : nullptr;
  if (!name) return {};
  std::wstring path = name;
  HeapFree(GetProcessHeap(), 0, name);
  return path;
}

// Under Wine (and only there: ntdll has Wine's version) the one bin of every drive is the XDG
// trash, where Wine's shell finds it: in the process's environment, $XDG_DATA_HOME/Trash, else
// Trash under .local/share of the home that Wine names as an NT path; none on Windows, and an empty
// path when it cannot be told.
std::optional<std::wstring> WineTrash() {
  if (!GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) return std::nullopt;
  const std::wstring data = EnvironmentValue(L"XDG_DATA_HOME");
  if (!data.empty()) {
    const std::wstring dos = DosPathOf(data);
    return dos.empty() ? dos : dos + L"\\Trash";
  }
  std::wstring home = EnvironmentValue(L"WINEHOMEDIR");
  if (home.rfind(L"\\??\\", 0) == 0) home.erase(0, 4);
  return home.empty() ? home : home + L"\\.local\\share\\Trash";
}

// Wine makes the trash's folders (not the data folder they are in) when it first needs them, and
// so does this; a moved file goes to `files`, where it came from to `info`: both must take a write.
bool TrashWritable(const std::wstring& trash) {
  if (trash.empty()) return false;
  for (const std::wstring& dir : {trash, trash + L"\\files", trash + L"\\info"})
    if (!CreateDirectoryW(dir.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  return WriteRefusal(trash + L"\\files") == ERROR_SUCCESS && WriteRefusal(trash + L"\\info") == ERROR_SUCCESS;
}

}  // namespace

bool RecycleBinHolds(const std::wstring& folder) {
  std::wstring root(folder.size() + 2, L'\0');
  if (!GetVolumePathNameW(folder.c_str(), root.data(), static_cast<DWORD>(root.size()))) return false;
  SHQUERYRBINFO info{};
  info.cbSize = sizeof info;
  if (GetDriveTypeW(root.c_str()) != DRIVE_FIXED || FAILED(SHQueryRecycleBinW(root.c_str(), &info))) return false;
  const std::optional<std::wstring> trash = WineTrash();
  return !trash || TrashWritable(*trash);
}

DWORD MoveToRecycleBin(const std::wstring& full_path) { return ShellDelete(full_path, FOF_ALLOWUNDO); }

// The shell leaves a read-only file that it is to delete for good; the user has said it goes.
DWORD DeleteForGood(const std::wstring& full_path) {
  const DWORD attributes = GetFileAttributesW(full_path.c_str());
  const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
  if (readOnly) SetFileAttributesW(full_path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  const DWORD error = ShellDelete(full_path, 0);
  if (readOnly && error != ERROR_SUCCESS) SetFileAttributesW(full_path.c_str(), attributes);
  return error;
}

std::vector<FileKept> MoveToRecycleBin(const std::vector<std::wstring>& full_paths) {
  return Kept(full_paths, &MoveToRecycleBin);
}

std::vector<FileKept> DeleteForGood(const std::vector<std::wstring>& full_paths) {
  return Kept(full_paths, &DeleteForGood);
}

}  // namespace ui
