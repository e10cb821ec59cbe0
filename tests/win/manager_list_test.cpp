// The manager's message list through the shipped DLL, on a scratch mailbox of real files.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/window_search.h"
#include "tests/win/mailbox_fixture.h"
#include "tests/win/tooltips.h"

namespace {

using test::Click;
using test::ManagerWindow;
using test::Row;

// Day of week and milliseconds stay zero.
SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
  SYSTEMTIME t{};
  t.wYear = year;
  t.wMonth = month;
  t.wDay = day;
  t.wHour = hour;
  t.wMinute = minute;
  t.wSecond = second;
  return t;
}

// The time as the user's own long time format writes it, so expected rows hold under any locale.
// The date passed in is only a filler and does not show in the text.
std::wstring LongTime(WORD hour, WORD minute, WORD second) {
  SYSTEMTIME t = At(2000, 1, 1, hour, minute, second);
  wchar_t text[64] = {};
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &t, nullptr, text, 64);
  return text;
}

// 0x419 is the Russian locale. The format of a time is known literally only there, so literal
// times are compared under this condition alone.
bool RussianUser() { return GetUserDefaultLCID() == 0x419; }

std::vector<std::wstring> Names(const std::vector<Row>& rows) {
  std::vector<std::wstring> names;
  for (const Row& r : rows) names.push_back(r.name);
  return names;
}

using ManagerList = test::MailboxTest;

// The icon follows both the mark and the length: a marked message of 20000 has icon 0, an unmarked
// one icon 1, and the short ones of 60 and 0 have icon 2, marked or not. Only one mark is taken
// off a name, so "~~x.wav" shows as "~x.wav".
TEST_F(ManagerList, EachMessageShowsItsNumberIconDateTimeAndNameWithoutTheMark) {
  // DOS times count in steps of two seconds, so odd seconds come back one lower: 13:05:09 is
  // expected as 13:05:08, and 23:59:59 below as 23:59:58. Even seconds, such as 58, stay as they
  // are.
  Make(L"a.wav", 20000, At(2001, 3, 7, 13, 5, 9));
  Make(L"~b.wav", 20000, At(2026, 12, 21, 9, 15, 0));
  Make(L"~c.wav", 60, At(2026, 1, 2, 0, 0, 58));
  Make(L"d.wav", 0, At(2026, 11, 30, 23, 59, 59));
  Make(L"~~x.wav", 5000);
  // A sorted list box puts the mark, like other symbols, before letters.
  const std::vector<Row> expected = {
      {L"1", L"21.12.2026", LongTime(12, 0, 0), L"~x.wav", 0},
      {L"2", L"21.12.2026", LongTime(9, 15, 0), L"b.wav", 0},
      {L"3", L"2.1.2026", LongTime(0, 0, 58), L"c.wav", 2},
      {L"4", L"7.3.2001", LongTime(13, 5, 8), L"a.wav", 1},
      {L"5", L"30.11.2026", LongTime(23, 59, 58), L"d.wav", 2},
  };
  EXPECT_EQ(OpenAndRead(), expected);
  if (RussianUser()) {
    // Pins LongTime itself to known texts, since the rows above are compared only with what it
    // returns.
    EXPECT_EQ(LongTime(13, 5, 8), L"13:05:08");
    EXPECT_EQ(LongTime(9, 15, 0), L"09:15:00");
  }
}

// The column widths of a list: "Статус", "Дата", "Время", "Файл".
std::vector<int> ColumnWidths(HWND list) {
  std::vector<int> widths;
  for (int i = 0; i < 4; ++i) widths.push_back(ListView_GetColumnWidth(list, i));
  return widths;
}

// What the rows' dates and times need: the widest of a column's texts in the list's font with the
// 12 pixels a list view keeps around a sub-item's text, and never narrower than laid out (60); the
// file column gives up the difference of the 340 pixels.
std::vector<int> WidthsFor(const ManagerWindow& w) {
  // Starting from 60 gives the laid-out widths when there are no rows. With a widest date of 55
  // pixels and times of 40, date becomes 67, time stays 60 and the file column gets 340 - 70 - 67
  // - 60 = 143.
  int date = 60, time = 60;
  for (const Row& r : w.Rows()) {
    auto width = [&](const std::wstring& text) {
      return static_cast<int>(SendMessageW(w.List(), LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
    };
    date = std::max(date, width(r.date) + 12);
    time = std::max(time, width(r.time) + 12);
  }
  return {70, date, time, 340 - 70 - date - time};
}

// The widths are checked in three states: an empty mailbox, three messages, and the two left after
// a delete. The empty opening has to come before the first Make.
TEST_F(ManagerList, ColumnsShowWholeDatesAndTimes) {
  Open([&](const ManagerWindow& w) {
    EXPECT_EQ(ColumnWidths(w.List()), (std::vector<int>{70, 60, 60, 150})) << "no rows: as laid out";
    Click(w.Exit());
  });
  Make(L"a.wav", 200, At(2026, 1, 1, 9, 5, 7));
  Make(L"~b.wav", 200, At(2026, 12, 20, 23, 59, 58));
  Make(L"c.wav", 200, At(2026, 11, 28, 10, 0, 0));
  Open([&](const ManagerWindow& w) {
    const std::vector<int> widths = ColumnWidths(w.List());
    // The expected widths are measured in the window's own list, so the check does not depend on
    // which font the machine has.
    EXPECT_EQ(widths, WidthsFor(w));
    EXPECT_GT(widths[1], 60) << "20.12.2026 does not fit 60 pixels";
    // Built again after a delete, the list fits the dates it holds then.
    Click(w.DeleteListened());
    ASSERT_EQ(w.Rows().size(), 2u);
    EXPECT_EQ(ColumnWidths(w.List()), WidthsFor(w));
    Click(w.Exit());
  });
}

// DOS dates begin in 1980, so 1975 has no DOS form. The row is still listed, with the zero date
// 30.12.1899 and midnight, and its icon is not affected.
TEST_F(ManagerList, ATimeTheDosFormatCannotHoldShowsAsDateTimeZero) {
  Make(L"old.wav", 200, At(1975, 6, 1, 10, 30, 0));
  const std::vector<Row> rows = OpenAndRead();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].date, L"30.12.1899");
  EXPECT_EQ(rows[0].time, LongTime(0, 0, 0));
  EXPECT_EQ(rows[0].icon, 1);
}

// The files are made out of name order and their dates run against it. Case does not count:
// "B.wav" falls between "a.wav" and "c.wav", and "Ж.wav" comes before "ж1.wav". Cyrillic names
// follow Latin ones.
TEST_F(ManagerList, RowsFollowTheSortedNamesWhateverTheirDates) {
  Make(L"c.wav", 200, At(2026, 1, 1, 10, 0, 0));
  Make(L"B.wav", 200, At(2026, 1, 2, 10, 0, 0));
  Make(L"a.wav", 200, At(2026, 1, 3, 10, 0, 0));
  Make(L"Ж.wav", 200, At(2026, 1, 4, 10, 0, 0));
  Make(L"ж1.wav", 200, At(2026, 1, 5, 10, 0, 0));
  const std::vector<Row> rows = OpenAndRead();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(Names(rows), (std::vector<std::wstring>{L"a.wav", L"B.wav", L"c.wav", L"Ж.wav", L"ж1.wav"}));
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].number, std::to_wstring(i + 1));
  // The dates must move with their names: "a.wav" was made third with the latest date of the Latin
  // three, yet is the first row.
  EXPECT_EQ(rows[0].date, L"3.1.2026");
  EXPECT_EQ(rows[2].date, L"1.1.2026");
}

TEST_F(ManagerList, ListsOnlyVisibleWavFiles) {
  Make(L"shown.wav", 200);
  Make(L"readonly.wav", 200, Noon(), FILE_ATTRIBUTE_READONLY);
  Make(L"hidden.wav", 200, Noon(), FILE_ATTRIBUTE_HIDDEN);
  Make(L"system.wav", 200, Noon(), FILE_ATTRIBUTE_SYSTEM);
  Make(L"notes.txt", 200);
  Make(L"sound.wav.bak", 200);
  // A directory whose name ends in .wav matches by name, so only its being a directory can keep it
  // off the list.
  ASSERT_TRUE(CreateDirectoryW((mailbox_ + L"\\folder.wav").c_str(), nullptr));
  EXPECT_EQ(Names(OpenAndRead()), (std::vector<std::wstring>{L"readonly.wav", L"shown.wav"}));
}

TEST_F(ManagerList, LongNamesShowWholeWithTheIconOfTheirFile) {
  const std::wstring sixty = std::wstring(56, L'я') + L".wav";
  const std::wstring longer = L"~" + std::wstring(80, L'n') + L".wav";
  Make(sixty, 20000);
  Make(longer, 50);
  const std::vector<Row> rows = OpenAndRead();
  ASSERT_EQ(rows.size(), 2u);
  // The marked name sorts first and loses only its mark, leaving 84 of its 85 characters. Its icon
  // is that of a short message although it is marked.
  EXPECT_EQ(rows[0].name, longer.substr(1));
  EXPECT_EQ(rows[0].icon, 2);
  EXPECT_EQ(rows[1].name, sixty);
  EXPECT_EQ(rows[1].icon, 1);
}

// The directories are, in turn, a missing one, a file, a name Windows does not allow, and the
// mailbox itself with a trailing separator. Only the last can be listed, and it holds one message.
TEST_F(ManagerList, AnUnusableDirectoryGivesAnEmptyListSilentlyAndTheHeaderStillNamesIt) {
  Make(L"plain.wav", 200);
  for (const std::wstring& dir :
       {mailbox_ + L"\\нет", mailbox_ + L"\\plain.wav", std::wstring(L"C:\\bad<|>name"), mailbox_ + L"\\"}) {
    SCOPED_TRACE(std::string(dir.begin(), dir.end()));
    std::wstring header;
    // Both starting values are wrong answers, so the checks below fail if the window never opens
    // and the callback does not run.
    int rows = -1;
    bool dialog = true;
    OpenOn(dir, [&](const ManagerWindow& w) {
      header = test::WindowText(w.Header());
      rows = static_cast<int>(w.Rows().size());
      // #32770 is the window class of Windows dialogs, message boxes included, so finding none on
      // this thread means no error was shown.
      dialog = host::FindThreadWindow(L"#32770") != nullptr;
      Click(w.Exit());
    });
    EXPECT_EQ(header, L"Почта (" + dir + L")");
    EXPECT_FALSE(dialog);
    EXPECT_EQ(rows, dir.back() == L'\\' ? 1 : 0) << "a trailing separator still names the mailbox";
  }
}

TEST_F(ManagerList, ListingMakesTheMailboxTheCurrentDirectory) {
  Make(L"a.wav", 200);
  std::wstring current;
  // The directory is read while the window is still open, before Exit is clicked.
  Open([&](const ManagerWindow& w) {
    wchar_t dir[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, dir);
    current = dir;
    Click(w.Exit());
  });
  // Windows paths ignore case, so the comparison does too.
  EXPECT_EQ(_wcsicmp(current.c_str(), mailbox_.c_str()), 0);
}

TEST_F(ManagerList, TheWindowHasItsLayout) {
  Make(L"a.wav", 200);
  Open([&](const ManagerWindow& w) {
    const HWND list = w.List();
    RECT r{};
    GetWindowRect(list, &r);
    EXPECT_EQ(r.right - r.left, 361);
    EXPECT_EQ(r.bottom - r.top, 137);
    EXPECT_EQ(GetFocus(), list) << "the list is the active control";
    const LONG style = GetWindowLongW(list, GWL_STYLE);
    EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_TRUE(style & LVS_SHOWSELALWAYS);
    EXPECT_FALSE(style & LVS_EDITLABELS);
    const DWORD ex = ListView_GetExtendedListViewStyle(list);
    // Masked to the three styles the test requires; other extended styles may be set without
    // failing it.
    EXPECT_EQ(ex & (LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
              DWORD(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));
    EXPECT_EQ(ListView_GetBkColor(list), COLORREF(12639424));
    // The widths as a message's date and time need them: ColumnsShowWholeDatesAndTimes.
    const wchar_t* const titles[] = {L"Статус", L"Дата", L"Время", L"Файл"};
    for (int i = 0; i < 4; ++i) {
      wchar_t title[32] = {};
      LVCOLUMNW c{};
      c.mask = LVCF_TEXT;
      c.pszText = title;
      c.cchTextMax = 32;
      ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&c)));
      EXPECT_STREQ(title, titles[i]);
    }
    // A report view draws the small icons, but both image lists are expected to hold the same four
    // icons of 16 by 16.
    for (int which : {LVSIL_SMALL, LVSIL_NORMAL}) {
      HIMAGELIST icons = ListView_GetImageList(list, which);
      int cx = 0, cy = 0;
      ImageList_GetIconSize(icons, &cx, &cy);
      EXPECT_EQ(ImageList_GetImageCount(icons), 4);
      EXPECT_EQ(cx, 16);
      EXPECT_EQ(cy, 16);
    }
    const HWND slider = w.Slider();
    EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0), 32);
    EXPECT_TRUE(GetWindowLongW(slider, GWL_STYLE) & TBS_AUTOTICKS);
    // FALSE asks for the next control in tab order, not the previous one, so the slider must
    // directly follow the list.
    EXPECT_EQ(GetNextDlgTabItem(w.Form(), list, FALSE), slider) << "tab order";
    EXPECT_EQ(test::WindowText(w.At(L"Static", 404, 12)), L"VivAdid");
    EXPECT_EQ(test::WindowText(w.At(L"Static", 408, 16)), L"VivAdid");
    EXPECT_EQ(test::WindowText(w.Header()), L"Почта (" + mailbox_ + L")");
    RECT inside{};
    GetWindowRect(w.Display(), &inside);
    // Turns screen coordinates into ones relative to the panel; the 2 makes the call treat the
    // RECT as two points, its top left and bottom right corners.
    MapWindowPoints(nullptr, w.Panel3(), reinterpret_cast<POINT*>(&inside), 2);
    EXPECT_EQ(inside.left, 1);
    EXPECT_EQ(inside.top, 1);
    EXPECT_EQ(inside.right, 152);
    EXPECT_EQ(inside.bottom, 80);
    std::vector<std::wstring> hints;
    // Keeps only the hints whose control sits directly on this panel. Their order does not matter,
    // and further hints would not fail the test.
    for (const auto& [tool, text] : test::ThreadTooltips())
      if (GetParent(tool) == w.Panel1()) hints.push_back(text);
    for (const wchar_t* hint : {L"Удалить прослушанное", L"Удалить помеченное", L"Прослушать по порядку",
                                L"Прослушать запись", L"Стоп", L"Вошь and GO", L"Mpeg-play+тест голоса"})
      EXPECT_NE(std::find(hints.begin(), hints.end(), hint), hints.end()) << "no hint";
    Click(w.Exit());
  });
}

}  // namespace
