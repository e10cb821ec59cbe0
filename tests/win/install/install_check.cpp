// The plug-in as a user installs it: the stand-in host started from the folder it was copied into,
// each export opened and its window closed as a user closes it. Passes when the host loaded that
// folder's DLL, showed the export's window and ended with exit code 0.
//
//   velt_install_check HOST_EXE MAILBOX
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// Applies separately to the wait for the window and to the wait for the host's end, so one export
// can take up to about 40 seconds.
constexpr DWORD kWaitMs = 20000;

// Closes its handle at the end of the scope. A failed snapshot is INVALID_HANDLE_VALUE and not
// null, so both are passed over. It must not be copied, or the handle would be closed twice.
struct Handle {
  HANDLE h;
  ~Handle() { if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h); }
};

struct WindowQuery {
  DWORD pid;
  const wchar_t* className;
  HWND found = nullptr;
};

// Returning FALSE stops the enumeration at the first match. A hidden window does not count, so the
// caller goes on waiting until the form is really shown.
BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM lp) {
  auto* q = reinterpret_cast<WindowQuery*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  if (pid != q->pid || wcscmp(name, q->className) != 0 || !IsWindowVisible(hwnd)) return TRUE;
  q->found = hwnd;
  return FALSE;
}

HWND WaitForWindow(DWORD pid, const wchar_t* className, HANDLE process) {
  for (DWORD waited = 0; waited < kWaitMs; waited += 50) {
    WindowQuery q{pid, className};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&q));
    if (q.found) return q.found;
    // This is also the pause between two searches, giving up to 20000 / 50 = 400 of them, and it
    // ends the wait early when the host has already exited.
    if (WaitForSingleObject(process, 50) == WAIT_OBJECT_0) return nullptr;
  }
  return nullptr;
}

// The full path of the process's Velt_ans.dll, empty when it has none.
std::wstring LoadedPluginPath(DWORD pid) {
  Handle snapshot{CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid)};
  MODULEENTRY32W module{};
  // Module32FirstW fails unless the size is filled in beforehand.
  module.dwSize = sizeof module;
  for (BOOL more = Module32FirstW(snapshot.h, &module); more; more = Module32NextW(snapshot.h, &module))
    if (_wcsicmp(module.szModule, L"Velt_ans.dll") == 0) return module.szExePath;
  return L"";
}

// A path without a separator comes back whole and an empty one stays empty.
std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/")); }

bool Check(const std::wstring& host, const std::wstring& mailbox, const wchar_t* exportName,
           const wchar_t* formClass) {
  std::wstring command = L"\"" + host + L"\" --export " + exportName + L" --mail \"" + mailbox + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // CreateProcessW may write into the command line, so it gets the string's own writable buffer.
  // The quotes keep paths with spaces in one argument.
  if (!CreateProcessW(host.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    fwprintf(stderr, L"%ls: cannot start the host (error %lu)\n", exportName, GetLastError());
    return false;
  }
  Handle process{info.hProcess}, thread{info.hThread};
  bool ok = true;
  HWND form = WaitForWindow(info.dwProcessId, formClass, info.hProcess);
  if (!form) {
    fwprintf(stderr, L"%ls: the host showed no %ls window\n", exportName, formClass);
    ok = false;
  } else {
    const std::wstring loaded = LoadedPluginPath(info.dwProcessId);
    // The folders are compared as text, apart from case, so HOST_EXE has to be a full path as the
    // system itself reports it.
    if (_wcsicmp(FolderOf(loaded).c_str(), FolderOf(host).c_str()) != 0) {
      fwprintf(stderr, L"%ls: the host loaded \"%ls\", not the DLL beside it\n", exportName,
               loaded.c_str());
      ok = false;
    }
    // The window is closed even after a wrong DLL was found, so that the host can end by itself
    // and its exit code is still checked.
    PostMessageW(form, WM_CLOSE, 0, 0);
  }
  if (WaitForSingleObject(info.hProcess, kWaitMs) != WAIT_OBJECT_0) {
    fwprintf(stderr, L"%ls: the host did not end after its window closed\n", exportName);
    TerminateProcess(info.hProcess, 1);
    return false;
  }
  // Starts as a failure, so an exit code that cannot be read does not pass for 0.
  DWORD code = 1;
  GetExitCodeProcess(info.hProcess, &code);
  if (code != 0) {
    fwprintf(stderr, L"%ls: the host ended with %lu\n", exportName, code);
    ok = false;
  }
  if (ok) wprintf(L"%ls: %ls shown from %ls and closed\n", exportName, formClass, FolderOf(host).c_str());
  return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    fwprintf(stderr, L"usage: velt_install_check HOST_EXE MAILBOX\n");
    return 2;
  }
  // Both exports are run before the results are combined, so a failure of the first does not hide
  // one of the second.
  const bool manager = Check(argv[1], argv[2], L"vivadid", L"TVoce_mail");
  const bool settings = Check(argv[1], argv[2], L"set_ansver", L"TSet_ans");
  return manager && settings ? 0 : 1;
}
