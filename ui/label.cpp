/*
 * Keeps the caption as the window's own text, read back for each measuring and drawing. Both use
 * the flags from Format, so an auto-sized label is measured as it will be drawn. A new caption
 * repaints the place before and after, since the size may change between.
 */
#include "ui/label.h"

#include <vector>

namespace ui {

Label::Label(HWND parent, const LabelDesc& desc) : desc_(desc) {
  SetFont(desc.TextFont);
  Create(L"STATIC", 0, desc.Caption,
         WS_CHILD | WS_CLIPSIBLINGS | SS_OWNERDRAW | SS_NOTIFY | (desc.Visible ? WS_VISIBLE : 0),
         desc.Place, parent);
  FitToText();
}

std::wstring Label::Caption() const {
  std::vector<wchar_t> text(static_cast<size_t>(GetWindowTextLengthW(Handle())) + 1);
  GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()));
  return text.data();
}

void Label::SetCaption(const std::wstring& text) {
  Repaint();  // where the old text was
  SetWindowTextW(Handle(), text.c_str());
  FitToText();
  Repaint();
}

UINT Label::Format() const {
  return desc_.Alignment | DT_EXPANDTABS | DT_NOCLIP | (desc_.ShowAccelChar ? 0 : DT_NOPREFIX);
}

void Label::FitToText() {
  if (!desc_.AutoSize) return;
  const std::wstring text = Caption();
  HDC screen = GetDC(nullptr);
  RECT r{0, 0, 0, 0};
  {
    // The block puts the old font back before the screen's context is released.
    SelectGuard font(screen, FontHandle());
    // An empty caption is measured as one blank, so the label keeps a line's height while its
    // width becomes 0.
    DrawTextW(screen, text.empty() ? L" " : text.c_str(), -1, &r, Format() | DT_CALCRECT);
  }
  ReleaseDC(nullptr, screen);
  SetWindowPos(Handle(), nullptr, 0, 0, text.empty() ? 0 : r.right, r.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Label::Draw(HDC dc, const RECT& place) const {
  const std::wstring text = Caption();
  RECT r = place;
  SelectGuard font(dc, FontHandle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, desc_.Color);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, Format());
}

}  // namespace ui
