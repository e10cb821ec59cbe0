/*
 * Ties a window handle to a Window object. CreateHandle passes the object along with the creation
 * call, Procedure stores it in the window's user data at WM_NCCREATE, and later messages go to the
 * virtual OnMessage, whose base version offers them to the child controls before the default
 * handling. WM_NCDESTROY cuts the tie. A WindowClass must outlive its windows, as its destructor
 * unregisters the class.
 */
#include "ui/window.h"

#include <algorithm>
#include <stdexcept>

#include "ui/application.h"
#include "ui/control.h"
#include "ui/module.h"

namespace ui {

WindowClass::WindowClass(const wchar_t* name, UINT style, HCURSOR cursor) : name_(name) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = Window::Procedure;
  wc.hInstance = ThisModule();
  wc.hCursor = cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  if (!RegisterClassExW(&wc)) throw std::runtime_error("RegisterClassEx failed");
}

WindowClass::~WindowClass() { UnregisterClassW(name_, ThisModule()); }

void Window::CreateHandle(const WindowClass& cls, DWORD exStyle, const wchar_t* text, DWORD style,
                          Bounds b, HWND parent) {
  HWND hwnd = CreateWindowExW(exStyle, cls.Name(), text, style, b.Left, b.Top, b.Width, b.Height,
                              parent, nullptr, ThisModule(), this);
  if (!hwnd) throw std::runtime_error("CreateWindowEx failed");
  owned_.Reset(hwnd);
}

// The class's procedure tells, not the window's: a tooltip subclasses the windows it watches.
Window* Window::FromHandle(HWND hwnd) {
  // Another class's window may keep anything in its user data, so it is read as a Window only
  // after this check.
  if (!hwnd || reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC)) != &Window::Procedure)
    return nullptr;
  return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

void Window::RemoveLayer(const GraphicControl* control) {
  layers_.erase(std::remove(layers_.begin(), layers_.end(), control), layers_.end());
}

LRESULT Window::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // Standard child controls notify their parent; the control objects answer for themselves.
  if (LRESULT result = 0; ReflectToControl(msg, wp, lp, result)) return result;
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Some messages, such as WM_GETMINMAXINFO, can come before WM_NCCREATE, when no object is tied
  // yet.
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    // The handle is about to become invalid while the object may live on.
    self->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  LRESULT result = 0;
  bool handled = false;
  Guarded([&] {
    result = self->OnMessage(msg, wp, lp);
    // Reached only when OnMessage returns, so a message cut short by an exception is answered with
    // 0.
    handled = true;
  });
  return handled ? result : 0;
}

}  // namespace ui
