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
  MarkListened(row);
  // A file that cannot be opened or read plays or shows nothing; selecting goes on quietly.
  OpenCurrentMessage();
  ReadCurrentMessage();
}

bool TVoce_mail::ReadCurrentMessage() {
  try {
    Read_wav(MessagePath(Shared().CurrentMessage));
    return true;
  } catch (...) {
    return false;
  }
}

// The row's file by its own name: ~~x.wav shows as ~x.wav, which names no file.
void TVoce_mail::MarkListened(int row) {
  if (row < 0 || static_cast<size_t>(row) >= RowFiles.size()) return;
  std::wstring& file = RowFiles[static_cast<size_t>(row)];
  if (!HasListenedMark(file)) {
    const std::wstring listened = kListenedMark + file;
    // MoveFileW never replaces: beside an existing ~x.wav, x.wav keeps its name and stays the
    // row's file. A failed rename is otherwise ignored.
    if (MoveFileW(MessagePath(file).c_str(), MessagePath(listened).c_str())) file = listened;
    ShowListened(row);
  }
  Shared().CurrentMessage = file;
}

// An empty message keeps its icon.
void TVoce_mail::ShowListened(int row) {
  if (ListView1.ImageIndex(row) != kIconEmpty) ListView1.SetImageIndex(row, kIconListened);
}

}  // namespace manager
