#include "manager/core/message_columns.h"

#include <gtest/gtest.h>

namespace manager {
namespace {

TEST(MessageColumns, DateAndTimeWidenForTheirTextAndTheFileColumnGivesItUp) {
  struct Case {
    int widestDate, widestTime;
    MessageColumnWidths widths;
  };
  const Case cases[] = {
      {0, 0, {70, 60, 60, 150}},     // an empty list keeps the layout
      {48, 48, {70, 60, 60, 150}},   // room enough
      {49, 48, {70, 61, 60, 149}},   // one pixel short
      {64, 50, {70, 76, 62, 132}},   // 20.12.2026 and 12:00:00
      {64, 100, {70, 76, 112, 82}},  // a long time format
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.widestDate << " " << c.widestTime);
    const MessageColumnWidths w = FitDateAndTime(c.widestDate, c.widestTime);
    EXPECT_EQ(w, c.widths);
    EXPECT_EQ(w.Status + w.Date + w.Time + w.File, 340);
  }
}

}  // namespace
}  // namespace manager
