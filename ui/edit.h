// An edit field with its own font and colour. A field of capitals or small letters converts what
// is typed and what is assigned (Cyrillic too), so its text is always converted.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ui/accessible.h"
#include "ui/control.h"
#include "ui/font.h"
#include "ui/handles.h"

namespace ui {

enum class CharCase { Normal, Upper, Lower };

struct EditDesc {
  Bounds Place;
  FontDesc TextFont;
  COLORREF Color = GetSysColor(COLOR_WINDOW);
  CharCase Case = CharCase::Normal;
  bool ReadOnly = false;
  bool HandCursor = false;
  int MaxLength = 0;  // 0: no limit
  std::wstring Name{};  // what a screen reader reads as the field's name: its label's text
};

class Edit : public Control, public AccessibleSource {
 public:
  Edit(HWND parent, const EditDesc& desc);

  std::wstring Text() const;
  void SetText(const std::wstring& text);

  std::function<void()> OnDblClick;

  std::wstring AccessibleName() const override { return desc_.Name; }

  bool OnNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 protected:
  LRESULT OwnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  std::wstring Converted(std::wstring text) const;

  EditDesc desc_;
  Brush background_;
};

}  // namespace ui
