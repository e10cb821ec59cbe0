// The platform's file-save dialog: it starts in a folder with a proposed name, shows one filter,
// and asks itself before it lets an existing file be chosen.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace ui {

struct SaveDialogDesc {
  std::wstring InitialDir;
  std::wstring FileName;
  const wchar_t* FilterName = L"";  // the filter's text, e.g. "Звук (*.wav)"
  const wchar_t* Pattern = L"*.*";
  const wchar_t* DefaultExt = nullptr;  // without the dot; added to a name typed without one
};

// The chosen file's full path, or none when the user cancelled.
std::optional<std::wstring> AskSaveFileName(HWND owner, const SaveDialogDesc& desc);

// The user's documents folder; empty when the platform cannot tell.
std::wstring DocumentsFolder();

}  // namespace ui
