/*
 * Widens the date and time columns where their text needs it and takes the gain from the file
 * column: widest texts of 70 and 40 give widths of 82 and 60, and the file column drops from 150
 * to 128.
 */
#include "manager/core/message_columns.h"

#include <algorithm>

namespace manager {

MessageColumnWidths FitDateAndTime(int widestDate, int widestTime) {
  MessageColumnWidths widths = kLaidOutColumns;
  widths.Date = std::max(kLaidOutColumns.Date, widestDate + kSubItemMargin);
  widths.Time = std::max(kLaidOutColumns.Time, widestTime + kSubItemMargin);
  widths.File -= (widths.Date - kLaidOutColumns.Date) + (widths.Time - kLaidOutColumns.Time);
  return widths;
}

}  // namespace manager
