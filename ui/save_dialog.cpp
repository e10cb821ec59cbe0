#include "ui/save_dialog.h"

#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <vector>

namespace ui {

std::optional<std::wstring> AskSaveFileName(HWND owner, const SaveDialogDesc& desc) {
  std::vector<wchar_t> file(32768, L'\0');
  std::copy_n(desc.FileName.begin(), std::min(desc.FileName.size(), file.size() - 1), file.begin());
  // Pairs of texts, each ended by a zero, the list by one more.
  std::wstring filter = std::wstring(desc.FilterName) + L'\0' + desc.Pattern + L'\0';
  OPENFILENAMEW info{};
  info.lStructSize = sizeof info;
  info.hwndOwner = owner;
  info.lpstrFilter = filter.c_str();
  info.nFilterIndex = 1;
  info.lpstrFile = file.data();
  info.nMaxFile = static_cast<DWORD>(file.size());
  info.lpstrInitialDir = desc.InitialDir.empty() ? nullptr : desc.InitialDir.c_str();
  info.lpstrDefExt = desc.DefaultExt;
  // The mailbox stays the current directory whatever folder the user browses to.
  info.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
               OFN_ENABLESIZING;
  if (!GetSaveFileNameW(&info)) return std::nullopt;
  return std::wstring(file.data());
}

std::wstring DocumentsFolder() {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  return path;
}

}  // namespace ui
