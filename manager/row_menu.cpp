// A row's menu: playing the row, marking its message as new again or as listened, saving a copy of
// its file elsewhere, and deleting it (deleting.cpp). A rename never replaces a file; the row, the
// current message and the player follow the new name (selecting.cpp), so Play and playing in order
// find the file.
#include <string>

#include "manager/core/message_row.h"
#include "manager/file_errors.h"
#include "manager/manager_state.h"
#include "manager/voce_mail_form.h"
#include "ui/message_dialog.h"
#include "ui/popup_menu.h"
#include "ui/save_dialog.h"

namespace manager {

namespace {

enum MenuCommand : UINT { kPlayRow = 1, kMarkNew, kMarkListened, kSaveCopy, kDeleteRow };

// The folder part of a path, without its last separator.
std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

// Copies through a temporary file beside the target, which then takes the target's name in one
// move: the target is either the whole copy or what it was before, never half a file. False with
// GetLastError set when it failed; the temporary file is gone then.
bool CopyWhole(const std::wstring& source, const std::wstring& target) {
  wchar_t temporary[MAX_PATH] = {};
  if (!GetTempFileNameW(FolderOf(target).c_str(), L"vlt", 0, temporary)) return false;
  if (CopyFileW(source.c_str(), temporary, FALSE) &&
      MoveFileExW(temporary, target.c_str(), MOVEFILE_REPLACE_EXISTING))
    return true;
  const DWORD error = GetLastError();
  SetFileAttributesW(temporary, FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(temporary);
  SetLastError(error);
  return false;
}

}  // namespace

void TVoce_mail::ListView1ContextMenu(int row, POINT screen) {
  if (Rebuilding || !HasRow(row)) return;
  const bool listened = HasListenedMark(RowFile(row));
  const ui::PopupMenu menu({{kPlayRow, L"Прослушать"},
                            listened ? ui::MenuItem{kMarkNew, L"Отметить как новое"}
                                     : ui::MenuItem{kMarkListened, L"Отметить как прослушанное"},
                            {kSaveCopy, L"Сохранить копию как\u2026"},
                            {kDeleteRow, L"Удалить"}});
  const std::wstring file = RowFile(row);
  const UINT command = menu.Track(Handle(), screen);
  // The menu's loop lets the window's timers and the mailbox's changes run: the row may have moved
  // or gone meanwhile, so the item acts on the row of the message the menu was opened on.
  if (Rebuilding) return;
  row = RowOfMessage(file);
  if (!HasRow(row)) return;
  switch (command) {
    case kPlayRow: PlayRow(row); break;
    case kMarkNew: MarkRowNew(row); break;
    case kMarkListened: MarkRowListened(row); break;
    case kSaveCopy: SaveRowCopy(row); break;
    case kDeleteRow: DeleteRow(row); break;
    default: break;
  }
}

// The row of the message whose file was `file`: playing in order may have marked it since.
int TVoce_mail::RowOfMessage(const std::wstring& file) const {
  const int row = RowOfFile(file);
  return row >= 0 || HasListenedMark(file) ? row : RowOfFile(kListenedMark + file);
}

// As a click on the row, then Play.
void TVoce_mail::PlayRow(int row) {
  ListView1.SelectOnly(row);
  Select();
  SpeedButton5Click();
}

// The mark items go by the file's name when the item is chosen, not when the menu opened: playing
// in order may have marked the file meanwhile. A file already as the item asks is not renamed.
// ~x.wav becomes x.wav; an empty message keeps its icon.
void TVoce_mail::MarkRowNew(int row) {
  const std::wstring file = RowFile(row);
  if (HasListenedMark(file) && !RenameFromMenu(row, std::wstring(ShownName(file)))) return;
  if (ListView1.ImageIndex(row) != kIconEmpty) ListView1.SetImageIndex(row, kIconNew);
}

void TVoce_mail::MarkRowListened(int row) {
  const std::wstring file = RowFile(row);
  if (HasListenedMark(file) || RenameFromMenu(row, kListenedMark + file)) ShowListened(row);
}

bool TVoce_mail::RenameFromMenu(int row, const std::wstring& name) {
  const std::wstring target = MessagePath(name);
  if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
    ui::MessageDlg(Handle(), L"Сообщение не переименовано: файл «" + name + L"» уже есть.",
                   ui::MsgDlgType::mtWarning);
    return false;
  }
  const bool renamed = RenameRowFile(row, name);
  const DWORD error = GetLastError();
  if (!renamed)
    ui::MessageDlg(Handle(), L"Сообщение не переименовано: " + FailureReason(error) + L".",
                   ui::MsgDlgType::mtWarning);
  return renamed;
}

void TVoce_mail::SaveRowCopy(int row) {
  const std::wstring file = RowFile(row);
  const std::optional<std::wstring> target =
      ui::AskSaveFileName(Handle(), {.InitialDir = ui::DocumentsFolder(),
                                     .FileName = std::wstring(ShownName(file)),
                                     .FilterName = L"Звуковые файлы (*.wav)",
                                     .Pattern = L"*.wav",
                                     .DefaultExt = L"wav"});
  // The dialog's loop lets playing in order rename the file and the mailbox's changes move its row:
  // the copy is of the name the message's file has now.
  if (!target) return;
  const int now = RowOfMessage(file);
  if (CopyWhole(MessagePath(now >= 0 ? RowFile(now) : file), *target)) return;
  const DWORD error = GetLastError();
  ui::MessageDlg(Handle(), L"Копия не сохранена в «" + *target + L"»: " + FailureReason(error) + L".",
                 ui::MsgDlgType::mtWarning);
}

}  // namespace manager
