/*
 * Loads the plug-in DLL, calls its exports against a plain host window, and pumps messages so that
 * tests can watch what happens. An export blocks in its own modal loop, so the check on its window
 * runs from a timer fired inside that loop. PumpMessages is the base wait, and WaitFor repeats it
 * in short slices.
 */
#include "tests/win/plugin.h"

#include <gtest/gtest.h>

#include "host/call_export.h"
#include "host/window_search.h"
#include "ui/timer.h"

namespace test {

namespace {

LRESULT CALLBACK HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

}  // namespace

HostWindow::HostWindow() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"TestHost";
  // A second HostWindow fails to register the class again; the result is ignored because the class
  // already registered serves it.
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
  // Looks for the window every 50 ms from inside the export's modal loop; gives up after ten seconds.
  bool ran = false;
  int ticks = 0;
  ui::Timer watch(50);
  watch.SetOnTimer([&] {
    HWND form = host::FindThreadWindow(formClass);
    const bool shown = form && IsWindowVisible(form);
    if (!shown && ++ticks <= 200) return;
    // Off before the check runs: if `during` pumps messages, a further tick would start it again.
    watch.SetEnabled(false);
    ran = true;
    if (shown) {
      during(form);
    } else {
      ADD_FAILURE() << "the plug-in's window never showed";
      if (form) PostMessageW(form, WM_CLOSE, 0, 0);
    }
  });
  watch.SetEnabled(true);
  const bool kept = host::CallExportCheckingConvention(fn, host);
  EXPECT_TRUE(ran) << "the check never ran";
  return kept;
}

void PumpMessages(DWORD ms) {
  // The signed difference survives the tick count's wrap to zero: end 0x10 less now 0xFFFFFFF0 is
  // 32 ms left.
  const DWORD end = GetTickCount() + ms;
  // The time is looked at after each message: a window that never validates would keep a
  // drain-the-queue loop busy for ever.
  while (static_cast<LONG>(end - GetTickCount()) > 0) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    } else {
      Sleep(5);
    }
  }
}

bool WaitFor(const std::function<bool()>& done, DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  // The condition is tested before the deadline, so one that already holds succeeds even with `ms`
  // 0.
  while (!done()) {
    if (static_cast<LONG>(end - GetTickCount()) < 0) return false;
    PumpMessages(10);
  }
  return true;
}

std::wstring WindowText(HWND hwnd) {
  // Holds 511 characters and the terminator; longer text is cut.
  wchar_t text[512] = {};
  GetWindowTextW(hwnd, text, 512);
  return text;
}

}  // namespace test
