// A list view in report style: columns of text, an icon from an image list in the first one, and
// optionally a check box per row; at most one row is selected. The rows stored here (texts, icon,
// check box) are the list's one source: Count, Text, Checked and ImageIndex read them, and the list
// view asks them for what it shows (an owner-data list: filling it costs no window message per row).
// A numbered list shows each row's position, counted from 1, as its caption, so the numbers follow
// rows that come, go or move. Selection and focus stay the list view's own, by position.
//
// Anyone's list-view messages answer from the same rows. Reading a row (LVM_GETITEMW,
// LVM_GETITEMTEXTW, LVM_GETITEMSTATE), finding one by its caption (LVM_FINDITEMA/W, from the row
// after the one given), setting a row's icon or state (LVM_SETITEMA/W, LVM_SETITEMSTATE),
// deleting every row (LVM_DELETEALLITEMS) and making room (LVM_SETITEMCOUNT, which adds no row)
// answer as on a list that stores its rows. The rows carry no item data, so a search by anything
// but text finds nothing. Texts and rows change only through the methods here, so these change
// nothing: LVM_SETITEMA/W with a text or for a sub-item, LVM_SETITEMTEXTA/W and LVM_DELETEITEM
// answer FALSE, LVM_INSERTITEMA/W -1. The list view learns a new length at EndUpdate (at once
// outside an update); until then messages see the rows it knew.
// A row can have a menu (right click, context-menu key, Shift+F10) and a hint of its own tooltip
// (ui/row_hints.h); a column's header can be clicked and show a sort mark. A screen reader gets the
// rows from the list itself (ui/accessible.h): a row's name is its texts, column by column, its
// description what OnRowDescription says of it, its state selected, focused and checked as the
// list has them.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/accessible.h"
#include "ui/control.h"
#include "ui/row_hints.h"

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
  bool RowHints = false;  // a hint per row, its text from OnRowHint
  bool NumberedRows = false;  // the caption is the row's position; texts start at the first sub-item
};

// The sort mark a column's header shows.
enum class SortMark { None, Up, Down };

class ListView : public Control, public AccessibleSource {
 public:
  ListView(HWND parent, const ListViewDesc& desc);

  int Count() const { return static_cast<int>(rows_.size()); }
  void Clear();
  // Appends a row: the first text is the caption (the first sub-item in a numbered list), the
  // others the sub-items after it; its check box clear.
  void AddRow(std::vector<std::wstring> texts, int imageIndex);
  // The same, as the row at `row`; the rows from there on move down one.
  void InsertRow(int row, std::vector<std::wstring> texts, int imageIndex);
  void RemoveRow(int row);
  // New texts and icon for a row; its check box stays.
  void SetRow(int row, std::vector<std::wstring> texts, int imageIndex);
  // Puts the rows in a new order: the row at i is the one that was at order[i] (a permutation of
  // every row), with its texts, icon and check box.
  void Reorder(const std::vector<int>& order);
  std::wstring Text(int row, int column) const;
  bool Checked(int row) const;
  // Sets or clears every row's check box.
  void SetAllChecked(bool on);
  // The selected row, or -1 when none is.
  int Selected() const;
  int ImageIndex(int row) const;
  void SetImageIndex(int row, int imageIndex);
  // Gives the row the focus mark (the dotted frame) and leaves the selection as it is.
  void SetFocused(int row);
  // Makes the row the only selected one, with the focus mark, scrolled into view.
  void SelectOnly(int row);
  // No row selected, none focused.
  void SelectNone();
  // The row that has the focus mark, -1 for none.
  int Focused() const;
  // The first row the list shows, and scrolling so that `row` is it (as far as the list scrolls).
  int TopRow() const;
  void SetTopRow(int row);
  void SetSortMark(int column, SortMark mark);

  // The width in pixels, in the list's font, of the widest text of a column (as LVM_GETSTRINGWIDTHW
  // measures it, without the margin the list keeps around it); 0 for a list without rows.
  int WidestTextWidth(int column) const;
  void SetColumnWidth(int column, int width);

  // Many rows at once: no redraw between the two calls, and the list learns its new length once.
  void BeginUpdate();
  void EndUpdate();

  bool OnNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  // A click with the left button on the list, after the list has moved its selection.
  std::function<void()> OnClick;
  // A row's menu is asked for: a right click on the row (after the list has moved its highlight
  // there), or the context-menu key or Shift+F10 for the focused row; with the screen point for
  // the menu.
  std::function<void(int row, POINT screen)> OnContextMenu;
  // The text of a row's hint, asked for when the hint is about to show; kept until the rows change.
  std::function<std::wstring(int row)> OnRowHint;
  // A click on a column's header.
  std::function<void(int column)> OnColumnClick;
  // What a screen reader hears of a row beside its texts (what its icon shows).
  std::function<std::wstring(int row)> OnRowDescription;

  // The list's name, for a screen reader.
  void SetName(std::wstring name) { name_ = std::move(name); }

  std::wstring AccessibleName() const override { return name_; }
  bool HasRows() const override { return true; }
  int AccessibleRows() const override { return Count(); }
  std::wstring RowName(int row) const override;
  std::wstring RowDescription(int row) const override;
  DWORD RowState(int row) const override;
  bool RowPlace(int row, RECT& place) const override;
  int RowAt(POINT client) const override;
  int FocusedRow() const override;
  int SelectedRow() const override { return Selected(); }

 protected:
  LRESULT OwnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  struct Row {
    std::vector<std::wstring> Texts;  // from the caption on (from the first sub-item when numbered)
    int Image;
    UINT StateImage;  // 1 unchecked, 2 checked, as the list view numbers its check box pictures
  };

  bool Has(int row) const { return row >= 0 && row < Count(); }
  std::wstring TextAt(int row, int column) const;
  // The rows changed: the list learns its length unless updating, and the hints go.
  void RowsChanged();
  int TextWidth(const wchar_t* text) const;
  void Answer(LVITEMW& item) const;
  // The row whose caption the search names, looked for from `first` on; -1 when none is.
  int FindCaption(const LVFINDINFOW& what, int first) const;
  // A row's icon and state as LVM_SETITEMW sets them; false when it is refused.
  bool SetItem(const LVITEMW& item);
  // Stores the check box part of a state the list was told to take (one row, or all for -1).
  void TakeStateImage(int row, const LVITEMW& item);
  void ToggleCheckBox(int row);
  void RedrawRow(int row) const;
  void TellCount() const;
  void RelayMouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  // The menu for the focused row (the keyboard's) or for the row at a screen point.
  void ContextMenuAt(HWND hwnd, LPARAM screen);

  size_t columns_;
  bool checkBoxes_;
  bool numbered_;
  bool updating_ = false;
  bool changed_ = false;  // rows changed during the update
  std::vector<Row> rows_;
  std::unique_ptr<RowHints> hints_;
  std::wstring name_;
};

}  // namespace ui
