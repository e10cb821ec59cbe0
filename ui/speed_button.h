// A flat speed button: a glyph, and a caption to its right if it has one, over what lies beneath, a raised edge under the mouse, a sunken one
// while pressed. It never takes the keyboard focus, so the field being edited keeps it.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "ui/graphic_control.h"
#include "ui/hint.h"
#include "ui/picture.h"

namespace ui {

struct SpeedButtonDesc {
  Bounds Place;
  const wchar_t* Glyph = nullptr;  // bitmap resource; its bottom-left colour is transparent
  const wchar_t* Hint = nullptr;
  const wchar_t* Caption = nullptr;  // in the form's font
};

// The button's window text, which a screen reader reads as its name, is its caption, or its hint
// when it has none; the button draws only its glyph and caption.

class SpeedButton : public GraphicControl {
 public:
  SpeedButton(HWND parent, const SpeedButtonDesc& desc);

  std::function<void()> OnClick;

  // A disabled button takes no clicks.
  bool Enabled() const { return IsWindowEnabled(Handle()) != FALSE; }
  void SetEnabled(bool on);

  void Draw(HDC dc, const RECT& place) const override;
  bool OnNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 protected:
  LRESULT OwnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  bool Inside(LPARAM point) const;
  void SetState(bool hot, bool down);

  Picture glyph_;
  std::wstring caption_;
  std::optional<ui::Hint> hint_;
  bool hot_ = false;
  bool down_ = false;
};

}  // namespace ui
