// The list follows the mailbox while the window is open: the watch names the files that came,
// went, were renamed or written to, and each named file's row comes, goes or shows what the file
// is now. Only the named files are looked at, so an update costs a few file queries however long
// the list is. The update compares each file with what its row shows, so the window's own renames
// and deletes, already shown, change nothing. What the user sees stays: the selected and focused
// rows by their files, the check boxes, the first visible row, the player and the display;
// playing in order knows its place by file itself.
#include <algorithm>

#include "manager/core/message_row.h"
#include "manager/manager_state.h"
#include "manager/voce_mail_form.h"

namespace manager {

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
  if (!Watch) return;
  const MailboxWatch::Changes changes = Watch->Take();
  // Inside a delete or a listing the notices come from a pump before the directory is read
  // again: that reading shows the files as they are.
  if (Rebuilding) return;
  if (changes.Anything) {
    // Too many notices to name the files: the list is read again, checks cleared as after a
    // delete, the rest of the view kept.
    const ListState view = KeepView();
    Relist();
    RestoreView(view);
    return;
  }
  FollowFiles(changes.Names);
}

void TVoce_mail::FollowFiles(const std::vector<std::wstring>& names) {
  const ListState view = KeepView();
  ListView1.BeginUpdate();
  bool moved = false;
  std::vector<std::wstring> done;
  for (const std::wstring& name : names) {
    if (std::any_of(done.begin(), done.end(), [&](const std::wstring& d) { return SameFileName(d, name); }))
      continue;
    done.push_back(name);
    moved = FollowFile(name) || moved;
  }
  // A new or changed row may hold a wider date or time.
  if (!done.empty()) FitDateAndTimeColumns();
  ListView1.EndUpdate();
  if (moved) RestoreView(view);
  WatchRecordings();
}

bool TVoce_mail::FollowFile(const std::wstring& name) {
  const int row = RowOfFile(name);
  std::optional<ui::FileEntry> now = FileListBox1.Look(name);
  if (!now) {
    if (row < 0) return false;
    RemoveRow(row);
    return true;
  }
  MessageFile file{std::move(*now), BeingRecorded(MessagePath(name)), {}};
  if (row < 0) {
    InsertRow(std::move(file));
    return true;
  }
  MessageFile& shown = RowFiles[static_cast<size_t>(row)];
  const bool same = shown.File.Name == file.File.Name && shown.File.Size == file.File.Size &&
                    CompareFileTime(&shown.File.LastWrite, &file.File.LastWrite) == 0 &&
                    shown.Recording == file.Recording;
  if (same) return false;
  // A row listened to since it was listed keeps its icon until its file says otherwise.
  const int icon = ListView1.ImageIndex(row) == kIconListened && !file.Recording && file.File.Size >= kEmptyBelow
                       ? kIconListened
                       : RowIcon(file);
  ListView1.SetRow(row, RowTexts(file), icon);
  shown = std::move(file);
  return false;
}

void TVoce_mail::InsertRow(MessageFile file) {
  const int at = PlaceOf(file);
  ListView1.InsertRow(at, RowTexts(file), RowIcon(file));
  RowFiles.insert(RowFiles.begin() + at, std::move(file));
}

void TVoce_mail::RemoveRow(int row) {
  ListView1.RemoveRow(row);
  RowFiles.erase(RowFiles.begin() + row);
}

TVoce_mail::ListState TVoce_mail::KeepView() const {
  return {RowFile(ListView1.Selected()), RowFile(ListView1.Focused()), RowFile(ListView1.TopRow()),
          ListView1.TopRow()};
}

void TVoce_mail::RestoreView(const ListState& view) {
  const int top = RowOfFile(view.Top);
  const int selected = RowOfFile(view.Selected);
  if (selected >= 0)
    ListView1.SelectOnly(selected);
  else
    ListView1.SelectNone();
  const int focused = RowOfFile(view.Focused);
  if (focused >= 0 && focused != selected) ListView1.SetFocused(focused);
  ListView1.SetTopRow(top >= 0 ? top : std::min(view.TopRow, std::max(ListView1.Count() - 1, 0)));
}

}  // namespace manager
