// Selecting a message: the list's selected row is marked listened, its file opened in the player
// (which stops a sound that plays) and read for the waveform view. Clicking a row and releasing a
// key that moves the list's selection (Up, Down, Home, End, PgUp, PgDn: after the list has moved)
// select, one row a release, so a held key selects only the row it stops on. The list's search by
// a typed number only moves the selection: Play and Enter select what it found.
#include "manager/core/message_row.h"
#include "manager/manager_state.h"
#include "manager/voce_mail_form.h"
#include "ui/message_dialog.h"

namespace manager {

void TVoce_mail::ListView1Click() { Select(); }

void TVoce_mail::FormKeyUp(WORD key) {
  if (ListeningKeyUp(key)) return;
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
      Select();
      break;
    default:
      break;
  }
}

void TVoce_mail::Select() {
  Timer1.SetEnabled(false);
  const int row = ListView1.Selected();
  if (row < 0) {
    Shared().CurrentMessage.clear();
    return;
  }
  MarkListened(row);
  // A file that cannot be opened or read plays or shows nothing; selecting goes on quietly. The
  // player does not take a message being recorded (Play refuses it); its waveform so far shows.
  if (AskRecording(row))
    ReleasePlayedFile();
  else
    OpenCurrentMessage();
  ReadCurrentMessage();
}

bool TVoce_mail::ReadCurrentMessage() {
  try {
    Read_wav(MessagePath(Shared().CurrentMessage));
    return true;
  } catch (const audio::MessageTooLong&) {
    // Shown as a message it cannot draw, with its own format and length; it still plays.
    ui::MessageDlg(Handle(), L"Сообщение «" + Shared().CurrentMessage + L"» слишком длинное для показа.",
                   ui::MsgDlgType::mtWarning);
    return false;
  } catch (...) {
    return false;
  }
}

// The row's file by its own name: ~~x.wav shows as ~x.wav, which names no file.
void TVoce_mail::MarkListened(int row) {
  if (!HasRow(row)) return;
  const std::wstring file = RowFile(row);
  // A message being recorded stays new: nobody has heard it yet.
  if (!HasListenedMark(file) && !AskRecording(row)) {
    // Beside an existing ~x.wav, x.wav keeps its name and stays the row's file. A failed rename
    // is otherwise ignored.
    RenameRowFile(row, kListenedMark + file);
    ShowListened(row);
  }
  Shared().CurrentMessage = RowFile(row);
}

bool TVoce_mail::RenameRowFile(int row, const std::wstring& name) {
  const std::wstring file = RowFile(row);
  // The player holds its file open, which keeps the file from being renamed: it lets go, and
  // takes the file up again where it stood, under whichever name the file has then.
  const std::optional<PlayerPlace> place = LetGoOf(MessagePath(file));
  // MoveFileW never replaces an existing file.
  const bool renamed = MoveFileW(MessagePath(file).c_str(), MessagePath(name).c_str());
  const DWORD error = GetLastError();
  if (renamed) {
    if (SameFileName(Shared().CurrentMessage, file)) Shared().CurrentMessage = name;
    Rows.Rename(row, name);
  }
  if (place) TakeUp(*place, MessagePath(RowFile(row)));
  SetLastError(error);
  return renamed;
}

// An empty message keeps its icon.
void TVoce_mail::ShowListened(int row) {
  if (ListView1.ImageIndex(row) != kIconEmpty) ListView1.SetImageIndex(row, kIconListened);
}

}  // namespace manager
