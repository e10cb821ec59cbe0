// A slider (trackbar) with a range and a value kept within it; its change handler runs whenever
// the value changes, by the user or by the program. Its background shows what lies beneath it; its
// thumb may be a picture of its own.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <optional>
#include <string>

#include "ui/accessible.h"
#include "ui/control.h"
#include "ui/handles.h"
#include "ui/hint.h"
#include "ui/picture.h"

namespace ui {

struct SliderDesc {
  Bounds Place;
  bool Vertical = false;
  int MinValue = 0;
  int MaxValue = 10;
  int Increment = 1;
  bool Ticks = false;  // a tick mark at every value
  const wchar_t* Hint = nullptr;
  // What a screen reader reads as its name (also the window's text; a trackbar shows none); the
  // hint's text when not given.
  const wchar_t* Name = nullptr;
  // A bitmap resource of two thumb pictures side by side, at rest and pressed; the standard thumb
  // without one.
  const wchar_t* Thumb = nullptr;
};

class Slider : public Control, public AccessibleSource {
 public:
  Slider(HWND parent, const SliderDesc& desc);

  int Value() const { return value_; }
  // A value outside the range is set to the nearer bound.
  void SetValue(int value);

  std::function<void()> OnChange;

  bool OnNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  std::wstring AccessibleName() const override { return name_; }

 protected:
  // Readers that name a trackbar by a label beside it rather than by its text get the name too.
  LRESULT OwnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Changed(int value);
  LRESULT CustomDraw(const NMCUSTOMDRAW& draw) const;

  SliderDesc desc_;
  std::wstring name_;
  int value_;
  Bitmap beneath_;
  Brush background_;
  std::optional<ui::Hint> hint_;
  Picture thumb_;
};

}  // namespace ui
