#include "ui/form.h"

#include <vector>

#include "ui/application.h"

namespace ui {

namespace {

// Disables the thread's other visible, enabled top-level windows for the length of a modal
// loop, as a modal window does to its owner and siblings, and enables them again after.
class TaskWindowsDisabled {
 public:
  explicit TaskWindowsDisabled(HWND except) : except_(except) {
    EnumThreadWindows(GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(this));
    for (HWND w : windows_) EnableWindow(w, FALSE);
  }
  TaskWindowsDisabled(const TaskWindowsDisabled&) = delete;
  TaskWindowsDisabled& operator=(const TaskWindowsDisabled&) = delete;
  ~TaskWindowsDisabled() {
    for (HWND w : windows_)
      if (IsWindow(w)) EnableWindow(w, TRUE);
  }

 private:
  static BOOL CALLBACK Collect(HWND w, LPARAM self) {
    auto* me = reinterpret_cast<TaskWindowsDisabled*>(self);
    if (w != me->except_ && IsWindowVisible(w) && IsWindowEnabled(w)) me->windows_.push_back(w);
    return TRUE;
  }

  HWND except_;
  std::vector<HWND> windows_;
};

// Enter and Escape, unless the focused control asks for every key (a multi-line edit does).
bool TakenByDialogManager(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE)) return false;
  const LRESULT code = SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
  return !(code & DLGC_WANTMESSAGE);
}

}  // namespace

void Form::Deleter::operator()(Form* form) const {
  Guarded([form] { form->FormDestroy(); });
  // Each control destroys its own window with itself, in reverse member order, so children go
  // before their parents and none is left holding a dead handle; the form's window goes last.
  delete form;
}

Form::Form(const FormDesc& desc) : font_(MakeFont(desc.TextFont)) {
  const int left = (GetSystemMetrics(SM_CXSCREEN) - desc.ClientWidth) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - desc.ClientHeight) / 2;
  CreateHandle(*desc.Class, 0, desc.Caption, WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
               {left, top, desc.ClientWidth, desc.ClientHeight}, App().Handle());
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
}

void Form::RunFormCreate() {
  Guarded([this] { FormCreate(); });
}

void Form::Close() {
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  Guarded([this] { FormClose(); });
  Hide();
}

int Form::ShowModal() {
  if (HWND captured = GetCapture()) SendMessageW(captured, WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  HWND previousActive = GetActiveWindow();
  modal_ = true;
  {
    TaskWindowsDisabled disabled(Handle());
    ShowWindow(Handle(), SW_SHOW);
    SetActiveWindow(Handle());
    if (HWND first = activeControl_ ? activeControl_ : GetNextDlgTabItem(Handle(), nullptr, FALSE))
      SetFocus(first);
    if (RunModalLoop()) Guarded([this] { FormClose(); });
  }
  // The owner is enabled before the form hides, as the system's dialogs do: a hidden form with
  // its owner still disabled would pass the activation to another program's window.
  Hide();
  modal_ = false;
  if (previousActive && IsWindow(previousActive)) SetActiveWindow(previousActive);
  return modalResult_;
}

bool Form::RunModalLoop() {
  modalResult_ = mrNone;
  while (modalResult_ == mrNone) {
    MSG msg;
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
      // Someone asked the thread to quit: leave the loop and pass the request on.
      PostQuitMessage(static_cast<int>(msg.wParam));
      modalResult_ = mrCancel;
      return false;
    }
    PumpOne(msg);
  }
  return true;
}

void Form::PumpOne(const MSG& msg) {
  MSG copy = msg;
  if (PreviewMessage(copy)) return;
  if (keyPreview_ && (copy.hwnd == Handle() || IsChild(Handle(), copy.hwnd)) && PreviewKey(copy)) return;
  if (IsDialogMessageW(Handle(), &copy)) return;
  TranslateMessage(&copy);
  DispatchMessageW(&copy);
}

bool Form::PreviewKey(const MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      WORD key = static_cast<WORD>(msg.wParam);
      const bool repeated = (msg.lParam & (1 << 30)) != 0;
      Guarded([&] { FormKeyDown(key, repeated); });
      if (key == 0) return true;
      // The dialog manager takes these keys before they become characters: the character is made
      // here, so the form's key press sees Enter and Escape as it sees the other keys.
      if (TakenByDialogManager(msg)) TranslateMessage(&msg);
      break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      Guarded([&] { FormKeyUp(static_cast<WORD>(msg.wParam)); });
      break;
    case WM_CHAR:
      Guarded([&] { FormKeyPress(static_cast<wchar_t>(msg.wParam)); });
      break;
    default:
      break;
  }
  return false;
}

LRESULT Form::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CLOSE:
      Close();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE) Guarded([this] { FormActivate(); });
      break;
    case WM_COMMAND:
      // The dialog manager's Enter and Escape (IDOK, IDCANCEL with no control) mean nothing here.
      if (lp == 0 && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) return 0;
      break;
    default:
      break;
  }
  return Window::OnMessage(msg, wp, lp);
}

}  // namespace ui
