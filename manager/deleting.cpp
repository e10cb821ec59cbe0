// Deleting messages: every listened one, every checked one, or one row's, at once and without
// asking, into the Recycle Bin, from where a message deleted by mistake can be restored; where the
// bin cannot hold them, for good, only once the user has said yes. The list is built again
// afterwards; a file that could not be moved (in use, a folder that cannot be written) shows
// again, and one box says which and why.
#include "manager/core/deleting_texts.h"
#include "manager/core/message_row.h"
#include "manager/file_errors.h"
#include "manager/manager_state.h"
#include "manager/rebuild_guard.h"
#include "manager/voce_mail_form.h"
#include "ui/application.h"
#include "ui/message_dialog.h"
#include "ui/recycle_bin.h"

#include <algorithm>
#include <string>
#include <utility>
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
  const std::vector<ui::FileKept> kept = RemoveMessages(files);
  Relist();
  TellKept(kept);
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
  const std::vector<ui::FileKept> kept = RemoveMessages(files);
  Relist();
  TellKept(kept);
}

// One message, the row's (by its own file, as the row's menu and the Delete key give it), into the
// Recycle Bin as the buttons move theirs; then the list again, with the row that took its place
// selected (the new last one when it was the last).
void TVoce_mail::DeleteRow(int row) {
  if (Rebuilding || !HasRow(row) || AskRecording(row)) return;
  const RebuildGuard rebuilding(Rebuilding);
  const std::wstring file = RowFile(row);
  BeginDeleting();
  const std::vector<ui::FileKept> kept = RemoveMessages({MessagePath(file)});
  Relist();
  if (ListView1.Count() > 0) ListView1.SelectOnly(std::min(row, ListView1.Count() - 1));
  TellKept(kept);
}

void TVoce_mail::DeleteSelected() { DeleteRow(ListView1.Selected()); }

// Asked once for the whole delete, counting the files that are there (a checked row names its file
// under both names).
std::vector<ui::FileKept> TVoce_mail::RemoveMessages(const std::vector<std::wstring>& files) {
  if (ui::RecycleBinHolds(Shared().Mailbox)) return ui::MoveToRecycleBin(files);
  const auto there = std::count_if(files.begin(), files.end(), [](const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  });
  if (there == 0 || !ui::AskDlg(Handle(), ForGoodQuestion(static_cast<int>(there)), ui::MsgDlgType::mtWarning))
    return {};
  return ui::DeleteForGood(files);
}

void TVoce_mail::TellKept(const std::vector<ui::FileKept>& kept) {
  if (kept.empty()) return;
  std::vector<std::pair<std::wstring, std::wstring>> named;
  for (const ui::FileKept& file : kept)
    named.emplace_back(file.Path.substr(file.Path.find_last_of(L'\\') + 1), SystemErrorText(file.Error));
  ui::MessageDlg(Handle(), KeptReport(named), ui::MsgDlgType::mtWarning);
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
  load_tabl(Shared().Mailbox);
}

}  // namespace manager
