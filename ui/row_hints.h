// The hint of a list's row: a tooltip of its own over the list whose one tool covers the row under
// the mouse, its text asked for when the tip is about to show and kept for the row until the rows
// are forgotten. The list hands it its mouse messages with the row they are on.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "ui/handles.h"

namespace ui {

class RowHints {
 public:
  using Source = std::function<std::wstring(int row)>;

  explicit RowHints(HWND list);

  // A mouse message of the list; `row` is the row under it (-1 for none) and `place` its rectangle.
  void Relay(UINT msg, WPARAM wp, LPARAM lp, int row, const RECT& place);
  // A notification the list received: true when it was the tip asking for its text.
  bool Answer(const NMHDR& header, const Source& source);
  // The rows are gone: every kept text with them.
  void Forget();
  // The rows moved under the mouse (a scroll): the tip goes until the mouse moves.
  void Hide();

 private:
  void SetToolPlace(const RECT& place);
  void RelayToTip(UINT msg, WPARAM wp, LPARAM lp) const;

  HWND list_;
  UniqueWindow tip_;
  int row_ = -1;  // the row the tool covers
  std::unordered_map<int, std::wstring> texts_;
};

}  // namespace ui
