/*
 * Checks how a message's file name, size and DOS time turn into what its row shows. IconFor picks
 * the icon from name and size, and StatusText puts that icon into words. ShownName and the date
 * functions work on their own, and no test shares state with another.
 */
#include "manager/core/message_row.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace manager {
namespace {

// Size comes before the mark: under 100 bytes, or negative, the icon is the empty one even for a
// name with a leading ~. The size of 2^32 would look like 0 if it were cut to 32 bits.
TEST(MessageRow, IconTellsNewListenedAndEmpty) {
  struct Case {
    const wchar_t* name;
    int64_t size;
    StatusIcon icon;
  };
  const Case cases[] = {
      {L"a.wav", 20000, kIconNew},     {L"~b.wav", 20000, kIconListened},
      {L"~c.wav", 60, kIconEmpty},     {L"d.wav", 0, kIconEmpty},
      {L"e.wav", 99, kIconEmpty},      {L"f.wav", 100, kIconNew},
      {L"~g.wav", 100, kIconListened}, {L"~h.wav", -1, kIconEmpty},
      {L"~~x.wav", 5000, kIconListened}, {L"x~.wav", 5000, kIconNew},
      {L"big.wav", int64_t{1} << 32, kIconNew},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size);
    EXPECT_EQ(IconFor(c.name, c.size), c.icon);
  }
}

TEST(MessageRow, StatusTextSaysWhatEachIconShows) {
  const std::pair<int, std::wstring_view> cases[] = {
      {kIconListened, L"прослушано"}, {kIconNew, L"новое"},   {kIconEmpty, L"пустое"},
      {kIconRecording, L"идёт запись"}, {4, L""},            {-1, L""},
  };
  for (const auto& [icon, text] : cases) EXPECT_EQ(StatusText(icon), text) << "icon " << icon;
}

// Only the first ~ goes, so a name that is nothing but the mark becomes empty.
TEST(MessageRow, ShownNameLosesOneLeadingMark) {
  EXPECT_EQ(ShownName(L"a.wav"), L"a.wav");
  EXPECT_EQ(ShownName(L"~b.wav"), L"b.wav");
  EXPECT_EQ(ShownName(L"~~x.wav"), L"~x.wav");
  EXPECT_EQ(ShownName(L"x~.wav"), L"x~.wav");
  EXPECT_EQ(ShownName(L"~"), L"");
  EXPECT_EQ(ShownName(L""), L"");
}

// The year counts from 1980 in the top 7 bits, and seconds are stored halved: 21 gives 2001, and
// 29 gives 58.
TEST(MessageRow, DosTimesDecodeAtTwoSecondSteps) {
  struct Case {
    uint16_t date, time;
    FileStamp stamp;
  };
  const Case cases[] = {
      {(21 << 9) | (3 << 5) | 7, (13 << 11) | (5 << 5) | 4, {2001, 3, 7, 13, 5, 8}},
      {(0 << 9) | (1 << 5) | 1, 0, {1980, 1, 1, 0, 0, 0}},
      {(46 << 9) | (12 << 5) | 21, (9 << 11) | (15 << 5) | 29, {2026, 12, 21, 9, 15, 58}},
      {(127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29, {2107, 12, 31, 23, 59, 58}},
  };
  for (const Case& c : cases) EXPECT_EQ(FromDosDateTime(c.date, c.time), c.stamp) << c.date;
}

TEST(MessageRow, DateHasNoLeadingZeros) {
  EXPECT_EQ(DateText({2001, 3, 7, 13, 5, 8}), L"7.3.2001");
  EXPECT_EQ(DateText({2026, 12, 21, 0, 0, 0}), L"21.12.2026");
  EXPECT_EQ(DateText(kZeroStamp), L"30.12.1899");
}

}  // namespace
}  // namespace manager
