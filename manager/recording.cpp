// Messages still being recorded: a file another program holds open for writing. Every listed file
// is asked off the window's thread, and its row shows the recording icon as soon as the answer
// comes; a row not answered yet is asked when it is acted on. It is not marked listened, played or
// deleted until the writer lets go, which a look four times a second at those files alone notices.
#include <algorithm>
#include <numeric>

#include "manager/manager_state.h"
#include "manager/voce_mail_form.h"
#include "ui/message_dialog.h"

namespace manager {

// Newest first: a recording under way began after the messages before it ended, so it is among
// the newest also where the directory shows the time its writer opened it.
void TVoce_mail::FindRecordings() {
  std::vector<int> rows(static_cast<size_t>(Rows.Count()));
  std::iota(rows.begin(), rows.end(), 0);
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return Rows.File(a).Written > Rows.File(b).Written; });
  std::vector<std::wstring> names;
  names.reserve(rows.size());
  for (const int row : rows) names.push_back(RowFile(row));
  Recordings.reset();
  Recordings = std::make_unique<RecordingProbe>(Shared().Mailbox, names, Handle(), kRecordingsFound);
  WatchRecordings();
}

void TVoce_mail::RecordingsFound() {
  if (!Recordings) return;
  const RecordingProbe::Answers answers = Recordings->Take();
  for (const std::wstring& name : answers.Recording) ShowRecording(name);
  if (answers.Done) Recordings.reset();
}

void TVoce_mail::ShowRecording(const std::wstring& file) {
  const int row = RowOfFile(file);
  if (row < 0 || RecordingRow(row)) return;
  MessageFile recording = Rows.File(row);
  recording.Recording = true;
  // As a changed row, so that a hint shown before tells the recording when it shows again.
  Rows.Change(row, std::move(recording));
  WatchRecordings();
}

bool TVoce_mail::AskRecording(int row) {
  if (!HasRow(row)) return false;
  const std::wstring file = RowFile(row);
  if (Recordings && BeingRecorded(MessagePath(file))) ShowRecording(file);
  return RecordingRow(row);
}

void TVoce_mail::WatchRecordings() {
  bool any = false;
  for (int row = 0; row < Rows.Count(); ++row) any = any || RecordingRow(row);
  Timer3.SetEnabled(any);
}

// A writer that closes its file may leave no notice (nothing more was written): its row is looked
// at again until it has.
void TVoce_mail::Timer3Timer() {
  if (Rebuilding) return;
  std::vector<std::wstring> recording;
  for (int row = 0; row < Rows.Count(); ++row)
    if (RecordingRow(row)) recording.push_back(RowFile(row));
  FollowFiles(recording);
}

bool TVoce_mail::RefusedWhileRecording() {
  if (!AskRecording(RowOfFile(Shared().CurrentMessage))) return false;
  ui::MessageDlg(Handle(), L"Сообщение ещё записывается.", ui::MsgDlgType::mtInformation);
  return true;
}

}  // namespace manager
