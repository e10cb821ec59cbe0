// Sample arrays for the kernels' tests that end where an inaccessible page begins (or begin where
// one ends), so a read past the last element (or before the first) faults in every build:
// natively AddressSanitizer would see it anyway, but the i686 kernels under Wine have nothing else
// to notice it.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <vector>

namespace zoomdisp::testing {

// Which end of the array touches its guard page. The other end has one too, past the rest of the
// last readable page.
enum class Guarded { After, Before };

// Readable bytes between two pages no access is allowed to (mmap/mprotect natively,
// VirtualAlloc/VirtualProtect on Windows).
class GuardedBytes {
 public:
  GuardedBytes(size_t bytes, Guarded edge);
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;
  ~GuardedBytes();

  // The first of the requested bytes.
  unsigned char* Data() const { return data_; }

 private:
  unsigned char* base_;
  size_t mapped_;
  unsigned char* data_;
};

// A copy of `values` whose last element is the last readable one (or whose first is the first).
template <class T>
class GuardedArray {
 public:
  explicit GuardedArray(std::span<const T> values, Guarded edge = Guarded::After)
      : bytes_(values.size_bytes(), edge), size_(values.size()) {
    if (size_ != 0) std::memcpy(bytes_.Data(), values.data(), values.size_bytes());
  }
  explicit GuardedArray(const std::vector<T>& values, Guarded edge = Guarded::After)
      : GuardedArray(std::span<const T>(values), edge) {}

  const T* Data() const { return reinterpret_cast<const T*>(bytes_.Data()); }
  std::span<const T> Span() const { return {Data(), size_}; }

 private:
  GuardedBytes bytes_;
  size_t size_;
};

}  // namespace zoomdisp::testing
