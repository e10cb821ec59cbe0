#include "ui/recycle_bin.h"

#include <windows.h>
#include <shellapi.h>

namespace ui {

// One file per operation: the shell stops a many-file operation at the first file it cannot move,
// which would leave the files after it behind.
bool MoveToRecycleBin(const std::wstring& full_path) {
  std::wstring from = full_path;
  from.push_back(L'\0');  // the list of names ends with an empty one
  SHFILEOPSTRUCTW op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
  return SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted;
}

std::vector<std::wstring> MoveToRecycleBin(const std::vector<std::wstring>& full_paths) {
  std::vector<std::wstring> stayed;
  for (const std::wstring& path : full_paths)
    if (!MoveToRecycleBin(path)) stayed.push_back(path);
  return stayed;
}

}  // namespace ui
