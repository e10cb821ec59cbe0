// What a control tells a screen reader through Active Accessibility beyond what the system's own
// object for its window tells: a name that is not its window text (an edit's is the label beside
// it, its text being what the user typed), and for a list its rows as simple children, numbered
// from 1, each with a name, a description, a state and a place. Our object answers WM_GETOBJECT
// for the window's client; it hands everything else to the system's object for the same window.
// It asks the control anew at each call. When the control goes, the objects it handed out are
// disconnected: one that a reader keeps answers that it is gone (RPC_E_DISCONNECTED), and each
// keeps the DLL loaded while it is held, so a reader that calls it after the host freed the DLL
// gets that answer rather than a jump into code that is gone.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

class AccessibleObject;

class AccessibleSource {
 public:
  virtual std::wstring AccessibleName() const = 0;
  // A list serves its rows, also when it has none.
  virtual bool HasRows() const { return false; }
  virtual int AccessibleRows() const { return 0; }
  virtual std::wstring RowName(int /*row*/) const { return {}; }
  virtual std::wstring RowDescription(int /*row*/) const { return {}; }
  // STATE_SYSTEM_... flags.
  virtual DWORD RowState(int /*row*/) const { return 0; }
  // In the window's client coordinates; false when the row has no place.
  virtual bool RowPlace(int /*row*/, RECT& /*place*/) const { return false; }
  // The row at a point of the client area, -1 for none.
  virtual int RowAt(POINT /*client*/) const { return -1; }
  virtual int FocusedRow() const { return -1; }
  virtual int SelectedRow() const { return -1; }

 protected:
  AccessibleSource() = default;
  AccessibleSource(const AccessibleSource&) = delete;
  AccessibleSource& operator=(const AccessibleSource&) = delete;
  ~AccessibleSource();

  // The answer to WM_GETOBJECT (its wp and lp) sent to the control's window `hwnd`: our object
  // when the client is asked for, otherwise 0 (the system answers as it would).
  LRESULT AnswerGetObject(HWND hwnd, WPARAM wp, LPARAM lp);

 private:
  friend class AccessibleObject;
  // The objects handed out and still alive.
  std::vector<AccessibleObject*> objects_;
};

// COM on this thread for as long as it lives, as handing our object to a reader needs; a thread
// that has it already keeps it as it is.
class ComApartment {
 public:
  ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment();

 private:
  bool initialized_;
};

}  // namespace ui
