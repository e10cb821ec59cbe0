/*
 * Turns raw mouse messages into calls of the MouseEvents handlers: Decode sorts a message into a
 * kind and a button, and Dispatch runs the matching handler, if set, through Fire.
 */
#include "ui/mouse.h"

#include <windowsx.h>

#include "ui/control.h"

namespace ui {

namespace {

enum class Kind { None, Down, Move, Up };

struct Decoded {
  Kind kind = Kind::None;
  MouseButton button = MouseButton::Left;
};

Decoded Decode(UINT msg) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return {Kind::Down, MouseButton::Left};
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      return {Kind::Down, MouseButton::Right};
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      return {Kind::Down, MouseButton::Middle};
    case WM_MOUSEMOVE:
      return {Kind::Move};
    case WM_LBUTTONUP:
      return {Kind::Up, MouseButton::Left};
    case WM_RBUTTONUP:
      return {Kind::Up, MouseButton::Right};
    case WM_MBUTTONUP:
      return {Kind::Up, MouseButton::Middle};
    default:
      // Kind::None makes Dispatch do nothing, so a window can pass it every message it gets.
      return {};
  }
}

}  // namespace

void MouseEvents::Dispatch(HWND hwnd, UINT msg, LPARAM lp) const {
  const Decoded d = Decode(msg);
  // The signed macros matter: left of or above the client area a coordinate is negative, and
  // LOWORD would read -5 as 65531.
  const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
  switch (d.kind) {
    case Kind::Down:
      if (OnMouseDown) Fire([&] { OnMouseDown(hwnd, d.button, x, y); });
      break;
    case Kind::Move:
      if (OnMouseMove) Fire([&] { OnMouseMove(hwnd, x, y); });
      break;
    case Kind::Up:
      if (OnMouseUp) Fire([&] { OnMouseUp(hwnd, d.button, x, y); });
      break;
    case Kind::None:
      break;
  }
}

}  // namespace ui
