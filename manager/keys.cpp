// The keys that stand for the window's buttons, each running what its button runs. They come
// through the form's key preview and are taken there, so the list neither acts on them nor makes a
// character of them. Enter (play) and Space (the focused row's check box) keep their own ways, and
// typed characters stay the list's, for its search by a row's number: Ctrl with Alt is AltGr, which
// types, so it is left alone. A key that comes while the list is built again is taken by the
// rebuild's pump, which hands it to the list and not to the form's preview, so it does nothing.
// One press is one action: the repeats of a held key are taken and do nothing, or a held Delete
// would delete the next message too and a held Escape close the window after stopping the sound.
#include "manager/voce_mail_form.h"

namespace manager {

namespace {

bool Held(int key) { return GetKeyState(key) < 0; }

}  // namespace

void TVoce_mail::FormKeyDown(WORD& key, bool repeated) {
  if (Held(VK_MENU)) return;
  const bool ctrl = Held(VK_CONTROL);
  const bool shift = Held(VK_SHIFT);
  if (ctrl && !shift && ListeningKeyDown(key)) {
    key = 0;
    return;
  }
  void (TVoce_mail::*action)() = nullptr;
  if (key == VK_ESCAPE && !ctrl && !shift)
    action = &TVoce_mail::StopOrExit;
  else if (key == VK_DELETE && ctrl)
    action = shift ? &TVoce_mail::SpeedButton1Click : &TVoce_mail::SpeedButton2Click;
  else if (key == VK_DELETE && !shift)
    action = &TVoce_mail::DeleteSelected;
  else if (key == 'A' && ctrl && !shift)
    action = &TVoce_mail::CheckAllRows;
  else if (key == 'P' && ctrl && !shift)
    action = &TVoce_mail::SpeedButton3Click;
  if (!action) return;
  key = 0;
  if (!repeated) (this->*action)();
}

// Stops what plays, as the stop button does; with nothing playing it leaves, as Exit does.
void TVoce_mail::StopOrExit() {
  if (SomethingPlays())
    SpeedButton6Click();
  else
    SpeedButton4Click();
}

bool TVoce_mail::SomethingPlays() const { return InOrder.Running() || SomethingSounds(); }

// Checks every row; when every row is checked already, clears them all.
void TVoce_mail::CheckAllRows() {
  bool all = true;
  for (int row = 0; row < ListView1.Count() && all; ++row) all = ListView1.Checked(row);
  ListView1.SetAllChecked(!all);
}

}  // namespace manager
