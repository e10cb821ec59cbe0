// The Recycle Bin as Wine keeps it: the XDG trash under $XDG_DATA_HOME (a folder of the build's own
// in the tests), its moved files in Trash\files and, for each, where it came from in
// Trash\info\<name>.trashinfo. Emptied when made, so a test sees only what it moved.
#pragma once

#include <string>
#include <vector>

namespace test {

class TrashFolder {
 public:
  TrashFolder();

  // Whether the tests' own trash is set up (XDG_DATA_HOME names it), so that nothing lands in the
  // user's.
  bool Ready() const { return !root_.empty(); }
  // The names of the moved files, sorted.
  std::vector<std::wstring> Files() const;
  // Where a moved file was, as its record says: a Unix path.
  std::string OriginOf(const std::wstring& name) const;

 private:
  std::wstring root_;  // ...\Trash
};

// The Unix path Wine gives a full Windows path.
std::string UnixPathOf(const std::wstring& path);

}  // namespace test
