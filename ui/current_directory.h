// The process's current directory. The library enters the mailbox while its window is open (the
// file list reads it and renaming and playing go by bare names there), but the directory is the
// host's: a host that uses relative paths looks there, and a folder that is the current directory
// cannot be renamed or deleted. So each call of the host keeps the directory it came with.
#pragma once

#include <string>

namespace ui {

std::wstring CurrentDirectory();

// Puts back, when it ends, the current directory it began with.
class CurrentDirectoryKept {
 public:
  CurrentDirectoryKept() : kept_(CurrentDirectory()) {}
  CurrentDirectoryKept(const CurrentDirectoryKept&) = delete;
  CurrentDirectoryKept& operator=(const CurrentDirectoryKept&) = delete;
  ~CurrentDirectoryKept();

 private:
  std::wstring kept_;
};

}  // namespace ui
