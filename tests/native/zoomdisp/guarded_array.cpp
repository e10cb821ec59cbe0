/*
 * Maps a run of readable pages between two inaccessible ones and places the requested bytes
 * against one of them, so an access past that edge faults at once. The platform differences sit in
 * small helpers. The constructor maps, then protects both ends, and the destructor releases the
 * whole mapping.
 */
#include "guarded_array.h"

#include <stdexcept>

#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zoomdisp::testing {

namespace {

#ifdef _WIN32
// The test runner cannot catch a hard fault in this build, and Wine would start its debugger and
// wait: name the test and the address instead, and end the run with the fault's code.
LONG WINAPI ReportFault(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD& record = *info->ExceptionRecord;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::fprintf(stderr, "[  FAULT   ] exception 0x%08lx at address %p reading %p in %s.%s\n", record.ExceptionCode,
               record.ExceptionAddress,
               record.NumberParameters > 1 ? reinterpret_cast<void*>(record.ExceptionInformation[1]) : nullptr,
               test ? test->test_suite_name() : "?", test ? test->name() : "?");
  std::fflush(stderr);
  return EXCEPTION_EXECUTE_HANDLER;
}
#endif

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
  // MEM_RELEASE requires a size of 0 and frees the whole reservation.
  VirtualFree(p, 0, MEM_RELEASE);
#else
  munmap(p, bytes);
#endif
}

void ForbidAccess(unsigned char* page, size_t bytes) {
#ifdef _WIN32
  // VirtualProtect fails without somewhere to store the old protection.
  DWORD previous;
  const bool done = VirtualProtect(page, bytes, PAGE_NOACCESS, &previous);
#else
  const bool done = mprotect(page, bytes, PROT_NONE) == 0;
#endif
  if (!done) throw std::runtime_error("cannot make the guard page inaccessible");
}

}  // namespace

GuardedBytes::GuardedBytes(size_t bytes, Guarded edge) {
#ifdef _WIN32
  // A static local, so the filter is installed once, by the first array made.
  static const LPTOP_LEVEL_EXCEPTION_FILTER previous = SetUnhandledExceptionFilter(ReportFault);
  (void)previous;
#endif
  const size_t page = PageSize();
  // Rounds up to whole pages: 5000 bytes with 4096-byte pages give 8192. With After the data then
  // starts at 4096 + 8192 - 5000 = 7288 and ends at 12288, where the second guard begins.
  const size_t readable = (bytes + page - 1) / page * page;
  mapped_ = page + readable + page;
  base_ = MapReadable(mapped_);
  data_ = edge == Guarded::Before ? base_ + page : base_ + page + readable - bytes;
  try {
    ForbidAccess(base_, page);
    ForbidAccess(base_ + page + readable, page);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the mapping is
    // released here.
    Unmap(base_, mapped_);
    throw;
  }
}

GuardedBytes::~GuardedBytes() { Unmap(base_, mapped_); }

}  // namespace zoomdisp::testing
