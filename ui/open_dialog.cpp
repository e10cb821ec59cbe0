/*
 * Runs the common file-open dialog on a buffer that carries the last chosen name in and the new
 * one out.
 */
#include "ui/open_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace ui {

bool OpenDialog::Execute(HWND owner) {
  std::vector<wchar_t> file(32768, L'\0');
  // Copies at most 32767 characters, so the last zero still ends the string.
  std::copy_n(fileName_.begin(), std::min(fileName_.size(), file.size() - 1), file.begin());
  OPENFILENAMEW info{};
  info.lStructSize = sizeof info;
  info.hwndOwner = owner;
  info.lpstrFile = file.data();
  info.nMaxFile = static_cast<DWORD>(file.size());
  info.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
  if (!GetOpenFileNameW(&info)) return false;
  fileName_ = file.data();
  return true;
}

}  // namespace ui
