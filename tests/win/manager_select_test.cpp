// Selecting a message through the shipped DLL, on a scratch mailbox of real files: the click and
// the arrow keys as the window's loop takes them, the listened mark on the real file, the icons and
// row texts read back from the real list view.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/win/mailbox_fixture.h"

namespace {

using test::ManagerWindow;
using test::Row;

using ManagerSelect = test::MailboxTest;

const std::wstring kLongName = std::wstring(56, L'я') + L".wav";  // 60 characters

TEST_F(ManagerSelect, ClickingARowMarksItsMessageListenedWithoutTouchingTheRowTexts) {
  const struct {
    const char* name;
    std::vector<std::pair<std::wstring, DWORD>> files;  // name, size
    int row;
    std::vector<std::wstring> filesAfter;
    int iconAfter;
  } cases[] = {
      {"new", {{L"a.wav", 20000}}, 0, {L"~a.wav"}, 0},
      {"listened", {{L"~b.wav", 20000}}, 0, {L"~b.wav"}, 0},
      {"empty keeps its icon", {{L"d.wav", 0}}, 0, {L"~d.wav"}, 2},
      {"short keeps its icon", {{L"c.wav", 60}}, 0, {L"~c.wav"}, 2},
      // Sorted, ~x.wav (shown as x.wav) comes first; the rename of x.wav must not replace it.
      {"beside its listened twin", {{L"x.wav", 20000}, {L"~x.wav", 30000}}, 1, {L"x.wav", L"~x.wav"}, 0},
      {"a long name whole", {{kLongName, 20000}}, 0, {L"~" + kLongName}, 0},
      {"only the clicked row", {{L"a.wav", 20000}, {L"b.wav", 20000}}, 1, {L"a.wav", L"~b.wav"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (const auto& [name, size] : c.files) Make(name, size);
    std::vector<Row> before, after;
    OpenAndRun({
        [&](const ManagerWindow& w) {
          before = w.Rows();
          w.ClickRow(c.row);
        },
        [&](const ManagerWindow& w) {
          EXPECT_EQ(w.SelectedRow(), c.row);
          after = w.Rows();
        },
    });
    EXPECT_EQ(Files(), c.filesAfter);
    ASSERT_EQ(after.size(), before.size());
    std::vector<Row> expected = before;
    expected[size_t(c.row)].icon = c.iconAfter;
    EXPECT_EQ(after, expected);
    TearDown();
  }
}

TEST_F(ManagerSelect, ArrowKeysSelectTheRowReachedWhenTheyAreReleased) {
  for (const wchar_t* name : {L"a.wav", L"b.wav", L"c.wav", L"d.wav"}) Make(name, 20000);
  std::vector<std::vector<std::wstring>> files;
  std::vector<int> selected;
  const auto note = [&](const ManagerWindow& w) {
    files.push_back(Files());
    selected.push_back(w.SelectedRow());
  };
  OpenAndRun({
      [&](const ManagerWindow& w) { w.ClickRow(0); },
      note,
      [&](const ManagerWindow& w) { w.PressKey(VK_DOWN); },
      note,
      // Held down: the list moves twice, the release selects once.
      [&](const ManagerWindow& w) {
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_DOWN, 1);
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_DOWN, 0x40000001);
        PostMessageW(GetFocus(), WM_KEYUP, VK_DOWN, 0xC0000001);
        (void)w;
      },
      note,
      [&](const ManagerWindow& w) { w.PressKey(VK_UP); },
      note,
  });
  EXPECT_EQ(selected, (std::vector<int>{0, 1, 3, 2}));
  EXPECT_EQ(files, (std::vector<std::vector<std::wstring>>{
                       {L"b.wav", L"c.wav", L"d.wav", L"~a.wav"},
                       {L"c.wav", L"d.wav", L"~a.wav", L"~b.wav"},
                       {L"c.wav", L"~a.wav", L"~b.wav", L"~d.wav"},
                       {L"~a.wav", L"~b.wav", L"~c.wav", L"~d.wav"},
                   }));
}

// Home, End, PgUp and PgDn select the row the list has moved to when they are released, held
// or not (a held key only the row it stops on); a typed row number moves the selection only, and
// other keys select nothing.
TEST_F(ManagerSelect, KeysThatMoveTheSelectionSelectTheRowReachedWhenReleased) {
  std::vector<std::wstring> names;
  for (int i = 1; i <= 30; ++i) names.push_back(L"m" + std::to_wstring(100 + i) + L".wav");
  struct Case {
    const char* what;
    int from;  // the row clicked first
    WORD key;
    int downs;
    bool selects;  // whether the row reached is marked
  };
  const Case cases[] = {
      {"End", 0, VK_END, 1, true},
      {"End held", 0, VK_END, 3, true},
      {"Home", 29, VK_HOME, 1, true},
      {"PgDn held", 0, VK_NEXT, 2, true},
      {"PgUp", 29, VK_PRIOR, 1, true},
      {"a typed number", 0, 0, 0, false},
      {"Right", 0, VK_RIGHT, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (const std::wstring& n : names) Make(n, 20000);
    int reached = -1;
    std::vector<std::wstring> files;
    OpenAndRun({
        [&](const ManagerWindow& w) {
          ListView_EnsureVisible(w.List(), c.from, FALSE);
          w.ClickRow(c.from);
        },
        [&](const ManagerWindow& w) {
          if (c.key) {
            w.PressKey(c.key, c.downs);
          } else {
            w.PressKey('1');  // finds row 1 on its way to row 12
            w.PressKey('2');
          }
        },
        [&](const ManagerWindow& w) {
          reached = w.SelectedRow();
          files = Files();
        },
    });
    if (c.key == 0) {
      EXPECT_EQ(reached, 11);
    } else if (c.selects) {
      EXPECT_NE(reached, c.from) << "the list moved";
    }
    std::vector<std::wstring> expected;
    for (int i = 0; i < 30; ++i) {
      const bool marked = i == c.from || (c.selects && i == reached);
      expected.push_back(marked ? L"~" + names[size_t(i)] : names[size_t(i)]);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
    TearDown();
  }
}

}  // namespace
