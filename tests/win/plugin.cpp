#include "tests/win/plugin.h"

#include <gtest/gtest.h>

#include "host/call_export.h"

namespace test {

namespace {

LRESULT CALLBACK HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

struct FindState {
  const wchar_t* className;
  HWND found;
};

BOOL CALLBACK MatchClass(HWND hwnd, LPARAM lp) {
  auto* state = reinterpret_cast<FindState*>(lp);
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  if (wcscmp(name, state->className) != 0) return TRUE;
  state->found = hwnd;
  return FALSE;
}

// What the watcher timer needs; one call at a time runs on the test thread.
struct Watch {
  const wchar_t* formClass;
  const std::function<void(HWND)>* during;
  bool ran = false;
  int ticks = 0;
};
Watch* g_watch = nullptr;  // the timer procedure has no user argument

void CALLBACK WatchTick(HWND, UINT, UINT_PTR id, DWORD) {
  if (!g_watch || g_watch->ran) return;
  HWND form = FindThreadWindow(g_watch->formClass);
  if (!form || !IsWindowVisible(form)) {
    if (++g_watch->ticks > 200) {  // about ten seconds: give up, close whatever is there
      ADD_FAILURE() << "the plug-in's window never showed";
      g_watch->ran = true;
      KillTimer(nullptr, id);
      if (form) PostMessageW(form, WM_CLOSE, 0, 0);
    }
    return;
  }
  g_watch->ran = true;
  KillTimer(nullptr, id);
  (*g_watch->during)(form);
}

}  // namespace

HostWindow::HostWindow() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"TestHost";
  RegisterClassW(&wc);
  hwnd_ = CreateWindowExW(0, L"TestHost", L"Test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300,
                          200, nullptr, nullptr, wc.hInstance, nullptr);
}

HostWindow::~HostWindow() { DestroyWindow(hwnd_); }

Plugin::Plugin() : module_(LoadLibraryW(L"Velt_ans.dll")) {}

Plugin::~Plugin() {
  if (module_) FreeLibrary(module_);
}

FARPROC Plugin::Export(const char* name) const {
  return module_ ? GetProcAddress(module_, name) : nullptr;
}

bool Plugin::Call(const char* exportName, HWND host, const wchar_t* formClass,
                  const std::function<void(HWND)>& during) const {
  FARPROC fn = Export(exportName);
  if (!fn) {
    ADD_FAILURE() << "no export " << exportName;
    return false;
  }
  Watch watch{formClass, &during};
  g_watch = &watch;
  SetTimer(nullptr, 0, 50, WatchTick);
  const bool kept = host::CallExportCheckingConvention(fn, host);
  g_watch = nullptr;
  EXPECT_TRUE(watch.ran) << "the check never ran";
  return kept;
}

HWND FindThreadWindow(const wchar_t* className) {
  FindState state{className, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), MatchClass, reinterpret_cast<LPARAM>(&state));
  return state.found;
}

void PumpMessages(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  while (static_cast<LONG>(end - GetTickCount()) > 0) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  }
}

std::wstring WindowText(HWND hwnd) {
  wchar_t text[512] = {};
  GetWindowTextW(hwnd, text, 512);
  return text;
}

}  // namespace test
