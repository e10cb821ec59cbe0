// Selecting a message through the shipped DLL, on a scratch mailbox of real files: the click and
// the arrow keys as the window's loop takes them, the listened mark on the real file, the icons and
// row texts read back from the real list view.
#include <gtest/gtest.h>
#include <windows.h>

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

TEST_F(ManagerSelect, OtherKeysSelectNothing) {
  Make(L"a.wav", 20000);
  Make(L"b.wav", 20000);
  OpenAndRun({
      [&](const ManagerWindow& w) { w.ClickRow(0); },
      [&](const ManagerWindow& w) { w.PressKey(VK_END); },
      [&](const ManagerWindow& w) { EXPECT_EQ(w.SelectedRow(), 1); },
  });
  EXPECT_EQ(Files(), (std::vector<std::wstring>{L"b.wav", L"~a.wav"}));
}

}  // namespace
