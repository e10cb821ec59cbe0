// A spin edit: a numeric field with up and down arrows. It keeps its number within its range when
// the number is set by the program, by the arrows and when the field loses the focus; in between
// its value is whatever number the text reads, and a text that is no number counts as the minimum.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "ui/edit.h"

namespace ui {

struct SpinEditDesc {
  Bounds Place;  // the field and its arrows together
  FontDesc TextFont;
  int MinValue = 0;
  int MaxValue = 100;
  int MaxLength = 0;
  std::wstring Name{};  // the field's and its arrows'
};

class SpinEdit : public Edit {
 public:
  SpinEdit(HWND parent, const SpinEditDesc& desc);

  int Value() const;
  void SetValue(int value);

  bool OnNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  int Clamp(int value) const;

  int min_;
  int max_;
  HWND arrows_;
};

// The number a spin edit's text reads: an optional sign and decimal digits, nothing else.
std::optional<int> ReadNumber(const std::wstring& text);

}  // namespace ui
