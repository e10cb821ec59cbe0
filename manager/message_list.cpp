// The message list: what the window lists when it is created, and how one file becomes a row.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "manager/core/list_order.h"
#include "manager/core/message_row.h"
#include "manager/manager_state.h"
#include "manager/rebuild_guard.h"
#include "manager/voce_mail_form.h"
#include "settings/manager_values.h"
#include "settings/settings_store.h"
#include "ui/application.h"
#include "ui/full_path.h"
#include "ui/text.h"

namespace manager {

namespace {

// The file time as the list shows it: local time at the resolution of a DOS file time; a time the
// DOS format cannot hold shows as the date-time value 0.
FileStamp StampOf(uint64_t written) {
  const FILETIME utc{static_cast<DWORD>(written), static_cast<DWORD>(written >> 32)};
  FILETIME local;
  WORD date = 0, time = 0;
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToDosDateTime(&local, &date, &time))
    return kZeroStamp;
  return FromDosDateTime(date, time);
}

// The time in the user's long time format.
std::wstring TimeText(const FileStamp& stamp) {
  SYSTEMTIME st{};
  st.wYear = 2000;  // only the time is formatted; any valid date will do
  st.wMonth = 1;
  st.wDay = 1;
  st.wHour = static_cast<WORD>(stamp.Hour);
  st.wMinute = static_cast<WORD>(stamp.Minute);
  st.wSecond = static_cast<WORD>(stamp.Second);
  wchar_t text[64] = {};
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, text, 64);
  return text;
}

// The host's greetings (the settings' `ansver1` and `ansver2`) may lie in the mailbox: they are
// not messages, and renaming or deleting one would lose it. Both paths made whole, as the host
// makes the mailbox's, and compared as the file system compares names.
std::function<bool(const std::wstring&)> NotAGreeting() {
  std::vector<std::wstring> greetings;
  for (const std::string* greeting : {&settings::Held().ansver1, &settings::Held().ansver2})
    if (!greeting->empty()) greetings.push_back(ui::FullPathName(ui::Widen(*greeting, ui::kHostCodePage)));
  return [greetings](const std::wstring& path) {
    return std::none_of(greetings.begin(), greetings.end(),
                        [&](const std::wstring& greeting) { return SameFileName(greeting, path); });
  };
}

}  // namespace

MessageFile MessageFileOf(ui::FileEntry entry) {
  const FILETIME& t = entry.LastWrite;
  return {std::move(entry.Name), entry.Size, (uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime, false,
          std::move(entry.SortKey), {}};
}

FileNameRules Win32FileNames() {
  return {&FoldedName, &ui::ListSortKey};
}

void TVoce_mail::FormCreate() {
  ui::App().ProcessMessages();
  settings::LoadSettings();
  Rows.Sort(ListOrderOf(settings::ReadManagerValue(settings::kListOrder).value_or(0)).value_or(ListOrder::FileList));
  const std::wstring mailbox = HeldMailbox();
  Shared().Mailbox = ui::FullPathName(mailbox);
  Label1.SetCaption(Label1.Caption() + L"(" + mailbox + L")");
  // The label over the list names it.
  ListView1.SetName(Label1.Caption());
  // The window's making watched the settings' mailbox; should they name another by now, it is
  // watched instead, and read afresh.
  if (Watch->Directory() != Shared().Mailbox)
    Watch = std::make_unique<MailboxWatch>(Shared().Mailbox, Handle(), kMailboxChanged);
  // What needs no rows is set up while the directory is still being read.
  ShowSortMarks();
  SetUpWaveformView();
  LoadListeningOptions();
  FileListBox1.SetFilter(NotAGreeting());
  load_tabl(Shared().Mailbox);
  // The notices that came meanwhile waited for the rows: what they tell of a listed file that has
  // not changed since changes nothing.
  MailboxChanged();
}

void TVoce_mail::load_tabl(const std::wstring& directory) {
  const RebuildGuard rebuilding(Rebuilding);
  ui::App().ProcessMessages();
  // Entering the directory makes it the current one, which renaming and playing rely on; the
  // re-reading then finds its names even when the list was already there. A directory that cannot
  // be read lists nothing.
  std::vector<MessageFile> files;
  if (FileListBox1.ApplyFilePath(directory) && FileListBox1.Update()) {
    files.reserve(static_cast<size_t>(FileListBox1.Count()));
    for (int i = 0; i < FileListBox1.Count(); ++i) files.push_back(MessageFileOf(FileListBox1.Item(i)));
  }
  Rows.List(std::move(files));
  Waiting = {};
  FindRecordings();
  // A keyboard user starts on the first row; nothing is selected until the user chooses.
  if (ListView1.Count() > 0) ListView1.SetFocused(0);
}

std::wstring TVoce_mail::HeldMailbox() { return ui::Widen(settings::Held().mail, ui::kHostCodePage); }

std::wstring TVoce_mail::SettingsMailbox() {
  settings::LoadSettings();
  return ui::FullPathName(HeldMailbox());
}

std::vector<std::wstring> TVoce_mail::RowTexts(const MessageFile& file) {
  const FileStamp stamp = StampOf(file.Written);
  // Built in place: a braced list would copy every text once more.
  std::vector<std::wstring> texts;
  texts.reserve(3);
  texts.push_back(DateText(stamp));
  texts.push_back(TimeText(stamp));
  texts.emplace_back(ShownName(file.Name));
  return texts;
}

int TVoce_mail::RowIcon(const MessageFile& file) {
  return file.Recording ? kIconRecording : IconFor(file.Name, file.Size);
}

void TVoce_mail::RowsListed() {
  ListView1.BeginUpdate();
  ListView1.Clear();
  for (int row = 0; row < Rows.Count(); ++row) ListView1.AddRow(RowTexts(Rows.File(row)), RowIcon(Rows.File(row)));
  FitDateAndTimeColumns();
  ListView1.EndUpdate();
}

void TVoce_mail::RowInserted(int row) { ListView1.InsertRow(row, RowTexts(Rows.File(row)), RowIcon(Rows.File(row))); }

void TVoce_mail::RowRemoved(int row) { ListView1.RemoveRow(row); }

// A row listened to since it was listed keeps its icon until its file says otherwise; a renamed
// file's name says what it is.
void TVoce_mail::RowChanged(int row, bool renamed) {
  const MessageFile& file = Rows.File(row);
  const bool heard =
      !renamed && ListView1.ImageIndex(row) == kIconListened && !file.Recording && file.Size >= kEmptyBelow;
  ListView1.SetRow(row, RowTexts(file), heard ? kIconListened : RowIcon(file));
}

void TVoce_mail::RowsReordered(const std::vector<int>& order) { ListView1.Reorder(order); }

std::wstring TVoce_mail::RowFile(int row) const { return HasRow(row) ? Rows.File(row).Name : std::wstring(); }

int TVoce_mail::RowOfFile(const std::wstring& file) const { return Rows.Find(file); }

}  // namespace manager
