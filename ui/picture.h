// A bitmap from this library's resources, drawn unscaled; a transparent picture leaves the pixels
// of its key colour (the colour of its bottom-left pixel) showing what lies beneath.
#pragma once

#include <windows.h>

#include "ui/handles.h"

namespace ui {

class Picture {
 public:
  Picture() = default;
  // Loads the bitmap resource `name` of this library; empty when there is none.
  void Load(const wchar_t* name, bool transparent);

  explicit operator bool() const { return static_cast<bool>(bitmap_); }
  SIZE Size() const { return size_; }
  // Draws the picture with its top-left corner at (x, y) of `dc` (logical coordinates).
  void Draw(HDC dc, int x, int y) const { DrawPart(dc, x, y, {0, 0, size_.cx, size_.cy}); }
  // Draws the part `source` of the picture (in its own pixels) with its top-left corner at (x, y).
  void DrawPart(HDC dc, int x, int y, const RECT& source) const;
  // Draws the picture's shape embossed in the button colours, as a disabled control shows it; a
  // picture without transparency draws as it is.
  void DrawDisabled(HDC dc, int x, int y) const;

 private:
  void MakeMask();

  Bitmap bitmap_;
  Bitmap mask_;  // white where the key colour is, for transparent pictures
  SIZE size_{};
};

}  // namespace ui
