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
  const std::wstring& Root() const { return root_; }
  // The names of the moved files, sorted.
  std::vector<std::wstring> Files() const;
  // Where a moved file was, as its record says: a Unix path.
  std::string OriginOf(const std::wstring& name) const;

 private:
  std::wstring root_;  // ...\Trash
};

// One folder of the trash (its own, `files` or `info`) replaced by a plain file for the length of a
// test, so that Wine's shell, which made the trash at its first use, can no longer put files
// there: it then deletes them for good (`files`) or leaves them (`info`), and says they went.
class BrokenTrash {
 public:
  explicit BrokenTrash(const std::wstring& name);
  BrokenTrash(const BrokenTrash&) = delete;
  BrokenTrash& operator=(const BrokenTrash&) = delete;
  ~BrokenTrash();

  bool Ready() const { return ready_; }

 private:
  std::wstring folder_, aside_;
  bool ready_ = false;
};

// XDG_DATA_HOME, where Wine looks for its trash, set to another Unix path for the length of a test.
class DataHome {
 public:
  explicit DataHome(const std::wstring& unixPath);
  DataHome(const DataHome&) = delete;
  DataHome& operator=(const DataHome&) = delete;
  ~DataHome();

 private:
  std::wstring previous_;
};

// The Unix path Wine gives a full Windows path.
std::string UnixPathOf(const std::wstring& path);

}  // namespace test
