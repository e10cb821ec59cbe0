/*
 * Runs the Windows enumeration functions with one shared callback, which stops at the first window
 * whose class name matches and hands it back through a ClassQuery on the caller's stack. Without a
 * match the result is null.
 */
#include "host/window_search.h"

#include <cwchar>

namespace host {

namespace {

struct ClassQuery {
  const wchar_t* className;
  HWND found = nullptr;
};

BOOL CALLBACK MatchClass(HWND hwnd, LPARAM lp) {
  auto* q = reinterpret_cast<ClassQuery*>(lp);
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  // The comparison is exact, case included; TRUE lets the enumeration go on.
  if (wcscmp(name, q->className) != 0) return TRUE;
  q->found = hwnd;
  return FALSE;
}

}  // namespace

HWND FindThreadWindow(const wchar_t* className) {
  ClassQuery q{className};
  EnumThreadWindows(GetCurrentThreadId(), MatchClass, reinterpret_cast<LPARAM>(&q));
  return q.found;
}

HWND FindDescendant(HWND parent, const wchar_t* className) {
  ClassQuery q{className};
  EnumChildWindows(parent, MatchClass, reinterpret_cast<LPARAM>(&q));
  return q.found;
}

}  // namespace host
