// Controls without a background of their own (labels, images, bevels, speed buttons). Each is a
// standard owner-drawn window, so tests and screen readers find it, but it paints as a layer: its
// parent's background, then every graphic control below it that it overlaps, then itself.
#pragma once

#include <windows.h>

#include "ui/control.h"
#include "ui/handles.h"

namespace ui {

class GraphicControl : public Control {
 public:
  bool IsGraphic() const override { return true; }
  // Draws the control into `dc`, whose coordinates are those of the parent's client area.
  virtual void Draw(HDC dc, const RECT& place) const = 0;

  bool OnNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 protected:
  GraphicControl() = default;
  ~GraphicControl() override;
  // Makes the control's window as Control::Create does; stacked above the graphic controls made
  // before it, it becomes its parent's topmost layer.
  void Create(const wchar_t* className, DWORD exStyle, const wchar_t* text, DWORD style, Bounds bounds,
              HWND parent);
  // The drawing covers the whole control with what lies below it and itself, so the background
  // is never erased first (under Wine each erase costs a round trip to the window manager).
  LRESULT OwnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override;
  // Repaints the control's place, with the controls lying over it.
  void Repaint() const;
};

// A picture of what lies under a window in its parent: the parent's background and the graphic
// controls below it in the stacking order, up to (without) the window itself.
Bitmap PaintLayersBelow(HWND window, HDC compatible);

}  // namespace ui
