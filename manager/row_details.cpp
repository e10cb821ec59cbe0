// A row's hint: the whole name of its message as listed, then what the file's header says of its
// length and format. The list asks for it when the hint is about to show and keeps it for the row,
// so listing reads no header.
#include <string>

#include "manager/core/message_header.h"
#include "manager/core/message_row.h"
#include "manager/manager_state.h"
#include "manager/acm_decoder.h"
#include "manager/voce_mail_form.h"
#include "manager/wav_file.h"

namespace manager {

namespace {

std::wstring DetailsOfFile(const std::wstring& path, bool recording) {
  const std::unique_ptr<FileSource> file = FileSource::Open(path);
  const AcmDecoders codecs;
  if (file) return recording ? RecordingDetailsOf(*file) : DetailsOf(*file, &codecs);
  const DWORD error = GetLastError();
  // A file there but locked has a header that cannot be read.
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? kFileGone : kFormatUnknown;
}

}  // namespace

std::wstring TVoce_mail::RowHint(int row) const {
  const std::wstring file = RowFile(row);
  if (file.empty()) return {};
  return std::wstring(ShownName(file)) + L"\r\n" + DetailsOfFile(MessagePath(file), RecordingRow(row));
}

}  // namespace manager
