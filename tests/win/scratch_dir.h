// A fresh folder under the temporary directory, made the current directory for the length of a
// test; the previous current directory comes back and the folder goes away with its files.
#pragma once

#include <string>

namespace test {

class ScratchDir {
 public:
  explicit ScratchDir(const std::wstring& name);
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir();

  const std::wstring& Path() const { return path_; }

 private:
  std::wstring previous_;
  std::wstring path_;
};

}  // namespace test
