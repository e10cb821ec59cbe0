// The platform's message dialog: a text under a title and an icon of its kind, with one "OK" button,
// or a question with the system's "Yes" and "No", modal to its owner.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

enum class MsgDlgType { mtInformation, mtConfirmation, mtWarning };

// Returns when the user has closed the dialog.
void MessageDlg(HWND owner, const std::wstring& text, MsgDlgType type);
// Whether the user answered "Yes"; "No" is the default button, so that Enter keeps things as they are.
bool AskDlg(HWND owner, const std::wstring& text, MsgDlgType type);

}  // namespace ui
