// Marks the message list as being rebuilt for as long as the guard lives; a rebuild inside another
// leaves the mark as it found it.
#pragma once

namespace manager {

class RebuildGuard {
 public:
  explicit RebuildGuard(bool& rebuilding) : rebuilding_(rebuilding), was_(rebuilding) { rebuilding_ = true; }
  RebuildGuard(const RebuildGuard&) = delete;
  RebuildGuard& operator=(const RebuildGuard&) = delete;
  ~RebuildGuard() { rebuilding_ = was_; }

 private:
  bool& rebuilding_;
  bool was_;
};

}  // namespace manager
