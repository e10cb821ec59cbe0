/*
 * Gives a test an emptied folder under the temporary directory and works from inside it until the
 * object goes.
 */
#include "tests/win/scratch_dir.h"

#include <windows.h>

#include "tests/win/folder_files.h"

namespace test {

namespace {

std::wstring CurrentDirectory() {
  wchar_t path[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, path);
  return path;
}

}  // namespace

ScratchDir::ScratchDir(const std::wstring& name) : previous_(CurrentDirectory()) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  path_ = std::wstring(temp) + name;
  CreateDirectoryW(path_.c_str(), nullptr);
  RemoveFilesIn(path_);  // left over from a run that crashed
  SetCurrentDirectoryW(path_.c_str());
}

ScratchDir::~ScratchDir() {
  // Step out first: Windows does not remove a directory that is a process's current one.
  SetCurrentDirectoryW(previous_.c_str());
  RemoveFilesIn(path_);
  RemoveDirectoryW(path_.c_str());
}

}  // namespace test
