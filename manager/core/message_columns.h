// The message list's columns: their order, their widths as laid out, and the widths that show a
// whole date and time.
#pragma once

namespace manager {

enum MessageColumn : int { kStatusColumn = 0, kDateColumn, kTimeColumn, kFileColumn };

struct MessageColumnWidths {
  int Status, Date, Time, File;
  friend bool operator==(const MessageColumnWidths&, const MessageColumnWidths&) = default;
};

inline constexpr MessageColumnWidths kLaidOutColumns{70, 60, 60, 150};

// The room a list view keeps around a sub-item's text, in pixels.
inline constexpr int kSubItemMargin = 12;

// The date and time columns as wide as laid out, or wider to hold their widest text (in pixels)
// with its margin; the file column gives up what they gain, so the four keep their total width.
MessageColumnWidths FitDateAndTime(int widestDate, int widestTime);

}  // namespace manager
