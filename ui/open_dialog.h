// The platform's file-open dialog, with no filter, title or initial directory of its own; it starts
// from the file chosen last.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

class OpenDialog {
 public:
  // Shows the dialog over `owner`; true when the user confirmed a file.
  bool Execute(HWND owner);
  const std::wstring& FileName() const { return fileName_; }

 private:
  std::wstring fileName_;
};

}  // namespace ui
