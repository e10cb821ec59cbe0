// What one row of the message list shows of a message file: its status icon, its name without the
// listened mark, and the date of its last write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace manager {

// The first character of a listened message's file name.
inline constexpr wchar_t kListenedMark = L'~';

// Whether a file name carries the listened mark.
inline bool HasListenedMark(std::wstring_view fileName) {
  return !fileName.empty() && fileName.front() == kListenedMark;
}

// Icon indexes of the status image list.
enum StatusIcon : int { kIconListened = 0, kIconNew = 1, kIconEmpty = 2, kIconRecording = 3 };

// What a row's icon shows, in words, for a screen reader; empty for an index without an icon.
std::wstring_view StatusText(int icon);

// Files below this many bytes hold no message.
inline constexpr int64_t kEmptyBelow = 100;

// A size of -1 stands for a size that could not be read; emptiness wins over the mark.
StatusIcon IconFor(std::wstring_view fileName, int64_t size);

// The file name as the list shows it: one leading listened mark removed.
std::wstring_view ShownName(std::wstring_view fileName);

// A local date and time at the two-second resolution of a DOS file time.
struct FileStamp {
  int Year = 1899;
  int Month = 12;
  int Day = 30;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of a time the DOS format cannot hold: the date-time value 0, midnight at the start of
// 30 December 1899.
inline constexpr FileStamp kZeroStamp{};

// Decodes a DOS date (year since 1980, month, day) and time (hours, minutes, seconds / 2).
FileStamp FromDosDateTime(uint16_t date, uint16_t time);

// "d.m.yyyy": day, month and year without leading zeros.
std::wstring DateText(const FileStamp& stamp);

}  // namespace manager
