// A list view in report style: columns of text, an icon from an image list in the first one, and
// optionally a check box per row. Rows are read back through the list view itself, so what the user
// sees and what the program reads are one.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

struct ListViewColumn {
  const wchar_t* Title;
  int Width;
};

struct ListViewDesc {
  Bounds Place;
  COLORREF Color = GetSysColor(COLOR_WINDOW);
  std::vector<ListViewColumn> Columns;
  HIMAGELIST Images = nullptr;  // small and large icons; owned by the caller
  bool CheckBoxes = false;
  bool RowSelect = false;
  bool GridLines = false;
  bool HideSelection = true;  // false: the selection stays visible without the focus
};

class ListView : public Control {
 public:
  ListView(HWND parent, const ListViewDesc& desc);

  int Count() const;
  void Clear();
  // Appends a row: the first text is the caption, the others its sub-items.
  void AddRow(const std::vector<std::wstring>& texts, int imageIndex);
  std::wstring Text(int row, int column) const;
  bool Checked(int row) const;
  // The first selected row, or -1 when none is.
  int Selected() const;
  int ImageIndex(int row) const;
  void SetImageIndex(int row, int imageIndex);
  // Gives the row the focus mark (the dotted frame) and leaves the selection as it is.
  void SetFocused(int row);

  // Many rows at once: no redraw between the two calls.
  void BeginUpdate();
  void EndUpdate();

  bool OnNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  // A click with the left button on the list, after the list has moved its selection.
  std::function<void()> OnClick;

 protected:
  LRESULT OwnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override;
};

}  // namespace ui
