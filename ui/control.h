// Base of the controls that are windows of the platform's standard classes (edit, static, button,
// trackbar, up-down). The object is found from its window through a window property, so that a
// parent can hand the notifications it receives back to the control that sent them, and the
// control sees its own window's messages first through a window procedure of its own in front of
// the class's. Both ways keep the object in the window's user data too, read without a round trip
// to the window manager (under Wine a window property costs one), so bulk fills stay fast.
#pragma once

#include <windows.h>

#include <functional>

#include "ui/font.h"
#include "ui/handles.h"
#include "ui/window.h"

namespace ui {

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  HWND Handle() const { return window_.Get(); }
  // The control's rectangle in its parent's client coordinates.
  RECT Place() const;

  // Graphic controls (labels, images, bevels, speed buttons) lie below the windowed ones and are
  // painted as layers, a later one over an earlier one.
  virtual bool IsGraphic() const { return false; }

  // A notification the parent received from one of this control's windows; true when handled.
  virtual bool OnNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

  // The control a window belongs to, if it is one of ours.
  static Control* FromHandle(HWND hwnd);

 protected:
  Control() = default;

  // Creates the window, subclasses it and puts it in its place among its siblings: windowed
  // controls in the order they were created (the tab order), above every graphic control, and each
  // graphic control above the graphic controls created before it.
  void Create(const wchar_t* className, DWORD exStyle, const wchar_t* text, DWORD style,
              Bounds bounds, HWND parent);
  // A further window of this control (the arrows of a spin edit, a browse button), destroyed with it.
  HWND CreatePart(const wchar_t* className, DWORD exStyle, const wchar_t* text, DWORD style,
                  Bounds bounds, HWND parent);
  void SetFont(const FontDesc& desc);
  HFONT FontHandle() const { return font_.Get(); }

  // The control's first look at its own windows' messages; the default passes them to the class.
  virtual LRESULT OwnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  // Passes a message of one of the control's windows on to its class.
  LRESULT Default(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) const;

 private:
  HWND Bind(HWND hwnd);
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  UniqueWindow part_;  // the second window, if the control has one
  UniqueWindow window_;
  Font font_;
};

// Passes a notification (WM_COMMAND, WM_NOTIFY, WM_HSCROLL, WM_VSCROLL, WM_DRAWITEM, WM_CTLCOLOR...)
// that a window received from a child to the child's control. True when the control handled it.
bool ReflectToControl(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

// Puts a new child window in its place among its siblings: just below the lowest windowed one, so
// windowed children stay above every graphic control in the order they were created (the tab
// order), and each graphic control lies above the ones created before it.
void Restack(HWND hwnd);

// Runs an event handler of a control, if one is set, through the default error handler.
void Fire(const std::function<void()>& handler);

// Registers the common control classes the controls use (trackbar, up-down, tooltips, list view).
void EnsureCommonControls();

}  // namespace ui
