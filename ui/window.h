// Base of our own window classes: binds the HWND to its C++ object at WM_NCCREATE and routes
// messages to OnMessage, keeping exceptions on our side of the window procedure.
#pragma once

#include <windows.h>

#include <vector>

#include "ui/handles.h"

namespace ui {

// A window class of this module, registered on first use and unregistered when the library unloads.
class WindowClass {
 public:
  WindowClass(const wchar_t* name, UINT style, HCURSOR cursor);
  WindowClass(const WindowClass&) = delete;
  WindowClass& operator=(const WindowClass&) = delete;
  ~WindowClass();

  const wchar_t* Name() const { return name_; }

 private:
  const wchar_t* name_;
};

struct Bounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

class GraphicControl;

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window() = default;

  HWND Handle() const { return hwnd_; }
  // The window of ours behind a handle, if it is one of our classes' and still alive.
  static Window* FromHandle(HWND hwnd);

  // The graphic controls on this window, the lowest first: the order they are stacked and painted
  // in, kept here so that painting one asks the window manager for none of its siblings.
  const std::vector<const GraphicControl*>& Layers() const { return layers_; }
  void AddLayer(const GraphicControl* control) { layers_.push_back(control); }
  void RemoveLayer(const GraphicControl* control);

 protected:
  void CreateHandle(const WindowClass& cls, DWORD exStyle, const wchar_t* text, DWORD style,
                    Bounds bounds, HWND parent);
  virtual LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
  // Destroys the window while the derived object still answers its messages.
  void DestroyHandle() { owned_.Reset(); }

 private:
  friend class WindowClass;
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  HWND hwnd_ = nullptr;  // set at WM_NCCREATE, before CreateWindowEx returns
  UniqueWindow owned_;
  std::vector<const GraphicControl*> layers_;
};

}  // namespace ui
