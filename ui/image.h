// An image: a picture shown unscaled from its top-left corner, optionally transparent.
#pragma once

#include <windows.h>

#include "ui/graphic_control.h"
#include "ui/picture.h"

namespace ui {

struct ImageDesc {
  Bounds Place;
  bool Transparent = false;
};

class Image : public GraphicControl {
 public:
  Image(HWND parent, const ImageDesc& desc);

  // Shows the bitmap resource `name` of this library.
  void LoadFromResource(const wchar_t* name);
  const Picture& GetPicture() const { return picture_; }

  void Draw(HDC dc, const RECT& place) const override;

 private:
  ImageDesc desc_;
  Picture picture_;
};

}  // namespace ui
