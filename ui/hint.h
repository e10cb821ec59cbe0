// A hint: the tooltip a control shows while the mouse rests on it. Lines break at "\r\n".
#pragma once

#include <windows.h>

#include "ui/handles.h"

namespace ui {

class Hint {
 public:
  Hint(HWND tool, const wchar_t* text);

  void SetText(const wchar_t* text);

 private:
  HWND tool_;
  UniqueWindow tip_;
};

}  // namespace ui
