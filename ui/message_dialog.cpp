/*
 * Shows message boxes through one helper that picks the title and icon by kind, while the callers
 * choose the buttons.
 */
#include "ui/message_dialog.h"

namespace ui {

namespace {

int Show(HWND owner, const std::wstring& text, MsgDlgType type, UINT buttons) {
  switch (type) {
    case MsgDlgType::mtInformation:
      return MessageBoxW(owner, text.c_str(), L"Information", buttons | MB_ICONINFORMATION);
    case MsgDlgType::mtConfirmation:
      return MessageBoxW(owner, text.c_str(), L"Confirm", buttons | MB_ICONQUESTION);
    case MsgDlgType::mtWarning:
      return MessageBoxW(owner, text.c_str(), L"Warning", buttons | MB_ICONWARNING);
  }
  // Reached only for a value outside the three kinds: no box appears, and AskDlg takes the 0 as
  // false.
  return 0;
}

}  // namespace

void MessageDlg(HWND owner, const std::wstring& text, MsgDlgType type) { Show(owner, text, type, MB_OK); }

bool AskDlg(HWND owner, const std::wstring& text, MsgDlgType type) {
  // MessageBoxW returns 0 when it fails, so that too counts as not confirmed.
  return Show(owner, text, type, MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

}  // namespace ui
