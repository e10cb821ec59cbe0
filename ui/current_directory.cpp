#include "ui/current_directory.h"

#include <windows.h>

namespace ui {

std::wstring CurrentDirectory() {
  std::wstring dir(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(dir.size()), dir.data());
    if (n < dir.size()) {
      dir.resize(n);
      return dir;
    }
    dir.resize(n);
  }
}

CurrentDirectoryKept::~CurrentDirectoryKept() {
  if (!kept_.empty()) SetCurrentDirectoryW(kept_.c_str());
}

}  // namespace ui
