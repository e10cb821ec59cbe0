#include "guarded_array.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zoomdisp::testing {

namespace {

size_t PageSize() {
#ifdef _WIN32
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwPageSize;
#else
  return size_t(sysconf(_SC_PAGESIZE));
#endif
}

unsigned char* MapReadable(size_t bytes) {
#ifdef _WIN32
  void* p = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!p) throw std::runtime_error("VirtualAlloc failed");
#else
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::runtime_error("mmap failed");
#endif
  return static_cast<unsigned char*>(p);
}

void Unmap(unsigned char* p, size_t bytes) {
#ifdef _WIN32
  (void)bytes;
  VirtualFree(p, 0, MEM_RELEASE);
#else
  munmap(p, bytes);
#endif
}

void ForbidAccess(unsigned char* page, size_t bytes) {
#ifdef _WIN32
  DWORD previous;
  const bool done = VirtualProtect(page, bytes, PAGE_NOACCESS, &previous);
#else
  const bool done = mprotect(page, bytes, PROT_NONE) == 0;
#endif
  if (!done) throw std::runtime_error("cannot make the guard page inaccessible");
}

}  // namespace

GuardedBytes::GuardedBytes(size_t bytes, Guarded edge) {
  const size_t page = PageSize();
  const size_t readable = (bytes + page - 1) / page * page;
  mapped_ = page + readable + page;
  base_ = MapReadable(mapped_);
  data_ = edge == Guarded::Before ? base_ + page : base_ + page + readable - bytes;
  try {
    ForbidAccess(base_, page);
    ForbidAccess(base_ + page + readable, page);
  } catch (...) {
    Unmap(base_, mapped_);
    throw;
  }
}

GuardedBytes::~GuardedBytes() { Unmap(base_, mapped_); }

}  // namespace zoomdisp::testing
