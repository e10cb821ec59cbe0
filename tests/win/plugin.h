// The shipped plug-in as a test sees it: loaded by name from beside the test, called as the host
// calls it, with a check that runs inside the plug-in's modal loop.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace test {

// A visible top-level window standing in for the host's main window.
class HostWindow {
 public:
  HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  ~HostWindow();
  HWND Get() const { return hwnd_; }

 private:
  HWND hwnd_;
};

class Plugin {
 public:
  Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;
  ~Plugin();

  HMODULE Module() const { return module_; }
  FARPROC Export(const char* name) const;

  // Calls the export with `host` in EAX. `during` runs once the export's window of `formClass`
  // exists, from inside the modal loop, and must end it; it gets that window. Returns whether the
  // call kept the register convention. Fails the test if the window never shows.
  bool Call(const char* exportName, HWND host, const wchar_t* formClass,
            const std::function<void(HWND form)>& during) const;

 private:
  HMODULE module_;
};

// Pumps the thread's messages for about `ms` milliseconds (lets timers and paints run).
void PumpMessages(DWORD ms);
// Pumps until `done` holds or `ms` has passed; true when it held.
bool WaitFor(const std::function<bool()>& done, DWORD ms);

std::wstring WindowText(HWND hwnd);

}  // namespace test
