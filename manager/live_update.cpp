// The list follows the mailbox while the window is open: the watch names the files that came,
// went, were renamed or written to, and each named file's row comes, goes or shows what the file
// is now; a file another program renamed keeps its row, which follows it to its new name. A row is
// found by the name the directory gives its file, so a notice naming it otherwise (its short name,
// another case) finds the same row. Only the named files are looked at, so an update costs a few
// file queries however long the list is. The update compares each file with what its row shows,
// so the window's own renames and deletes, already shown, change nothing. What the user sees
// stays: the selected and focused rows by their files, the check boxes, the first visible row, the
// player and the display; playing in order knows its place by file itself.
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>

#include "manager/core/message_row.h"
#include "manager/manager_state.h"
#include "manager/voce_mail_form.h"
#include "ui/full_path.h"

namespace manager {

namespace {

// A slice of following: the window takes its other messages at least this often, and a batch of
// names is followed (a few file queries each) before the time is looked at again.
constexpr DWORD kSliceMs = 40;
constexpr size_t kBatch = 64;

template <typename T>
void Append(std::vector<T>& to, std::vector<T>& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

LRESULT TVoce_mail::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kRecordingsFound) {
    RecordingsFound();
    return 0;
  }
  if (msg != kMailboxChanged) return ui::Form::OnMessage(msg, wp, lp);
  MailboxChanged();
  return 0;
}

void TVoce_mail::MailboxChanged() {
  // Until the first listing the notices wait: that listing may have read the directory before
  // what they tell, which is followed once the rows are there (FormCreate).
  if (!Watch || !Rows.Listed()) return;
  MailboxWatch::Changes changes = Watch->Take();
  // Inside a delete or a listing the notices come from a pump before the directory is read
  // again: that reading shows the files as they are.
  if (Rebuilding) return;
  // The folder went and is back (perhaps both since the window last looked): watched anew before
  // it is read, so that no file written meanwhile is missed.
  if (changes.Ended) Watch = std::make_unique<MailboxWatch>(Shared().Mailbox, Handle(), kMailboxChanged);
  if (changes.Anything) {
    ListAgain();
  } else {
    Append(Waiting.Names, changes.Names);
    Append(Waiting.Renamed, changes.Renamed);
    FollowWaiting();
  }
}

// Too many notices to name the files, or the folder gone (the list empties) or back: the list is
// read again, and what the user sees of it kept, the check boxes of the files that remain too.
void TVoce_mail::ListAgain() {
  const ListState view = KeepView();
  Relist();
  RestoreView(view);
}

void TVoce_mail::FollowWaiting() {
  const DWORD start = GetTickCount();
  std::vector<std::wstring>& names = Waiting.Names;
  if (!Waiting.Renamed.empty()) FollowFiles({}, std::exchange(Waiting.Renamed, {}));
  size_t followed = 0;
  while (followed < names.size() && GetTickCount() - start < kSliceMs) {
    const size_t batch = std::min(names.size() - followed, kBatch);
    const auto from = names.begin() + static_cast<std::ptrdiff_t>(followed);
    FollowFiles({from, from + static_cast<std::ptrdiff_t>(batch)});
    followed += batch;
  }
  names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(followed));
  if (!names.empty()) PostMessageW(Handle(), kMailboxChanged, 0, 0);
}

void TVoce_mail::FollowFiles(const std::vector<std::wstring>& names,
                             const std::vector<MailboxWatch::Renaming>& renamed) {
  const ListState view = KeepView();
  ListView1.BeginUpdate();
  bool moved = false;
  for (const MailboxWatch::Renaming& r : renamed) moved = FollowRename(r) || moved;
  std::unordered_set<std::wstring> done;
  for (const std::wstring& name : names)
    if (done.insert(FoldedName(name)).second) moved = FollowFile(name) || moved;
  // A new or changed row may hold a wider date or time.
  if (!done.empty()) FitDateAndTimeColumns();
  ListView1.EndUpdate();
  if (moved) RestoreView(view);
  WatchRecordings();
}

// The file as the directory shows it now, asked whether it is being recorded; none when gone.
std::optional<MessageFile> TVoce_mail::FileNow(const std::wstring& name) {
  std::optional<ui::FileEntry> now = FileListBox1.Look(name);
  if (!now) return std::nullopt;
  MessageFile file = MessageFileOf(std::move(*now));
  file.Recording = BeingRecorded(MessagePath(file.Name));
  return file;
}

bool TVoce_mail::FollowFile(const std::wstring& name) {
  std::optional<MessageFile> now = FileNow(name);
  if (!now) {
    const int row = RowOfFile(name);
    if (row < 0) return false;
    RemoveRow(row);
    return true;
  }
  MessageFile file = std::move(*now);
  const int row = RowOfFile(file.Name);
  if (row < 0) {
    InsertRow(std::move(file));
    return true;
  }
  const MessageFile& shown = Rows.File(row);
  const bool same = shown.Name == file.Name && shown.Size == file.Size && shown.Written == file.Written &&
                    shown.Recording == file.Recording;
  if (!same) Rows.Change(row, std::move(file));
  return false;
}

// The row takes the file as it is under its new name; when that name is gone again too (renamed
// on), the new name alone, and the names' own follow-up shows what became of it.
bool TVoce_mail::FollowRename(const MailboxWatch::Renaming& renaming) {
  if (RowOfFile(renaming.From) < 0) return false;
  std::optional<MessageFile> now = FileNow(renaming.To);
  MessageFile file;
  if (now) {
    file = std::move(*now);
  } else {
    file = Rows.File(RowOfFile(renaming.From));
    file.Name = renaming.To;
    file.ListKey = ui::ListSortKey(file.Name);
    file.NameKey.clear();
  }
  // A file the rename replaced is gone.
  bool moved = false;
  if (const int replaced = RowOfFile(file.Name); replaced >= 0 && replaced != RowOfFile(renaming.From)) {
    RemoveRow(replaced);
    moved = true;
  }
  // The current message and the player's file go on under the new name.
  std::wstring& current = Shared().CurrentMessage;
  if (SameFileName(current, renaming.From)) current = file.Name;
  if (SameFileName(MediaPlayer2.OpenedName(), MessagePath(renaming.From))) {
    MediaPlayer2.OpenedFileRenamed(MessagePath(file.Name));
    if (Played) Played->Set(MessagePath(file.Name));
  }
  const int row = RowOfFile(renaming.From);
  return Rows.Replace(row, std::move(file)) != row || moved;
}

std::unique_ptr<audio::FrameSource> TVoce_mail::OpenPlayed(const std::wstring& name) {
  // Opened again by the same file whatever the current directory becomes.
  auto path = std::make_shared<PlayedPath>(ui::FullPathName(name));
  std::unique_ptr<audio::FrameSource> frames = OpenPlayedFrames(path);
  Played = std::move(path);
  return frames;
}

TVoce_mail::ListState TVoce_mail::KeepView() const {
  RowsSeen seen{ListView1.Selected(), ListView1.Focused(), ListView1.TopRow(), {}};
  for (int row = 0; row < ListView1.Count(); ++row)
    if (ListView1.Checked(row)) seen.Checked.push_back(row);
  return Rows.Keep(seen);
}

void TVoce_mail::RestoreView(const ListState& view) {
  const RowsSeen seen = Rows.Restore(view);
  if (seen.Selected >= 0)
    ListView1.SelectOnly(seen.Selected);
  else
    ListView1.SelectNone();
  if (seen.Focused >= 0 && seen.Focused != seen.Selected) ListView1.SetFocused(seen.Focused);
  ListView1.SetTopRow(seen.Top);
  for (int row : seen.Checked)
    if (!ListView1.Checked(row)) ListView_SetCheckState(ListView1.Handle(), row, TRUE);
}

}  // namespace manager
