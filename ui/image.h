// An image: a picture shown unscaled from its top-left corner, optionally transparent, with a hint
// and mouse events of its own.
#pragma once

#include <windows.h>

#include <optional>

#include "ui/graphic_control.h"
#include "ui/hint.h"
#include "ui/mouse.h"
#include "ui/picture.h"

namespace ui {

struct ImageDesc {
  Bounds Place;
  bool Transparent = false;
  const wchar_t* Hint = nullptr;
};

class Image : public GraphicControl {
 public:
  Image(HWND parent, const ImageDesc& desc);

  // Shows the bitmap resource `name` of this library.
  void LoadFromResource(const wchar_t* name);
  const Picture& GetPicture() const { return picture_; }

  void Draw(HDC dc, const RECT& place) const override;

  MouseEvents Mouse;

 protected:
  LRESULT OwnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  ImageDesc desc_;
  Picture picture_;
  std::optional<ui::Hint> hint_;
};

}  // namespace ui
