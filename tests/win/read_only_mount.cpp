#include "tests/win/read_only_mount.h"

#include <windows.h>

#include "tests/win/trash_folder.h"
#include "tests/win/unix_process.h"

namespace test {

namespace {

std::wstring Wide(const std::string& utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, out.data(), n);
  out.resize(out.size() - 1);
  return out;
}

bool CanMakeFileIn(const std::wstring& folder) {
  const HANDLE file = CreateFileW((folder + L"\\mount_probe.tmp").c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// A command line of the Unix shell (Wine passes on no exit code of a Unix program).
void RunUnixShell(const std::wstring& command) {
  std::wstring line = L"/bin/sh -c \"" + command + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(L"Z:\\bin\\sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return;
  WaitForSingleObject(process.hProcess, 10000);
  test::LetGoOf(process);
}

// Wine's handle on a Unix process may be signalled before the process is done: the folder itself
// tells when the mount has come or gone.
bool WaitUntilWritable(const std::wstring& folder, bool writable) {
  for (int i = 0; i < 100; ++i) {
    if (CanMakeFileIn(folder) == writable) return true;
    Sleep(50);
  }
  return false;
}

}  // namespace

ReadOnlyMount::ReadOnlyMount(const std::wstring& folder) : folder_(folder), unix_(Wide(UnixPathOf(folder))) {
  if (unix_.empty()) return;
  RunUnixShell(L"mount --bind -o ro '" + unix_ + L"' '" + unix_ + L"'");
  ready_ = WaitUntilWritable(folder_, false);
}

ReadOnlyMount::~ReadOnlyMount() {
  if (unix_.empty()) return;
  RunUnixShell(L"umount -l '" + unix_ + L"'");  // lazily: the folder may be a current directory
  WaitUntilWritable(folder_, true);
}

}  // namespace test
