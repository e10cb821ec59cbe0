/*
 * Turns a message file's name, size and DOS time stamp into what a list row shows. The listened
 * state lives in the file name itself, so the shown name and, for a file that is not empty, the
 * icon both depend on its first character.
 */
#include "manager/core/message_row.h"

namespace manager {

StatusIcon IconFor(std::wstring_view fileName, int64_t size) {
  if (size < kEmptyBelow) return kIconEmpty;
  return HasListenedMark(fileName) ? kIconListened : kIconNew;
}

std::wstring_view StatusText(int icon) {
  switch (icon) {
    case kIconListened: return L"прослушано";
    case kIconNew: return L"новое";
    case kIconEmpty: return L"пустое";
    case kIconRecording: return L"идёт запись";
    default: return {};
  }
}

std::wstring_view ShownName(std::wstring_view fileName) {
  if (HasListenedMark(fileName)) fileName.remove_prefix(1);
  return fileName;
}

FileStamp FromDosDateTime(uint16_t date, uint16_t time) {
  // The date packs 7 bits of year, 4 of month and 5 of day: 0x5994 gives 2024, 12, 20.
  return {1980 + (date >> 9), (date >> 5) & 0x0F, date & 0x1F,
          time >> 11,         (time >> 5) & 0x3F, (time & 0x1F) * 2};
}

std::wstring DateText(const FileStamp& stamp) {
  return std::to_wstring(stamp.Day) + L'.' + std::to_wstring(stamp.Month) + L'.' +
         std::to_wstring(stamp.Year);
}

}  // namespace manager
