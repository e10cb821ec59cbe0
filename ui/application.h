// The library's application object: the host window that owns our forms while an export runs,
// the application's title and help file, and the default error handler.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

namespace ui {

class Application {
 public:
  // The owner window of every form: the host's window during an export call, otherwise 0.
  HWND Handle() const { return handle_; }
  void SetHandle(HWND hwnd);

  // Dispatches the messages waiting in the thread's queue; a quit request stays queued for the loop
  // that owns it.
  void ProcessMessages() const;

  // The module's file name without its extension, as the message boxes show it.
  std::wstring Title() const;

  // The default error handler: the message, ended with a full stop, in a message box. An error
  // raised while that box is up (its loop paints and ticks) is dropped rather than boxed again.
  void ShowException(const std::exception& error);
  // The error being handled, from inside a catch block; one that is no std::exception gets a
  // generic text.
  void ShowCurrentException();

  void SetHelpFile(std::wstring path) { helpFile_ = std::move(path); }
  const std::wstring& HelpFile() const { return helpFile_; }
  // Opens the help file at a topic through WinHelp.
  void HelpContext(DWORD context) const;

 private:
  void ShowMessage(const std::wstring& message);

  HWND handle_ = nullptr;
  std::wstring helpFile_;
  bool showing_ = false;
};

// The one application object of the library (process-wide, as the host sees one library).
Application& App();

// Runs a handler so that any exception ends in the default error handler instead of crossing
// back into Windows or the host.
template <typename F>
void Guarded(F&& f) {
  try {
    f();
  } catch (...) {
    App().ShowCurrentException();
  }
}

}  // namespace ui
