/*
 * Finds a control by walking the parent's child windows with a callback that fills in a query
 * record and stops at the first match.
 */
#include "tests/win/child_windows.h"

#include <gtest/gtest.h>

namespace test {

namespace {

struct ChildQuery {
  HWND parent;
  const wchar_t* className;
  POINT topLeft;
  HWND found = nullptr;
};

BOOL CALLBACK MatchChild(HWND hwnd, LPARAM lp) {
  auto* q = reinterpret_cast<ChildQuery*>(lp);
  // EnumChildWindows also visits nested descendants, whose positions are relative to some other
  // parent.
  if (GetParent(hwnd) != q->parent) return TRUE;
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  RECT r{};
  GetWindowRect(hwnd, &r);
  // Treats the RECT as two points, turning screen coordinates into the parent's client
  // coordinates.
  MapWindowPoints(nullptr, q->parent, reinterpret_cast<POINT*>(&r), 2);
  if (_wcsicmp(name, q->className) != 0 || r.left != q->topLeft.x || r.top != q->topLeft.y) return TRUE;
  q->found = hwnd;
  return FALSE;
}

}  // namespace

HWND ChildAt(HWND parent, const wchar_t* className, int left, int top) {
  ChildQuery q{parent, className, {left, top}};
  EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&q));
  EXPECT_NE(q.found, nullptr) << "no control at " << left << ", " << top;
  return q.found;
}

}  // namespace test
