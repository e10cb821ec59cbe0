// Messages still being recorded: a file another program holds open for writing. Its row shows the
// recording icon; it is not marked listened, played or deleted until the writer lets go, which a
// look four times a second at those files alone notices.
#include "manager/core/message_row.h"
#include "manager/manager_state.h"
#include "manager/voce_mail_form.h"
#include "ui/message_dialog.h"

namespace manager {

namespace {

// Files written longer ago than this are not asked at listing: no recording lasts that long
// without writing.
constexpr uint64_t kRecentlyWritten = 10ull * 60 * 10'000'000;  // ten minutes in 100 ns units

uint64_t Ticks(const FILETIME& t) { return (uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime; }

}  // namespace

bool BeingRecorded(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

void TVoce_mail::FindRecordings(std::vector<MessageFile>& files) {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const uint64_t since = Ticks(now) - kRecentlyWritten;
  for (MessageFile& f : files)
    if (f.Written >= since) f.Recording = BeingRecorded(MessagePath(f.Name));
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
  if (!RecordingRow(RowOfFile(Shared().CurrentMessage))) return false;
  ui::MessageDlg(Handle(), L"Сообщение ещё записывается.", ui::MsgDlgType::mtInformation);
  return true;
}

}  // namespace manager
