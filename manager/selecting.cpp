// Selecting a message: the list's selected row is marked listened, its file opened in the player
// (which stops a sound that plays) and read for the waveform view. Clicking a row and releasing Up
// or Down (after the list has moved) select.
#include "manager/core/message_row.h"
#include "manager/manager_state.h"
#include "manager/voce_mail_form.h"

namespace manager {

void TVoce_mail::ListView1Click() { Select(); }

void TVoce_mail::FormKeyUp(WORD key) {
  if (key == VK_UP || key == VK_DOWN) Select();
}

void TVoce_mail::Select() {
  Timer1.SetEnabled(false);
  const int row = ListView1.Selected();
  if (row < 0) {
    Shared().CurrentMessage.clear();
    return;
  }
  MarkListened(row, ListView1.Text(row, 3));
  // A file that cannot be opened or read plays or shows nothing; selecting goes on quietly.
  OpenCurrentMessage();
  ReadCurrentMessage();
}

bool TVoce_mail::ReadCurrentMessage() {
  try {
    Read_wav(Shared().Mailbox + L"\\" + Shared().CurrentMessage);
    return true;
  } catch (...) {
    return false;
  }
}

void TVoce_mail::MarkListened(int row, const std::wstring& name) {
  if (HasListenedMark(name)) {
    Shared().CurrentMessage = name;
    return;
  }
  const std::wstring listened = kListenedMark + name;
  // MoveFileW never replaces: beside an existing ~x.wav, x.wav stays as it is. A message listened
  // to before has no unmarked file left, so the rename finds nothing; either way it is ignored.
  MoveFileW(name.c_str(), listened.c_str());
  ShowListened(row);
  Shared().CurrentMessage = listened;
}

// An empty message keeps its icon.
void TVoce_mail::ShowListened(int row) {
  if (ListView1.ImageIndex(row) != kIconEmpty) ListView1.SetImageIndex(row, kIconListened);
}

}  // namespace manager
