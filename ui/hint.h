// A hint: the tooltip a control shows while the mouse rests on it. Lines break at "\r\n".
#pragma once

#include <windows.h>

#include <string>

#include "ui/handles.h"

namespace ui {

// A hint's text on one line, as a control's name: each line break, with the blanks around it,
// becomes one blank.
std::wstring OneLine(const wchar_t* text);

class Hint {
 public:
  Hint(HWND tool, const wchar_t* text);

  void SetText(const wchar_t* text);

 private:
  HWND tool_;
  UniqueWindow tip_;
};

}  // namespace ui
