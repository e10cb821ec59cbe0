// Base of the library's forms: a borderless top-level window owned by the application's handle,
// centred on the screen, shown modally by a message loop of its own.
#pragma once

#include <windows.h>

#include <memory>

#include "ui/accessible.h"
#include "ui/font.h"
#include "ui/window.h"

namespace ui {

// Modal results the forms use.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrNo = 7 };

struct FormDesc {
  const WindowClass* Class = nullptr;
  const wchar_t* Caption = L"";
  int ClientWidth = 0;
  int ClientHeight = 0;
  FontDesc TextFont;
};

class Form : public Window {
 public:
  struct Deleter {
    void operator()(Form* form) const;
  };
  template <typename T>
  using Ptr = std::unique_ptr<T, Deleter>;

  // Constructs the form with its controls, then runs its creation handler.
  template <typename T, typename... Args>
  static Ptr<T> Create(Args&&... args) {
    Ptr<T> form(new T(std::forward<Args>(args)...));
    form->RunFormCreate();
    return form;
  }

  void Update() { UpdateWindow(Handle()); }
  // Runs the modal loop until the modal result is set or the form is closed.
  int ShowModal();
  void Hide() { ShowWindow(Handle(), SW_HIDE); }
  void Close();

  int GetModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  HFONT FontHandle() const { return font_.Get(); }
  // The control that has the focus when the form is shown; the first in tab order when none is set.
  void SetActiveControl(HWND control) { activeControl_ = control; }
  // The form sees the keys of its modal loop before the focused control does.
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool on) { keyPreview_ = on; }

 protected:
  explicit Form(const FormDesc& desc);

  virtual void FormCreate() {}
  virtual void FormActivate() {}
  virtual void FormClose() {}
  virtual void FormDestroy() {}
  // The form's first look at a message of its modal loop; true when it consumed the message.
  virtual bool PreviewMessage(MSG&) { return false; }
  // With KeyPreview on: a key pressed or released and a character typed in any of the form's
  // windows, before the focused control gets them (it still does, unless the form takes a pressed
  // key by setting it to 0: then neither the control nor its character comes). A key held down
  // comes again and again, `repeated` (it was down already) after the first.
  virtual void FormKeyDown(WORD& /*key*/, bool /*repeated*/) {}
  virtual void FormKeyUp(WORD /*key*/) {}
  virtual void FormKeyPress(wchar_t /*key*/) {}

  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void RunFormCreate();
  // True when the loop ended by a modal result, false when the thread was asked to quit.
  bool RunModalLoop();
  void PumpOne(const MSG& msg);
  // True when the form took the key.
  bool PreviewKey(const MSG& msg);

  // First, so that it outlives every control a reader may hold an object of.
  ComApartment apartment_;
  Font font_;
  HWND activeControl_ = nullptr;
  int modalResult_ = mrNone;
  bool modal_ = false;
  bool keyPreview_ = false;
};

}  // namespace ui
