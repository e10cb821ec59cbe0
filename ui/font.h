// Fonts as the form layouts give them: face, height in pixels (negative: character height), style.
#pragma once

#include <windows.h>

#include "ui/handles.h"

namespace ui {

struct FontSpec {
  const wchar_t* Face = L"MS Sans Serif";
  int Height = -11;
  bool Bold = false;
  bool Italic = false;
  BYTE CharSet = DEFAULT_CHARSET;
};

inline Font MakeFont(const FontSpec& spec) {
  return Font(CreateFontW(spec.Height, 0, 0, 0, spec.Bold ? FW_BOLD : FW_NORMAL, spec.Italic, FALSE,
                          FALSE, spec.CharSet, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, spec.Face));
}

}  // namespace ui
