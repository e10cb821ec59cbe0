// Deleting messages: every listened one, every checked one, or one row's, at once and without
// asking, into the Recycle Bin, from where a message deleted by mistake can be restored; the list
// is built again afterwards, and a file that could not be moved (in use, gone) shows again.
#include "manager/core/message_row.h"
#include "manager/manager_state.h"
#include "manager/rebuild_guard.h"
#include "manager/voce_mail_form.h"
#include "ui/application.h"
#include "ui/recycle_bin.h"

#include <algorithm>
#include <string>
#include <vector>

namespace manager {

namespace {

// A message being recorded stays: a writer sharing deletion would otherwise lose it when it closes.
void AddUnlessRecording(std::vector<std::wstring>& files, const std::wstring& name) {
  if (!BeingRecorded(MessagePath(name))) files.push_back(MessagePath(name));
}

}  // namespace

// A click that comes while a delete or a listing runs (their pump takes it) does nothing: run
// inside them, it would list the directory into a list that is being filled.
void TVoce_mail::SpeedButton1Click() {
  if (Rebuilding) return;
  const RebuildGuard rebuilding(Rebuilding);
  BeginDeleting();
  std::vector<std::wstring> files;
  for (int i = 0; i < FileListBox1.Count(); ++i) {
    const std::wstring& name = FileListBox1.Item(i).Name;
    if (HasListenedMark(name)) AddUnlessRecording(files, name);
  }
  ui::MoveToRecycleBin(files);
  Relist();
}

void TVoce_mail::SpeedButton2Click() {
  if (Rebuilding) return;
  const RebuildGuard rebuilding(Rebuilding);
  BeginDeleting();
  // A checked row's own file goes, whether or not it was listened to; another message of the same
  // shown name (a new x.wav beside a listened ~x.wav) has its own row and stays.
  std::vector<std::wstring> files;
  for (int row = 0; row < ListView1.Count(); ++row)
    if (ListView1.Checked(row)) AddUnlessRecording(files, RowFile(row));
  ui::MoveToRecycleBin(files);
  Relist();
}

// One message, the row's (by its own file, as the row's menu and the Delete key give it), into the
// Recycle Bin as the buttons move theirs; then the list again, with the row that took its place
// selected (the new last one when it was the last).
void TVoce_mail::DeleteRow(int row) {
  if (Rebuilding || !HasRow(row) || RecordingRow(row)) return;
  const RebuildGuard rebuilding(Rebuilding);
  const std::wstring file = RowFile(row);
  BeginDeleting();
  ui::MoveToRecycleBin(MessagePath(file));
  Relist();
  if (ListView1.Count() > 0) ListView1.SelectOnly(std::min(row, ListView1.Count() - 1));
}

void TVoce_mail::DeleteSelected() { DeleteRow(ListView1.Selected()); }

void TVoce_mail::BeginDeleting() {
  StopProgress();
  ui::App().ProcessMessages();
  FileListBox1.Update();
  ReleasePlayedFile();
}

// The playback progress stops before anything is deleted.
void TVoce_mail::StopProgress() { Timer1.SetEnabled(false); }

// The player stops and closes, so that it holds no message file open. Without an open file the
// stop fails, and there is nothing to close.
void TVoce_mail::ReleasePlayedFile() {
  try {
    MediaPlayer2.Stop();
    MediaPlayer2.Close();
  } catch (const ui::EMCIDeviceError&) {
  }
}

void TVoce_mail::Relist() {
  FileListBox1.Update();
  load_tabl(Shared().Mailbox);
}

}  // namespace manager
