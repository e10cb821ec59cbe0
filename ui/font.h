// Fonts as the form layouts give them: face, height in pixels (negative: character height), style.
#pragma once

#include <windows.h>

#include "ui/handles.h"

namespace ui {

struct FontDesc {
  const wchar_t* Face = L"MS Sans Serif";
  int Height = -11;
  bool Bold = false;
  bool Italic = false;
  BYTE CharSet = DEFAULT_CHARSET;
};

inline Font MakeFont(const FontDesc& desc) {
  return Font(CreateFontW(desc.Height, 0, 0, 0, desc.Bold ? FW_BOLD : FW_NORMAL, desc.Italic, FALSE,
                          FALSE, desc.CharSet, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, desc.Face));
}

}  // namespace ui
