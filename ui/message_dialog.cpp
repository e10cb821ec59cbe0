/*
 * Shows one of three MessageBoxW boxes, the type choosing title and icon; the call blocks until
 * the box closes, and a value outside the enum shows nothing.
 */
#include "ui/message_dialog.h"

namespace ui {

void MessageDlg(HWND owner, const std::wstring& text, MsgDlgType type) {
  switch (type) {
    case MsgDlgType::mtInformation:
      MessageBoxW(owner, text.c_str(), L"Information", MB_OK | MB_ICONINFORMATION);
      break;
    case MsgDlgType::mtConfirmation:
      MessageBoxW(owner, text.c_str(), L"Confirm", MB_OK | MB_ICONQUESTION);
      break;
    case MsgDlgType::mtWarning:
      MessageBoxW(owner, text.c_str(), L"Warning", MB_OK | MB_ICONWARNING);
      break;
  }
}

}  // namespace ui
