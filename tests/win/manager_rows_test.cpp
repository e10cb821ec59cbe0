// The message list's rows, check boxes and icons as the user changes them and as anyone reads them
// back through the list-view messages, its one selected row, and the order of names too long for a
// short sort key, on a scratch mailbox of real files.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/win/mailbox_fixture.h"
#include "tests/win/manager_view_fixture.h"

namespace {

using test::Click;
using test::ManagerWindow;
using test::Row;

LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }

// A point on the row's check box, found by the list's own hit test.
POINT OnCheckBox(HWND list, int row) {
  RECT r{};
  ListView_GetItemRect(list, row, &r, LVIR_BOUNDS);
  for (int x = r.left; x < r.left + 48; ++x) {
    LVHITTESTINFO hit{};
    hit.pt = {x, (r.top + r.bottom) / 2};
    if (ListView_HitTest(list, &hit) == row && hit.flags == LVHT_ONITEMSTATEICON) return hit.pt;
  }
  ADD_FAILURE() << "no check box on row " << row;
  return {};
}

// A point on the row's file name.
POINT OnName(HWND list, int row) {
  RECT r{};
  ListView_GetSubItemRect(list, row, 3, LVIR_LABEL, &r);
  return {r.left + 4, (r.top + r.bottom) / 2};
}

void Press(HWND list, POINT p) {
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, At(p));
  SendMessageW(list, WM_LBUTTONUP, 0, At(p));
}

void PressTwice(HWND list, POINT p) {
  Press(list, p);
  SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, At(p));
  SendMessageW(list, WM_LBUTTONUP, 0, At(p));
}

void Key(HWND list, WPARAM key) {
  SendMessageW(list, WM_KEYDOWN, key, 1);
  SendMessageW(list, WM_KEYUP, key, 0xC0000001);
}

// The check box of each row as the list-view messages read it: the check state and the state
// image of LVM_GETITEMW, which must agree.
std::vector<bool> CheckBoxes(HWND list) {
  std::vector<bool> boxes;
  const int count = ListView_GetItemCount(list);
  for (int row = 0; row < count; ++row) {
    LVITEMW item{};
    item.mask = LVIF_STATE;
    item.iItem = row;
    item.stateMask = LVIS_STATEIMAGEMASK;
    EXPECT_TRUE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    const bool checked = ListView_GetCheckState(list, row) != FALSE;
    EXPECT_EQ(item.state & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(checked ? 2u : 1u)) << row;
    boxes.push_back(checked);
  }
  return boxes;
}

using ManagerRows = test::MailboxTest;

TEST_F(ManagerRows, TheUsersGesturesSetTheCheckBoxesThatDeletingReads) {
  struct Case {
    const char* gesture;
    std::function<void(HWND)> act;
    std::vector<bool> checked;
    std::vector<std::wstring> left;  // after Delete checked
  };
  const Case cases[] = {
      {"click on a box", [](HWND l) { Press(l, OnCheckBox(l, 1)); }, {false, true, false},
       {L"a.wav", L"c.wav"}},
      {"two clicks on a box", [](HWND l) { Press(l, OnCheckBox(l, 1)); Press(l, OnCheckBox(l, 1)); },
       {false, false, false}, {L"a.wav", L"b.wav", L"c.wav"}},
      {"double click on a box", [](HWND l) { PressTwice(l, OnCheckBox(l, 0)); }, {true, false, false},
       {L"b.wav", L"c.wav"}},
      {"space on the focused row",
       [](HWND l) {
         ListView_SetItemState(l, 2, LVIS_FOCUSED, LVIS_FOCUSED);
         Key(l, VK_SPACE);
       },
       {false, false, true}, {L"a.wav", L"b.wav"}},
      {"space twice",
       [](HWND l) {
         ListView_SetItemState(l, 0, LVIS_FOCUSED, LVIS_FOCUSED);
         Key(l, VK_SPACE);
         Key(l, VK_SPACE);
       },
       {false, false, false}, {L"a.wav", L"b.wav", L"c.wav"}},
      {"every row checked by message", [](HWND l) { ListView_SetCheckState(l, -1, TRUE); },
       {true, true, true}, {}},
      {"one row checked, then unchecked, by message",
       [](HWND l) {
         ListView_SetCheckState(l, 0, TRUE);
         ListView_SetCheckState(l, 2, TRUE);
         ListView_SetCheckState(l, 0, FALSE);
       },
       {false, false, true}, {L"a.wav", L"b.wav"}},
      {"a click on a name selects and checks nothing", [](HWND l) { Press(l, OnName(l, 1)); },
       {false, false, false}, {L"a.wav", L"c.wav", L"~b.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gesture);
    TearDown();
    SetUp();
    for (const wchar_t* f : {L"a.wav", L"b.wav", L"c.wav"}) Make(f, 200);
    std::vector<bool> checked;
    Open([&](const ManagerWindow& w) {
      c.act(w.List());
      checked = CheckBoxes(w.List());
      Click(w.DeleteChecked());
      Click(w.Exit());
    });
    EXPECT_EQ(checked, c.checked);
    EXPECT_EQ(Files(), c.left);
  }
}

TEST_F(ManagerRows, ASelectedRowShowsTheListenedIconAndARebuiltListShowsOnlyItsRows) {
  for (const wchar_t* f : {L"a.wav", L"b.wav", L"c.wav"}) Make(f, 200);
  Make(L"d.wav", 50);
  std::vector<Row> selected, rebuilt;
  LVITEMW beyond{};
  Open([&](const ManagerWindow& w) {
    Press(w.List(), OnName(w.List(), 1));
    Press(w.List(), OnName(w.List(), 3));
    selected = w.Rows();
    Click(w.DeleteListened());
    rebuilt = w.Rows();
    beyond.mask = LVIF_IMAGE;
    beyond.iItem = static_cast<int>(rebuilt.size());
    beyond.iImage = 7;
    EXPECT_FALSE(SendMessageW(w.List(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&beyond)));
    Click(w.Exit());
  });
  const std::vector<Row> expectedSelected = {
      {L"1", L"21.12.2026", selected.at(0).time, L"a.wav", 1},
      {L"2", L"21.12.2026", selected.at(0).time, L"b.wav", 0},
      {L"3", L"21.12.2026", selected.at(0).time, L"c.wav", 1},
      {L"4", L"21.12.2026", selected.at(0).time, L"d.wav", 2},
  };
  EXPECT_EQ(selected, expectedSelected);
  // ~b.wav went, and so did ~d.wav (an empty message is renamed but keeps its icon).
  const std::vector<Row> expectedRebuilt = {
      {L"1", L"21.12.2026", selected.at(0).time, L"a.wav", 1},
      {L"2", L"21.12.2026", selected.at(0).time, L"c.wav", 1},
  };
  EXPECT_EQ(rebuilt, expectedRebuilt);
  EXPECT_EQ(Files(), (std::vector<std::wstring>{L"a.wav", L"c.wav"}));
}

}  // namespace

namespace {

TEST_F(ManagerRows, TypingARowsNumberSelectsIt) {
  struct Case {
    wchar_t typed;
    int selected;
  };
  for (const Case& c : {Case{L'3', 2}, Case{L'2', 1}, Case{L'9', -1}}) {
    SCOPED_TRACE(static_cast<char>(c.typed));
    TearDown();
    SetUp();
    for (const wchar_t* f : {L"a.wav", L"b.wav", L"c.wav"}) Make(f, 200);
    int selected = -2;
    Open([&](const ManagerWindow& w) {
      SendMessageW(w.List(), WM_CHAR, c.typed, 1);
      selected = ListView_GetNextItem(w.List(), -1, LVNI_SELECTED);
      Click(w.Exit());
    });
    EXPECT_EQ(selected, c.selected);
  }
}

// The search begins after the focused row and goes on from the first one after the last: with
// twelve rows, '1' begins the captions 1, 10, 11 and 12, and '2' only the caption 2.
TEST_F(ManagerRows, TypingFindsTheNextRowAfterTheFocusedOneAndGoesRoundAfterTheLast) {
  struct Case {
    int focused;
    wchar_t typed;
    int selected;
  };
  for (const Case& c : {Case{8, L'1', 9}, Case{11, L'1', 0}, Case{9, L'1', 10}, Case{5, L'2', 1}}) {
    SCOPED_TRACE(testing::Message() << "focus on row " << c.focused << ", " << static_cast<char>(c.typed));
    TearDown();
    SetUp();
    for (int i = 0; i < 12; ++i) Make(L"m" + std::to_wstring(10 + i) + L".wav", 200);
    int selected = -2;
    OpenAndRun({
        [&](const ManagerWindow& w) {
          ListView_SetItemState(w.List(), c.focused, LVIS_FOCUSED, LVIS_FOCUSED);
          w.PressKey(static_cast<WORD>(c.typed));
        },
        [&](const ManagerWindow& w) { selected = w.SelectedRow(); },
    });
    EXPECT_EQ(selected, c.selected);
  }
}

}  // namespace

namespace {

// Ctrl with a click, or Shift with an arrow, leave one row selected, the one the user reached, and
// selecting acts on it: it is marked listened, and read (the display draws it).
TEST_F(ManagerRows, OneRowIsSelectedAndSelectingTakesTheRowTheUserReached) {
  constexpr int32_t kFrames = 3000;
  const test::PcmFormat formats[] = {{"8-bit mono", 8, 1}, {"16-bit mono", 16, 1}, {"16-bit stereo", 16, 2}};
  struct Case {
    const char* gesture;
    Step act;
    int selected;
    std::vector<std::wstring> files;
  };
  const Case cases[] = {
      {"Ctrl and a click on another row", [](const ManagerWindow& w) { w.ClickRow(2, MK_CONTROL); }, 2,
       {L"b.wav", L"~a.wav", L"~c.wav"}},
      {"Shift and Down", [](const ManagerWindow&) { test::Chord({VK_SHIFT}, VK_DOWN); }, 1, {L"c.wav", L"~a.wav", L"~b.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gesture);
    TearDown();
    SetUp();
    for (int i = 0; i < 3; ++i) Write(std::wstring(1, L"abc"[i]) + L".wav", test::SignalFile(formats[i], kFrames));
    OpenAndRun({
        [](const ManagerWindow& w) { w.ClickRow(0); },
        c.act,
        [&](const ManagerWindow& w) {
          EXPECT_EQ(ListView_GetSelectedCount(w.List()), 1u);
          EXPECT_EQ(w.SelectedRow(), c.selected);
          const test::PcmFormat& f = formats[c.selected];
          RECT client{};
          GetClientRect(w.Display(), &client);
          const zoomdisp::RasterCanvas expected =
              test::ExpectedWaveform(f, test::SignalData(f, kFrames), kFrames, client.right, client.bottom);
          // The selection (0, 0) lies in the first columns.
          const test::Difference d = test::Compare(w.Display(), expected, test::ShownPixels(w.Display()), 0, 1);
          EXPECT_EQ(d.count, 0) << "the display draws " << f.name << ": " << d.first;
        },
    });
    EXPECT_EQ(Files(), c.files);
  }
}

size_t SortKeyBytes(const std::wstring& name) {
  return static_cast<size_t>(
      LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, name.c_str(), -1, nullptr, 0));
}

TEST_F(ManagerRows, NamesWithLongSortKeysTakeTheirPlaceIgnoringCase) {
  const std::wstring stem(150, L'n');
  const std::vector<std::wstring> files = {stem + L"b.wav", L"Ж.wav", stem + L"D.wav", stem + L"A.wav",
                                           stem + L"c.wav", L"a.wav"};
  // Longer than the key that the listing maps in one go (256 bytes).
  ASSERT_GT(SortKeyBytes(files[0]), 256u);
  for (const std::wstring& f : files) Make(f, 200);
  std::vector<std::wstring> names;
  Open([&](const ManagerWindow& w) {
    for (const Row& r : w.Rows()) names.push_back(r.name);
    Click(w.Exit());
  });
  EXPECT_EQ(names, (std::vector<std::wstring>{L"a.wav", stem + L"A.wav", stem + L"b.wav", stem + L"c.wav",
                                              stem + L"D.wav", L"Ж.wav"}));
}

}  // namespace
