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

  // The default error handler: the message, ended with a full stop, in a message box.
  void ShowException(const std::exception& error) const;

  void SetHelpFile(std::wstring path) { helpFile_ = std::move(path); }
  const std::wstring& HelpFile() const { return helpFile_; }
  // Opens the help file at a topic through WinHelp.
  void HelpContext(DWORD context) const;

 private:
  HWND handle_ = nullptr;
  std::wstring helpFile_;
};

// The one application object of the library (process-wide, as the host sees one library).
Application& App();

// Runs a handler so that an exception ends in the default error handler instead of crossing
// back into Windows.
template <typename F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    App().ShowException(e);
  }
}

}  // namespace ui
