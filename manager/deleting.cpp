// Deleting messages: every listened one, or every checked one, at once and without asking; the
// list is built again afterwards.
#include "manager/core/message_row.h"
#include "manager/manager_state.h"
#include "manager/rebuild_guard.h"
#include "manager/voce_mail_form.h"
#include "ui/application.h"

namespace manager {

namespace {

// A file that cannot go (read-only, in use, gone) stays and shows again; so does a message being
// recorded, which a writer sharing deletion would otherwise lose when it closes.
void DeleteMessageFile(const std::wstring& name) {
  if (!BeingRecorded(MessagePath(name))) DeleteFileW(MessagePath(name).c_str());
}

}  // namespace

// A click that comes while a delete or a listing runs (their pump takes it) does nothing: run
// inside them, it would list the directory into a list that is being filled.
void TVoce_mail::SpeedButton1Click() {
  if (Rebuilding) return;
  const RebuildGuard rebuilding(Rebuilding);
  BeginDeleting();
  for (int i = 0; i < FileListBox1.Count(); ++i) {
    const std::wstring& name = FileListBox1.Item(i).Name;
    if (HasListenedMark(name)) DeleteMessageFile(name);
  }
  Relist();
}

void TVoce_mail::SpeedButton2Click() {
  if (Rebuilding) return;
  const RebuildGuard rebuilding(Rebuilding);
  BeginDeleting();
  // A checked row goes whether or not it was listened to: under both of its names.
  for (int row = 0; row < ListView1.Count(); ++row) {
    if (!ListView1.Checked(row)) continue;
    const std::wstring name(ShownName(RowFile(row)));
    DeleteMessageFile(name);
    DeleteMessageFile(kListenedMark + name);
  }
  Relist();
}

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
  ListView1.Clear();
  RowFiles.clear();
  load_tabl(Shared().Mailbox);
}

}  // namespace manager
