/*
 * Holds the state that forms share across the process and turns errors into message boxes. Both
 * exception methods end in ShowMessage, which takes its caption from Title and uses showing_ to
 * keep a second box from opening inside the first.
 */
#include "ui/application.h"

#include "ui/module.h"
#include "ui/text.h"

namespace ui {

Application& App() {
  static Application app;
  return app;
}

void Application::SetHandle(HWND hwnd) {
  // The library has no window of its own; it only remembers whose window owns its forms.
  if (hwnd != handle_) handle_ = hwnd;
}

void Application::ProcessMessages() const {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // PeekMessageW has already removed the quit message, so it is posted again with its exit
      // code. Without the return, this loop would keep fetching it.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

std::wstring Application::Title() const {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(ThisModule(), path, MAX_PATH);
  std::wstring name(path);
  const size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  // Searched after the folders are cut, so a dot in a folder name can't match. Only the last
  // extension goes: tool.v2.dll gives tool.v2.
  const size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  return name;
}

void Application::ShowException(const std::exception& error) {
  std::wstring message = FromUtf8(error.what());
  if (!message.empty() && message.back() > L'.') message += L'.';
  ShowMessage(message);
}

void Application::ShowCurrentException() {
  try {
    // Rethrows the exception in flight to sort it by type; outside a catch block this would end
    // the process.
    throw;
  } catch (const std::exception& e) {
    ShowException(e);
  } catch (...) {
    ShowMessage(L"Unexpected error.");
  }
}

void Application::ShowMessage(const std::wstring& message) {
  if (showing_) return;
  const std::wstring title = Title();
  showing_ = true;
  MessageBoxW(GetActiveWindow(), message.c_str(), title.c_str(), MB_OK | MB_ICONSTOP);
  showing_ = false;
}

void Application::HelpContext(DWORD context) const {
  // WinHelp takes the file name in the ANSI code page.
  const std::string file = Narrow(helpFile_, CP_ACP);
  WinHelpA(handle_, file.c_str(), HELP_CONTEXT, context);
}

}  // namespace ui
