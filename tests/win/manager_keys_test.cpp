// The manager's keys, each against what its button does, on a scratch mailbox through the shipped
// DLL: the files the delete keys leave, the check boxes of Ctrl+A, the sound Escape stops, playing
// in order from Ctrl+P; and where the focus is when the window opens and where Tab takes it.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/win/mailbox_fixture.h"
#include "tests/win/message_boxes.h"
#include "tests/win/popup_menus.h"
#include "tests/win/sound_sink.h"
#include "tests/win/trash_folder.h"
#include "tests/win/wave_file.h"

namespace {

using test::Chord;
using test::Click;
using test::ManagerWindow;
using test::Row;
using Names = std::vector<std::wstring>;

// A stopped sound still plays what Wine had queued, and the recording lags a little.
constexpr DWORD kPlayOutMs = 800;


std::vector<bool> CheckBoxes(const ManagerWindow& w) {
  std::vector<bool> boxes;
  for (const Row& r : w.Rows()) boxes.push_back(r.checked);
  return boxes;
}

class ManagerKeys : public test::MailboxTest {
 protected:
  void SetUp() override {
    test::MailboxTest::SetUp();
    ASSERT_TRUE(boxes_.Applied());
  }

  void Fresh(const Names& files) {
    TearDown();
    SetUp();
    for (const std::wstring& f : files) Make(f, 200);
  }

  // A message of `ms` milliseconds of tone.
  void Message(const std::wstring& name, unsigned ms) const {
    ASSERT_TRUE(test::WriteToneFile(mailbox_ + L"\\" + name, {11025, 16, 1, ms}));
  }

  test::MessageBoxes boxes_{plugin_.Module()};
};

// Each delete key leaves the files its button leaves: Ctrl+Delete the checked message's files gone,
// Ctrl+Shift+Delete the listened ones.
TEST_F(ManagerKeys, EachDeleteKeyLeavesTheFilesItsButtonLeaves) {
  struct Case {
    const char* what;
    std::initializer_list<WORD> held;
    HWND (ManagerWindow::*button)() const;
    Names left;
  };
  const Case cases[] = {
      {"Ctrl+Delete, delete checked", {VK_CONTROL}, &ManagerWindow::DeleteChecked, {L"a.wav", L"~b.wav"}},
      {"Ctrl+Shift+Delete, delete listened", {VK_CONTROL, VK_SHIFT}, &ManagerWindow::DeleteListened,
       {L"a.wav", L"c.wav"}},
  };
  for (const Case& c : cases) {
    for (bool byKey : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (byKey ? ", the key" : ", the button"));
      Fresh({L"a.wav", L"~b.wav", L"c.wav"});
      std::vector<Row> after;
      OpenAndRun({
          [&](const ManagerWindow& w) {
            w.Check(w.RowOf(L"c.wav"));
            if (byKey)
              Chord(c.held, VK_DELETE);
            else
              Click((w.*c.button)());
          },
          [&](const ManagerWindow& w) { after = w.Rows(); },
      });
      EXPECT_EQ(Files(), c.left);
      EXPECT_EQ(after.size(), c.left.size()) << "the list is built again";
    }
  }
}

// Delete moves the selected message's file to the Recycle Bin and lists again, with the row that
// took its place selected; the row menu's "Удалить" does the same for its row. Without a selection
// Delete does nothing.
TEST_F(ManagerKeys, DeleteAndTheRowMenusDeleteMoveTheRowsFileToTheBinAndSelectTheNextRow) {
  struct Case {
    const char* what;
    std::function<void(const ManagerWindow&)> act;
    Names left, trashed;
    std::wstring selected;  // the selected row's name, empty for none
  };
  // A click selects a row, and marks its message listened.
  const Case cases[] = {
      {"Delete on a clicked row", [](const ManagerWindow& w) { w.ClickRow(1); Chord({}, VK_DELETE); },
       {L"a.wav", L"c.wav"}, {L"~b.wav"}, L"c.wav"},
      {"Delete on the last row", [](const ManagerWindow& w) { w.ClickRow(2); Chord({}, VK_DELETE); },
       {L"a.wav", L"b.wav"}, {L"~c.wav"}, L"b.wav"},
      {"the menu's Удалить", [](const ManagerWindow& w) {
         test::MenuAnswer answer(L"Удалить");
         test::RightClickRow(w.List(), 1);
         test::PumpMessages(30);
         EXPECT_EQ(answer.Shown(), 1);
       },
       {L"a.wav", L"c.wav"}, {L"b.wav"}, L"c.wav"},
      {"Delete with no row selected", [](const ManagerWindow&) { Chord({}, VK_DELETE); },
       {L"a.wav", L"b.wav", L"c.wav"}, {}, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh({L"a.wav", L"b.wav", L"c.wav"});
    const test::TrashFolder trash;
    ASSERT_TRUE(trash.Ready()) << "XDG_DATA_HOME names no trash of the tests' own";
    std::wstring selected = L"<not read>";
    size_t rows = 0;
    OpenAndRun({
        c.act,
        [&](const ManagerWindow& w) {
          const int row = w.SelectedRow();
          rows = w.Rows().size();
          selected = row < 0 ? L"" : w.Rows().at(static_cast<size_t>(row)).name;
        },
    });
    EXPECT_EQ(Files(), c.left);
    EXPECT_EQ(trash.Files(), c.trashed);
    EXPECT_EQ(rows, c.left.size()) << "the list is built again";
    EXPECT_EQ(selected, c.selected);
  }
}

// Ctrl+A checks every row; once every row is checked, it clears them all. A plain A is the list's
// (its search by a row's number) and checks nothing.
TEST_F(ManagerKeys, CtrlACheckesEveryRowAndASecondOneClearsThem) {
  struct Case {
    const char* what;
    std::vector<int> checkedBefore;
    std::initializer_list<WORD> held;
    std::vector<bool> after;
  };
  const Case cases[] = {
      {"none checked", {}, {VK_CONTROL}, {true, true, true}},
      {"one checked", {1}, {VK_CONTROL}, {true, true, true}},
      {"all checked", {0, 1, 2}, {VK_CONTROL}, {false, false, false}},
      {"a plain A", {1}, {}, {false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh({L"a.wav", L"b.wav", L"c.wav"});
    std::vector<bool> after;
    OpenAndRun({
        [&](const ManagerWindow& w) {
          for (int row : c.checkedBefore) w.Check(row);
          Chord(c.held, 'A');
        },
        [&](const ManagerWindow& w) { after = CheckBoxes(w); },
    });
    EXPECT_EQ(after, c.after);
  }
}

// Two Ctrl+A in a row: checked, then clear, and Ctrl+Delete after the first deletes them all.
TEST_F(ManagerKeys, CtrlATwiceClearsAndCtrlDeleteAfterOneDeletesEveryMessage) {
  Fresh({L"a.wav", L"b.wav"});
  std::vector<bool> once, twice;
  OpenAndRun({
      [](const ManagerWindow&) { Chord({VK_CONTROL}, 'A'); },
      [&](const ManagerWindow& w) { once = CheckBoxes(w); },
      [](const ManagerWindow&) { Chord({VK_CONTROL}, 'A'); },
      [&](const ManagerWindow& w) { twice = CheckBoxes(w); },
      [](const ManagerWindow&) { Chord({VK_CONTROL}, 'A'); },
      [](const ManagerWindow&) { Chord({VK_CONTROL}, VK_DELETE); },
  });
  EXPECT_EQ(once, (std::vector<bool>{true, true}));
  EXPECT_EQ(twice, (std::vector<bool>{false, false}));
  EXPECT_TRUE(Files().empty());
}

// Ctrl+P is the play-in-order button: with one message it refuses as the button does; with two it
// disables Play and starts the first message a second later.
TEST_F(ManagerKeys, CtrlPPlaysInOrderAsItsButtonDoes) {
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "the key" : "the button");
    Fresh({});
    Message(L"a.wav", 400);
    const size_t boxesBefore = boxes_.Texts().size();
    OpenAndRun({
        [&](const ManagerWindow& w) {
          if (byKey)
            Chord({VK_CONTROL}, 'P');
          else
            Click(w.InOrder());
        },
    });
    ASSERT_EQ(boxes_.Texts().size(), boxesBefore + 1);
    EXPECT_EQ(boxes_.Texts().back(), L"А прослушивать по порядку тут нечего!");

    Message(L"b.wav", 400);
    bool playEnabled = true, started = false;
    OpenAndRun({
        [&](const ManagerWindow& w) {
          if (byKey)
            Chord({VK_CONTROL}, 'P');
          else
            Click(w.InOrder());
        },
        [&](const ManagerWindow& w) {
          playEnabled = IsWindowEnabled(w.Play()) != FALSE;
          started = test::WaitFor([&] { return Exists(L"~a.wav"); }, 3000);
          Click(w.Stop());
        },
    });
    EXPECT_FALSE(playEnabled);
    EXPECT_TRUE(started);
  }
}

// Escape stops a sound as Stop does, also playing in order; with nothing playing it closes the
// window as Exit does.
TEST_F(ManagerKeys, EscapeStopsWhatPlaysAndThenClosesTheWindow) {
  test::SoundSink sink;
  ASSERT_TRUE(sink.Problem().empty()) << sink.Problem();
  struct Case {
    const char* what;
    std::function<void(const ManagerWindow&)> start;
  };
  const Case cases[] = {
      {"one message", [](const ManagerWindow& w) { w.ClickRow(0); Click(w.Play()); }},
      {"playing in order", [](const ManagerWindow&) { Chord({VK_CONTROL}, 'P'); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Message(L"a.wav", 4000);
    Message(L"b.wav", 4000);
    bool heard = false, silent = false, playEnabled = false;
    const bool closed = OpenAndRunToClose({
        [&](const ManagerWindow& w) {
          sink.Mark();
          c.start(w);
        },
        [&](const ManagerWindow&) {
          EXPECT_TRUE(test::WaitFor([&] { return Exists(L"~a.wav"); }, 3000));
          const DWORD now = sink.Elapsed();
          heard = sink.Heard(now + 100, now + 400);
          Chord({}, VK_ESCAPE);
        },
        [&](const ManagerWindow& w) {
          const DWORD stopped = sink.Elapsed();
          silent = sink.Silent(stopped + kPlayOutMs, stopped + 2500);
          playEnabled = IsWindowEnabled(w.Play()) != FALSE;
          Chord({}, VK_ESCAPE);
        },
    });
    EXPECT_TRUE(heard);
    EXPECT_TRUE(silent);
    EXPECT_TRUE(playEnabled);
    EXPECT_FALSE(Exists(L"~b.wav")) << "the next message never starts";
    EXPECT_TRUE(closed) << "Escape with nothing playing closes the window";
  }
}

// A held key acts once, as one press: its repeats do nothing. Held, Delete would go on to delete
// the next message, Escape close the window after stopping the sound, Ctrl+A clear the rows it
// has just checked, Ctrl+P start playing in order again (here, with one message, refuse again).
TEST_F(ManagerKeys, AHeldKeyActsOnceAsOnePress) {
  struct Case {
    const char* what;
    std::function<void(const ManagerWindow&)> before;
    std::initializer_list<WORD> held;
    WORD key;
    std::function<void(const ManagerWindow&)> check;  // in the window, after the key
    Names left;
    size_t boxes;
  };
  const Case cases[] = {
      {"Delete", [](const ManagerWindow& w) { w.ClickRow(0); }, {}, VK_DELETE,
       [](const ManagerWindow& w) { EXPECT_EQ(w.Rows().size(), 2u); }, {L"b.wav", L"c.wav"}, 0},
      {"Escape while a message plays", [](const ManagerWindow& w) { w.ClickRow(0); Click(w.Play()); }, {},
       VK_ESCAPE, [](const ManagerWindow& w) { EXPECT_TRUE(IsWindowVisible(w.Form())) << "still open"; },
       {L"b.wav", L"c.wav", L"~a.wav"}, 0},
      {"Ctrl+A", [](const ManagerWindow&) {}, {VK_CONTROL}, 'A',
       [](const ManagerWindow& w) { EXPECT_EQ(CheckBoxes(w), (std::vector<bool>{true, true, true})); },
       {L"a.wav", L"b.wav", L"c.wav"}, 0},
      {"Ctrl+P with one message", [](const ManagerWindow&) {}, {VK_CONTROL}, 'P', [](const ManagerWindow&) {},
       {L"a.wav"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh({});
    const Names files = c.boxes ? Names{L"a.wav"} : Names{L"a.wav", L"b.wav", L"c.wav"};
    for (const std::wstring& name : files) Message(name, 3000);
    const size_t boxesBefore = boxes_.Texts().size();
    bool checked = false;
    OpenAndRun({
        c.before,
        // The keyboard repeats a held key after a pause, when what the press did is done.
        [&](const ManagerWindow&) {
          test::KeysDown(c.held);
          test::KeysDown({c.key});
        },
        [&](const ManagerWindow&) {
          test::PumpMessages(300);
          test::KeysDown({c.key});
        },
        [&](const ManagerWindow&) {
          test::KeysUp({c.key});
          test::KeysUp(c.held);
        },
        [&](const ManagerWindow& w) {
          c.check(w);
          checked = true;
          Click(w.Stop());
        },
    });
    EXPECT_TRUE(checked) << "the window stayed open";
    EXPECT_EQ(Files(), c.left);
    EXPECT_EQ(boxes_.Texts().size() - boxesBefore, c.boxes);
  }
}

// The list has the focus when the window opens, its first row focused and none selected; Tab goes
// to the volume slider and back; typing a row's number still finds that row.
TEST_F(ManagerKeys, TheListHasTheFocusOnItsFirstRowAndTabGoesToTheSliderAndBack) {
  Fresh({L"a.wav", L"b.wav", L"c.wav"});
  std::vector<std::string> focus;
  auto where = [&](const ManagerWindow& w) {
    const HWND f = GetFocus();
    focus.push_back(f == w.List() ? "list" : f == w.Slider() ? "slider" : "elsewhere");
  };
  int focusedRow = -2, selectedRow = -2, typedRow = -2;
  OpenAndRun({
      [&](const ManagerWindow& w) {
        where(w);
        focusedRow = ListView_GetNextItem(w.List(), -1, LVNI_FOCUSED);
        selectedRow = w.SelectedRow();
        w.PressKey(VK_TAB);
      },
      [&](const ManagerWindow& w) {
        where(w);
        w.PressKey(VK_TAB);
      },
      [&](const ManagerWindow& w) {
        where(w);
        w.PressKey('3');
      },
      [&](const ManagerWindow& w) { typedRow = w.SelectedRow(); },
  });
  EXPECT_EQ(focus, (std::vector<std::string>{"list", "slider", "list"}));
  EXPECT_EQ(focusedRow, 0);
  EXPECT_EQ(selectedRow, -1);
  EXPECT_EQ(typedRow, 2);
}

}  // namespace
