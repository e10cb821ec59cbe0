// A directory edit: an edit field with a browse button that opens the platform's directory
// selection dialog. The dialog starts at the field's directory, or at InitialDir when the field is
// empty (the directory chosen last, once there is one), or at the current drive's root when that
// directory does not exist; a confirmed choice replaces the text.
#pragma once

#include <windows.h>

#include <string>

#include "ui/edit.h"

namespace ui {

struct DirectoryEditDesc {
  Bounds Place;  // the field and its button together
  FontDesc TextFont;
  COLORREF Color = GetSysColor(COLOR_WINDOW);
  const wchar_t* InitialDir = L"";
  std::wstring Name{};  // the field's
};

class DirectoryEdit : public Edit {
 public:
  DirectoryEdit(HWND parent, const DirectoryEditDesc& desc);

  // Opens the dialog, as the button does.
  void Browse();

  bool OnNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  std::wstring StartDirectory() const;

  std::wstring initialDir_;
  HWND button_;
};

}  // namespace ui
