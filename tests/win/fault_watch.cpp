/*
 * Counts the hard faults whose address lies within one module while a watch object lives. The
 * constructor reads the module's extent from its PE headers into a record shared by the whole file
 * and only then registers the handler, which checks exceptions against that record. The destructor
 * unregisters the handler before it clears the record, so the counts must be read while the watch
 * is alive.
 */
#include "tests/win/fault_watch.h"

#include <cstdint>

namespace test {

namespace {

// One watch at a time: the vectored handler has no context argument.
struct Watched {
  uintptr_t begin = 0;
  uintptr_t end = 0;
  int faults = 0;
  DWORD firstCode = 0;
};
Watched watched;

bool IsHardFault(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_STACK_OVERFLOW:
      return true;
    default:
      return false;
  }
}

LONG CALLBACK Record(EXCEPTION_POINTERS* info) {
  const DWORD code = info->ExceptionRecord->ExceptionCode;
  const auto at = reinterpret_cast<uintptr_t>(info->ExceptionRecord->ExceptionAddress);
  // The range excludes its end. The count rises only when code and address both match, so just the
  // first match stores its code.
  if (IsHardFault(code) && at >= watched.begin && at < watched.end && watched.faults++ == 0)
    watched.firstCode = code;
  // The fault is only noted, never handled: the search for a real handler goes on as it would
  // without the watch.
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

FaultWatch::FaultWatch(HMODULE module) {
  const auto base = reinterpret_cast<uintptr_t>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  watched = {base, base + nt->OptionalHeader.SizeOfImage, 0, 0};
  // The 1 puts this handler ahead of those already registered; vectored handlers run before any
  // frame's own handler can swallow the fault.
  handler_ = AddVectoredExceptionHandler(1, Record);
}

FaultWatch::~FaultWatch() {
  RemoveVectoredExceptionHandler(handler_);
  watched = {};
}

int FaultWatch::Faults() const { return watched.faults; }
DWORD FaultWatch::FirstCode() const { return watched.firstCode; }

}  // namespace test
