// A label: transparent text in a font and colour of its own, over whatever lies beneath it. It
// takes the mouse where it lies, so a press on it reaches nothing beneath.
#pragma once

#include <windows.h>

#include <string>

#include "ui/font.h"
#include "ui/graphic_control.h"

namespace ui {

struct LabelDesc {
  Bounds Place;           // with AutoSize only Left and Top count
  const wchar_t* Caption = L"";
  FontDesc TextFont;
  COLORREF Color = RGB(0, 0, 255);
  bool AutoSize = true;   // the label takes the size of its text
  UINT Alignment = DT_LEFT;
  bool ShowAccelChar = true;  // "&" marks the next character
  bool Visible = true;
};

class Label : public GraphicControl {
 public:
  Label(HWND parent, const LabelDesc& desc);

  std::wstring Caption() const;
  void SetCaption(const std::wstring& text);

  void Draw(HDC dc, const RECT& place) const override;

 private:
  UINT Format() const;
  void FitToText();

  LabelDesc desc_;
};

}  // namespace ui
