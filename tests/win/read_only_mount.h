// A folder made read-only for the length of a test by a read-only bind mount of itself, made by
// the Unix shell that Wine starts: the tests run as root, whom no file mode stops. Needs the right
// to mount; Ready() says whether the folder took it.
#pragma once

#include <string>

namespace test {

class ReadOnlyMount {
 public:
  explicit ReadOnlyMount(const std::wstring& folder);
  ReadOnlyMount(const ReadOnlyMount&) = delete;
  ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;
  ~ReadOnlyMount();

  // Whether a file can no longer be made in the folder.
  bool Ready() const { return ready_; }

 private:
  std::wstring folder_, unix_;
  bool ready_ = false;
};

}  // namespace test
