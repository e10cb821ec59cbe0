// A hint: the tooltip a control shows while the mouse rests on it. Lines break at "\r\n". The
// hints of one top-level window share one tooltip, owned by that window and gone with it.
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
  ~Hint();
  Hint(const Hint&) = delete;
  Hint& operator=(const Hint&) = delete;

  void SetText(const wchar_t* text);

 private:
  HWND tool_;
  HWND tip_;  // the top-level window's, not this hint's
};

}  // namespace ui
