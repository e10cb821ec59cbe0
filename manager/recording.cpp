// Messages still being recorded: a file another program holds open for writing. Every listed file
// is asked off the window's thread, and its row shows the recording icon as soon as the answer
// comes; a row not answered yet is asked when it is acted on. It is not marked listened, played or
// deleted until the writer lets go, which a look four times a second at those files alone notices.
#include <algorithm>

#include "manager/core/message_row.h"
#include "manager/manager_state.h"
#include "manager/voce_mail_form.h"
#include "ui/message_dialog.h"

namespace manager {

// Newest first: a recording under way began after the messages before it ended, so it is among
// the newest also where the directory shows the time its writer opened it.
void TVoce_mail::FindRecordings() {
  std::vector<const MessageFile*> files;
  files.reserve(RowFiles.size());
  for (const MessageFile& f : RowFiles) files.push_back(&f);
  std::stable_sort(files.begin(), files.end(), [](const MessageFile* a, const MessageFile* b) {
    return CompareFileTime(&a->File.LastWrite, &b->File.LastWrite) > 0;
  });
  std::vector<std::wstring> names;
  names.reserve(files.size());
  for (const MessageFile* f : files) names.push_back(f->File.Name);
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
  if (row < 0) return;
  MessageFile& f = RowFiles[static_cast<size_t>(row)];
  if (f.Recording) return;
  f.Recording = true;
  // As a changed row, so that a hint shown before tells the recording when it shows again.
  ListView1.SetRow(row, RowTexts(f), RowIcon(f));
  WatchRecordings();
}

bool TVoce_mail::AskRecording(int row) {
  if (!HasRow(row)) return false;
  const std::wstring file = RowFiles[static_cast<size_t>(row)].File.Name;
  if (Recordings && BeingRecorded(MessagePath(file))) ShowRecording(file);
  return RecordingRow(row);
}

void TVoce_mail::WatchRecordings() {
  bool any = false;
  for (const MessageFile& f : RowFiles) any = any || f.Recording;
  Timer3.SetEnabled(any);
}

// A writer that closes its file may leave no notice (nothing more was written): its row is looked
// at again until it has.
void TVoce_mail::Timer3Timer() {
  if (Rebuilding) return;
  std::vector<std::wstring> recording;
  for (const MessageFile& f : RowFiles)
    if (f.Recording) recording.push_back(f.File.Name);
  FollowFiles(recording);
}

bool TVoce_mail::RefusedWhileRecording() {
  if (!AskRecording(RowOfFile(Shared().CurrentMessage))) return false;
  ui::MessageDlg(Handle(), L"Сообщение ещё записывается.", ui::MsgDlgType::mtInformation);
  return true;
}

}  // namespace manager
