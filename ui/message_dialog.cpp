#include "ui/message_dialog.h"

namespace ui {

void MessageDlg(HWND owner, const std::wstring& text, MsgDlgType type) {
  const bool information = type == MsgDlgType::mtInformation;
  MessageBoxW(owner, text.c_str(), information ? L"Information" : L"Confirm",
              MB_OK | (information ? MB_ICONINFORMATION : MB_ICONQUESTION));
}

}  // namespace ui
