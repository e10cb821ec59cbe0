// Mouse events as the forms' handlers take them: the window that received the message, the button,
// and the point in that window's client coordinates. Every button presses; a double click presses
// again.
#pragma once

#include <windows.h>

#include <functional>

namespace ui {

enum class MouseButton { Left, Right, Middle };

struct MouseEvents {
  std::function<void(HWND sender, MouseButton button, int x, int y)> OnMouseDown;
  std::function<void(HWND sender, int x, int y)> OnMouseMove;
  std::function<void(HWND sender, MouseButton button, int x, int y)> OnMouseUp;

  // Runs the handler that a message of `hwnd` calls for, if any is set.
  void Dispatch(HWND hwnd, UINT msg, LPARAM lp) const;
};

}  // namespace ui
