/*
 * Makes a folder under the temporary directory the process's current directory, and on destruction
 * goes back and removes it.
 */
#include "tests/win/scratch_dir.h"

#include <windows.h>

namespace test {

namespace {

std::wstring CurrentDirectory() {
  wchar_t path[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, path);
  return path;
}

void RemoveFiles(const std::wstring& dir) {
  WIN32_FIND_DATAW found{};
  HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    // Subfolders, "." and ".." are skipped; a subfolder left inside keeps RemoveDirectoryW from
    // succeeding.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((dir + L"\\" + found.cFileName).c_str());
  } while (FindNextFileW(find, &found));
  FindClose(find);
}

}  // namespace

ScratchDir::ScratchDir(const std::wstring& name) : previous_(CurrentDirectory()) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  path_ = std::wstring(temp) + name;
  CreateDirectoryW(path_.c_str(), nullptr);
  RemoveFiles(path_);  // left over from a run that crashed
  SetCurrentDirectoryW(path_.c_str());
}

ScratchDir::~ScratchDir() {
  // Leaving comes first, as Windows does not remove a process's current directory.
  SetCurrentDirectoryW(previous_.c_str());
  RemoveFiles(path_);
  RemoveDirectoryW(path_.c_str());
}

}  // namespace test
