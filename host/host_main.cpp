// A stand-in for the host telephony program: a main window that loads the plug-in by name and
// calls one of its exports with the window's handle in EAX, as the host does.
//
//   velt_host [--export vivadid|set_ansver] [--mail DIR] [--dll NAME]
//   velt_host --record FILE SECONDS
//
// --mail points the settings at a mailbox directory first, as the host's own settings would.
// --record records a message into FILE as the host does while a caller speaks (host/recorder.h),
// for SECONDS seconds, and opens no window.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "host/call_export.h"
#include "host/host_settings.h"
#include "host/recorder.h"

namespace {

struct Options {
  std::wstring exportName = L"vivadid";
  std::wstring dll = L"Velt_ans.dll";
  std::wstring mail;
  std::wstring record;
  DWORD recordSeconds = 0;
  bool valid = true;
};

Options ParseOptions() {
  Options o;
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == L"--export" && hasValue) o.exportName = argv[++i];
    else if (arg == L"--mail" && hasValue) o.mail = argv[++i];
    else if (arg == L"--dll" && hasValue) o.dll = argv[++i];
    else if (arg == L"--record" && i + 2 < argc) {
      o.record = argv[++i];
      o.recordSeconds = static_cast<DWORD>(_wtoi(argv[++i]));
    }
    else o.valid = false;
  }
  LocalFree(argv);
  if (o.exportName != L"vivadid" && o.exportName != L"set_ansver") o.valid = false;
  return o;
}

// A tenth of a second of samples at a time, for the seconds asked.
int Record(const Options& o) {
  host::Recorder recorder(o.record);
  if (!recorder.Recording()) {
    fwprintf(stderr, L"velt_host: cannot record into %ls (error %lu)\n", o.record.c_str(), GetLastError());
    return 2;
  }
  for (DWORD tenths = 0; tenths < o.recordSeconds * 10; ++tenths) {
    recorder.Append(100);
    Sleep(100);
  }
  return 0;
}

constexpr UINT kCallExport = WM_APP + 1;

// What the main window needs: the options, and the exit code it hands back.
struct HostState {
  const Options* options;
  int exitCode = 0;
};

int CallPlugin(HWND hwnd, const Options& o) {
  HMODULE dll = LoadLibraryW(o.dll.c_str());
  if (!dll) {
    fwprintf(stderr, L"velt_host: cannot load %ls (error %lu)\n", o.dll.c_str(), GetLastError());
    return 2;
  }
  const std::string name(o.exportName.begin(), o.exportName.end());
  FARPROC fn = GetProcAddress(dll, name.c_str());
  if (!fn) {
    fwprintf(stderr, L"velt_host: %ls has no export %ls\n", o.dll.c_str(), o.exportName.c_str());
    FreeLibrary(dll);
    return 2;
  }
  host::CallExport(fn, hwnd);
  FreeLibrary(dll);
  return 0;
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE)
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
  auto* state = reinterpret_cast<HostState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (msg) {
    case kCallExport:
      state->exitCode = CallPlugin(hwnd, *state->options);
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(state->exitCode);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

}  // namespace

int main() {
  Options options = ParseOptions();
  if (!options.valid) {
    fwprintf(stderr, L"usage: velt_host [--export vivadid|set_ansver] [--mail DIR] [--dll NAME]\n"
                     L"       velt_host --record FILE SECONDS\n");
    return 2;
  }
  if (!options.record.empty()) return Record(options);
  HostState state{&options};
  if (!options.mail.empty() && !host::PointSettingsAtMailbox(options.mail)) {
    fwprintf(stderr, L"velt_host: cannot write the settings key\n");
    return 2;
  }

  WNDCLASSW wc{};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = L"VeltHost";
  RegisterClassW(&wc);
  HWND hwnd = CreateWindowExW(0, L"VeltHost", L"Velt host", WS_OVERLAPPEDWINDOW, 40, 40, 720, 480,
                              nullptr, nullptr, wc.hInstance, &state);
  ShowWindow(hwnd, SW_SHOW);
  PostMessageW(hwnd, kCallExport, 0, 0);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return state.exitCode;
}
