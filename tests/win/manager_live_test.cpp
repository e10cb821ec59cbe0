// The message list following the mailbox while the window is open, through the shipped DLL: a
// second writer (the test) creates, deletes, renames and grows files, holds one open as a
// recording and removes the folder, and the rows are read back from the real list view.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "host/recorder.h"
#include "tests/win/mailbox_fixture.h"
#include "tests/win/message_boxes.h"
#include "tests/win/registry_fixture.h"
#include "tests/win/sound_sink.h"
#include "tests/win/test_thread.h"
#include "tests/win/trash_folder.h"
#include "tests/win/wave_file.h"
#include "tests/win/unix_process.h"

namespace {

using test::Click;
using test::ManagerWindow;
using test::Row;

std::vector<std::wstring> Names(const std::vector<Row>& rows) {
  std::vector<std::wstring> names;
  for (const Row& r : rows) names.push_back(r.name);
  return names;
}

std::vector<std::wstring> Numbers(const std::vector<Row>& rows) {
  std::vector<std::wstring> numbers;
  for (const Row& r : rows) numbers.push_back(r.number);
  return numbers;
}

// Pumps the window's loop until `done` holds; the milliseconds it took, or -1 after `limitMs`.
long WaitFor(const std::function<bool()>& done, DWORD limitMs = 3000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > limitMs) return -1;
    test::PumpMessages(5);
  }
  return static_cast<long>(GetTickCount() - start);
}

class ManagerLive : public test::MailboxTest {
 public:
  using test::MailboxTest::Make;
  using test::MailboxTest::mailbox_;
  std::wstring Path(const std::wstring& name) const { return mailbox_ + L"\\" + name; }
  // The directory's files as the list shows them (without the listened mark), sorted.
  std::vector<std::wstring> ShownFiles() const {
    std::vector<std::wstring> shown;
    for (const std::wstring& f : Files()) shown.push_back(f[0] == L'~' ? f.substr(1) : f);
    std::sort(shown.begin(), shown.end());
    return shown;
  }
};

// The host recording a caller as its answering machine does: a piece of the message appended every
// 20 to 30 ms, on a thread of its own, until the recorder goes; how many so far.
class BusyRecorder {
 public:
  explicit BusyRecorder(const std::wstring& path)
      : thread_([this, path](test::TestThread& self) {
          host::Recorder recorder(path);
          for (DWORD i = 0; !self.Stopping(); ++i) {
            recorder.Append(25);
            InterlockedIncrement(&appends_);
            Sleep(20 + i % 11);
          }
        }) {
    while (Appends() == 0) Sleep(1);
  }
  LONG Appends() { return InterlockedCompareExchange(&appends_, 0, 0); }

 private:
  LONG appends_ = 0;
  test::TestThread thread_;
};

TEST_F(ManagerLive, AFileThatComesGoesIsRenamedOrGrowsReachesItsRowWithinASecond) {
  const struct {
    const char* name;
    std::function<void(ManagerLive&)> change;
    std::vector<std::wstring> names;
    std::vector<int> icons;
  } cases[] = {
      {"created", [](ManagerLive& t) { t.Make(L"b.wav", 20000); }, {L"a.wav", L"b.wav", L"c.wav"}, {1, 1, 2}},
      {"deleted", [](ManagerLive& t) { DeleteFileW(t.Path(L"a.wav").c_str()); }, {L"c.wav"}, {2}},
      {"renamed by another program",
       [](ManagerLive& t) { MoveFileW(t.Path(L"a.wav").c_str(), t.Path(L"d.wav").c_str()); },
       {L"c.wav", L"d.wav"}, {2, 1}},
      {"grown past 100 bytes", [](ManagerLive& t) { t.Make(L"c.wav", 500); }, {L"a.wav", L"c.wav"}, {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Make(L"a.wav", 20000);
    Make(L"c.wav", 50);
    long took = -2;
    std::vector<Row> rows;
    Open([&](const ManagerWindow& w) {
      test::PumpMessages(100);
      c.change(*this);
      took = WaitFor([&] {
        rows = w.Rows();
        std::vector<int> icons;
        for (const Row& r : rows) icons.push_back(r.icon);
        return Names(rows) == c.names && icons == c.icons;
      });
      Click(w.Exit());
    });
    std::printf("[ %s: %ld ms from the change to the row ]\n", c.name, took);
    EXPECT_GE(took, 0) << "the rows never showed the change";
    EXPECT_LE(took, 1000);
    std::vector<std::wstring> numbers;
    for (size_t i = 0; i < c.names.size(); ++i) numbers.push_back(std::to_wstring(i + 1));
    EXPECT_EQ(Numbers(rows), numbers);
    TearDown();
  }
}

// The notices of a recording come while the window is being made; the rows are still exactly the
// files, and a click acts on the file its row shows. Twice in one process, with the host's current
// directory the mailbox (as the first opening leaves it), where a notice's file can be looked up
// before the listing.
TEST_F(ManagerLive, RowsAreExactlyTheFilesWhileARecorderWritesAsTheWindowOpens) {
  Make(L"a.wav", 20000);
  Make(L"b.wav", 20000);
  Make(L"c.wav", 20000);
  BusyRecorder recorder(Path(L"d.wav"));
  ASSERT_TRUE(SetCurrentDirectoryW(mailbox_.c_str()));
  const struct {
    const wchar_t* clicked;
    std::vector<std::wstring> files;  // after the click
  } openings[] = {
      {L"a.wav", {L"c.wav", L"b.wav", L"d.wav", L"~a.wav"}},
      {L"b.wav", {L"c.wav", L"d.wav", L"~a.wav", L"~b.wav"}},
  };
  for (const auto& o : openings) {
    SCOPED_TRACE(o.clicked);
    std::vector<Row> rows;
    Open([&](const ManagerWindow& w) {
      rows = w.Rows();
      const LONG appends = recorder.Appends();
      test::PumpMessages(300);  // notices go on coming
      EXPECT_GT(recorder.Appends(), appends);
      EXPECT_EQ(Names(w.Rows()), Names(rows)) << "the notices of a file being written list it once";
      w.ClickRow(w.RowOf(o.clicked));
      test::PumpMessages(100);
      Click(w.Exit());
    });
    std::vector<std::wstring> shown = Names(rows);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"a.wav", L"b.wav", L"c.wav", L"d.wav"}));
    std::vector<std::wstring> files = o.files;
    std::sort(files.begin(), files.end());
    EXPECT_EQ(Files(), files) << "the click renamed the file of the row it was on";
  }
}

// Files that come while the window is being made, one every few milliseconds: each is listed once,
// whether the first listing read it or a notice told of it after.
TEST_F(ManagerLive, FilesThatComeWhileTheWindowIsMadeAreEachListedOnce) {
  Make(L"a.wav", 20000);
  ASSERT_TRUE(SetCurrentDirectoryW(mailbox_.c_str()));
  const std::wstring mailbox = mailbox_;
  test::TestThread calls([mailbox](test::TestThread& self) {
    const std::vector<char> bytes(500, 'x');
    for (int i = 0; !self.Stopping() && i < 500; ++i) {
      const std::wstring path = mailbox + L"\\e" + std::to_wstring(1000 + i) + L".wav";
      const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      DWORD written = 0;
      WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
      CloseHandle(file);
      Sleep(2);
    }
  });
  std::vector<std::wstring> shown;
  Open([&](const ManagerWindow& w) {
    test::PumpMessages(50);
    calls.Stop();
    test::PumpMessages(500);
    shown = Names(w.Rows());
    Click(w.Exit());
  });
  std::sort(shown.begin(), shown.end());
  EXPECT_GT(shown.size(), 2u);
  EXPECT_EQ(shown, ShownFiles());
}

TEST_F(ManagerLive, AnUpdateKeepsTheSelectedFileTheChecksAndTheTopRow) {
  for (int i = 0; i < 30; ++i) Make(L"m" + std::to_wstring(100 + i) + L".wav", 20000);
  Open([&](const ManagerWindow& w) {
    const HWND list = w.List();
    ListView_EnsureVisible(list, 29, FALSE);
    ListView_EnsureVisible(list, 20, FALSE);
    const int top = ListView_GetTopIndex(list);
    ASSERT_GT(top, 0);
    w.ClickRow(22);  // m122.wav, now ~m122.wav
    w.Check(25);
    w.Check(top);
    const std::vector<Row> before = w.Rows();
    const std::wstring afterTop = L"m" + std::to_wstring(100 + top) + L"x.wav";
    Make(L"a.wav", 20000);                 // a row before all of them
    DeleteFileW(Path(L"m129.wav").c_str());  // one after them
    Make(afterTop, 20000);                 // one just after the top row
    // All three followed: the notices may come one at a time, and 31 rows with a.wav first is also
    // the list before the delete's.
    ASSERT_GE(WaitFor([&] {
                const std::vector<Row> rows = w.Rows();
                return rows.size() == 31 && rows[0].name == L"a.wav" &&
                       std::any_of(rows.begin(), rows.end(), [&](const Row& r) { return r.name == afterTop; });
              }),
              0);
    const std::vector<Row> after = w.Rows();
    const auto rowOf = [&](const std::wstring& name) {
      for (size_t i = 0; i < after.size(); ++i)
        if (after[i].name == name) return int(i);
      return -1;
    };
    // a.wav comes before every row, the new file just after the top row.
    EXPECT_EQ(w.SelectedRow(), rowOf(L"m122.wav"));
    EXPECT_EQ(rowOf(L"m122.wav"), 22 + 1 + (top < 22 ? 1 : 0));
    EXPECT_EQ(after[size_t(rowOf(L"m122.wav"))].icon, 0);
    EXPECT_TRUE(after[size_t(rowOf(before[25].name))].checked);
    EXPECT_TRUE(after[size_t(rowOf(before[size_t(top)].name))].checked);
    EXPECT_EQ(ListView_GetTopIndex(list), top + 1) << "the first visible row stays";
    int checked = 0;
    for (const Row& r : after) checked += r.checked;
    EXPECT_EQ(checked, 2);
    EXPECT_EQ(after[30].number, L"31");
    Click(w.Exit());
  });
}

TEST_F(ManagerLive, TheWindowsOwnRenamesAndDeletesListNothingTwice) {
  Make(L"a.wav", 20000);
  Make(L"b.wav", 20000);
  Make(L"~c.wav", 20000);
  Open([&](const ManagerWindow& w) {
    w.ClickRow(1);  // a.wav becomes ~a.wav
    test::PumpMessages(600);
    std::vector<Row> rows = w.Rows();
    // The listened mark sorts first.
    EXPECT_EQ(Names(rows), (std::vector<std::wstring>{L"c.wav", L"a.wav", L"b.wav"}));
    EXPECT_EQ(Numbers(rows), (std::vector<std::wstring>{L"1", L"2", L"3"}));
    Click(w.DeleteListened());
    test::PumpMessages(600);
    rows = w.Rows();
    EXPECT_EQ(Files(), (std::vector<std::wstring>{L"b.wav"}));
    EXPECT_EQ(Names(rows), (std::vector<std::wstring>{L"b.wav"}));
    EXPECT_EQ(Numbers(rows), (std::vector<std::wstring>{L"1"}));
    Click(w.Exit());
  });
}

TEST_F(ManagerLive, AMessageThatPlaysGoesOnWithoutABreakWhileTheListChanges) {
  test::SoundSink sink;
  ASSERT_TRUE(sink.Problem().empty()) << sink.Problem();
  test::Tone tone;
  tone.Milliseconds = 3000;
  ASSERT_TRUE(test::WriteToneFile(Path(L"c.wav"), tone));
  Make(L"d.wav", 20000);
  Open([&](const ManagerWindow& w) {
    w.ClickRow(0);
    sink.Mark();
    Click(w.At(L"Button", 184, 168));  // Play
    test::PumpMessages(700);
    Make(L"a.wav", 20000);  // a row before the playing one
    DeleteFileW(Path(L"d.wav").c_str());
    ASSERT_GE(WaitFor([&] { return Names(w.Rows()) == std::vector<std::wstring>{L"a.wav", L"c.wav"}; }), 0);
    EXPECT_EQ(w.SelectedRow(), 1) << "the playing message stays selected";
    // The sound goes on through the update: every tenth of a second of it is heard.
    for (DWORD at = 400; at < 2500; at += 100) EXPECT_TRUE(sink.Heard(at, at + 100)) << at << " ms";
    Click(w.At(L"Button", 208, 168));  // Stop
    Click(w.Exit());
  });
}

// Another program renames the message that is selected, checked and playing, to a name that sorts
// elsewhere: its row moves there and stays selected and checked, the sound goes on, and the delete
// of the checked rows deletes it under its new name.
TEST_F(ManagerLive, AMessageRenamedByAnotherProgramKeepsItsRowsSelectionCheckAndSound) {
  test::SoundSink sink;
  ASSERT_TRUE(sink.Problem().empty()) << sink.Problem();
  test::Tone tone;
  tone.Milliseconds = 3000;
  Make(L"a.wav", 20000);
  ASSERT_TRUE(test::WriteToneFile(Path(L"c.wav"), tone));
  Make(L"e.wav", 20000);
  Open([&](const ManagerWindow& w) {
    EXPECT_EQ(Names(w.Rows()), (std::vector<std::wstring>{L"a.wav", L"c.wav", L"e.wav"}));
    w.ClickRow(1);  // ~c.wav now, in its place
    w.Check(1);
    sink.Mark();
    Click(w.Play());
    test::PumpMessages(700);
    EXPECT_TRUE(MoveFileW(Path(L"~c.wav").c_str(), Path(L"~z.wav").c_str())) << "while it plays";
    EXPECT_GE(WaitFor([&] { return Names(w.Rows()) == std::vector<std::wstring>{L"z.wav", L"a.wav", L"e.wav"}; }), 0)
        << "the listened mark sorts first";
    const std::vector<Row> rows = w.Rows();
    EXPECT_EQ(w.SelectedRow(), 0);
    std::vector<int> icons;
    std::vector<bool> checks;
    for (const Row& r : rows) {
      icons.push_back(r.icon);
      checks.push_back(r.checked);
    }
    EXPECT_EQ(icons, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(checks, (std::vector<bool>{true, false, false}));
    for (DWORD at = 400; at < 2500; at += 100) EXPECT_TRUE(sink.Heard(at, at + 100)) << at << " ms";
    Click(w.DeleteChecked());
    EXPECT_EQ(Names(w.Rows()), (std::vector<std::wstring>{L"a.wav", L"e.wav"}));
    Click(w.Exit());
  });
  EXPECT_EQ(Files(), (std::vector<std::wstring>{L"a.wav", L"e.wav"}));
}

// Runs a command of the system's shell (through Wine) on a folder, named $1 there; false when it
// could not be started.
bool ShellOn(const std::wstring& folder, const std::wstring& script) {
  const std::string unixPath = test::UnixPathOf(folder);
  if (unixPath.empty()) return false;
  wchar_t wide[MAX_PATH * 2] = {};
  MultiByteToWideChar(CP_UTF8, 0, unixPath.c_str(), -1, wide, MAX_PATH * 2);
  std::wstring command = L"start.exe /unix /bin/sh -c \"" + script + L"\" sh \"" + wide + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  test::LetGoOf(process);
  return true;
}

// The mailbox folder removed with its files (which tells the files' notices) or moved away (which
// tells nothing), then back: the list empties, the label keeps the path, the files come back with
// the folder, and new ones follow. The window keeps the folder its current directory, which no
// Windows program can remove or move then; a program of the system (through Wine) can, as another
// user or a file manager would.
TEST_F(ManagerLive, TheFolderGoneEmptiesTheListAndItsFilesComeBackWithIt) {
  const struct {
    const char* name;
    const wchar_t* away;  // a shell script on the folder, $1
    std::function<void(ManagerLive&)> back;
    std::vector<std::wstring> rows;  // when back
  } cases[] = {
      {"removed", L"rm -rf $1",
       [](ManagerLive& t) {
         CreateDirectoryW(t.mailbox_.c_str(), nullptr);
         t.Make(L"a.wav", 20000);
         t.Make(L"c.wav", 20000);
       },
       {L"a.wav", L"c.wav"}},
      {"moved away", L"mv $1 $1.away",
       [](ManagerLive& t) { ShellOn(t.mailbox_, L"mv $1.away $1"); },
       {L"a.wav", L"b.wav"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Make(L"a.wav", 20000);
    Make(L"b.wav", 20000);
    long emptied = -2, back = -2;
    Open([&](const ManagerWindow& w) {
      const std::wstring label = test::WindowText(w.Header());
      EXPECT_TRUE(ShellOn(mailbox_, c.away));
      EXPECT_GE(WaitFor([&] { return GetFileAttributesW(mailbox_.c_str()) == INVALID_FILE_ATTRIBUTES; }, 5000), 0)
          << "the folder never went";
      emptied = WaitFor([&] { return w.Rows().empty(); }, 5000);
      EXPECT_EQ(test::WindowText(w.Header()), label);
      c.back(*this);
      back = WaitFor([&] { return Names(w.Rows()) == c.rows; }, 5000);
      Make(L"d.wav", 20000);
      EXPECT_GE(WaitFor([&] { return w.Rows().size() == c.rows.size() + 1; }, 3000), 0)
          << "a file after the folder came back";
      Click(w.Exit());
    });
    std::printf("[ %s: %ld ms to an empty list; back: %ld ms to its rows ]\n", c.name, emptied, back);
    EXPECT_GE(emptied, 0) << "the rows of the folder gone stayed";
    EXPECT_GE(back, 0) << "the files of the folder back never showed";
    TearDown();
  }
}

class ManagerRecording : public ManagerLive {
 protected:
  test::MessageBoxes boxes_{plugin_.Module()};
};

TEST_F(ManagerRecording, AMessageBeingRecordedIsShownButNotMarkedPlayedOrDeletedUntilItsWriterCloses) {
  Make(L"a.wav", 20000);
  Make(L"~z.wav", 20000);
  ASSERT_TRUE(boxes_.Applied());
  host::Recorder recorder(Path(L"b.wav"));
  ASSERT_TRUE(recorder.Recording());
  recorder.Append(2000);
  Open([&](const ManagerWindow& w) {
    std::vector<Row> rows = w.Rows();
    ASSERT_EQ(Names(rows), (std::vector<std::wstring>{L"z.wav", L"a.wav", L"b.wav"}));
    // Shown as soon as the asking thread has answered.
    EXPECT_GE(WaitFor([&] { return w.Rows()[2].icon == 3; }), 0);
    w.ClickRow(2);
    EXPECT_EQ(w.SelectedRow(), 2);
    EXPECT_TRUE(Exists(L"b.wav")) << "a message being recorded is not renamed";
    EXPECT_EQ(w.Rows()[2].icon, 3);
    Click(w.At(L"Button", 184, 168));  // Play
    ASSERT_FALSE(boxes_.Texts().empty());
    EXPECT_EQ(boxes_.Texts().back(), L"Сообщение ещё записывается.");
    EXPECT_EQ(boxes_.Boxes().back().type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    w.Check(2);
    Click(w.DeleteChecked());
    test::PumpMessages(100);
    EXPECT_TRUE(Exists(L"b.wav")) << "delete checked leaves it";
    rows = w.Rows();
    ASSERT_EQ(Names(rows), (std::vector<std::wstring>{L"z.wav", L"a.wav", L"b.wav"}));
    EXPECT_EQ(rows[2].icon, 3);
    recorder.Append(1000);
    recorder.HangUp();
    const long took = WaitFor([&] { return w.Rows().size() == 3 && w.Rows()[2].icon == 1; });
    std::printf("[ writer closed: %ld ms to the row's new icon ]\n", took);
    EXPECT_GE(took, 0);
    EXPECT_LE(took, 1000);
    Click(w.Exit());
  });
}

TEST_F(ManagerRecording, PlayingInOrderPassesAMessageBeingRecordedByWithoutMarkingIt) {
  test::Tone tone;
  tone.Milliseconds = 300;
  ASSERT_TRUE(test::WriteToneFile(Path(L"a.wav"), tone));
  ASSERT_TRUE(test::WriteToneFile(Path(L"c.wav"), tone));
  host::Recorder recorder(Path(L"b.wav"));
  recorder.Append(1000);
  Open([&](const ManagerWindow& w) {
    Click(w.At(L"Button", 112, 168));  // play in order
    ASSERT_GE(WaitFor([&] { return Exists(L"~a.wav") && Exists(L"~c.wav"); }, 8000), 0);
    EXPECT_TRUE(Exists(L"b.wav"));
    EXPECT_EQ(w.Rows()[1].icon, 3);
    Click(w.At(L"Button", 208, 168));  // stop
    Click(w.Exit());
  });
}

TEST_F(ManagerLive, AClickOnAColumnSortsTheRowsAndTheOrderIsKeptForTheNextOpening) {
  SYSTEMTIME t = Noon();
  t.wHour = 9;
  Make(L"~b.wav", 20000, t);
  t.wHour = 11;
  Make(L"В.wav", 20000, t);
  t.wHour = 10;
  Make(L"a.wav", 20000, t);
  t.wHour = 8;
  Make(L"б.wav", 20000, t);
  const struct {
    int column;
    std::vector<std::wstring> names;
    DWORD kept;
    std::vector<int> marks;  // per column: HDF_SORTUP, HDF_SORTDOWN or 0
  } clicks[] = {
      // "Дата" and "Время" sort by the one date and time, and both show it.
      {1, {L"В.wav", L"a.wav", L"b.wav", L"б.wav"}, 1, {0, HDF_SORTDOWN, HDF_SORTDOWN, 0}},
      {2, {L"б.wav", L"b.wav", L"a.wav", L"В.wav"}, 2, {0, HDF_SORTUP, HDF_SORTUP, 0}},
      {3, {L"a.wav", L"b.wav", L"б.wav", L"В.wav"}, 3, {0, 0, 0, HDF_SORTUP}},
      {3, {L"В.wav", L"б.wav", L"b.wav", L"a.wav"}, 4, {0, 0, 0, HDF_SORTDOWN}},
      {0, {L"b.wav", L"a.wav", L"б.wav", L"В.wav"}, 0, {0, 0, 0, 0}},
  };
  std::vector<std::wstring> reopened;
  Open([&](const ManagerWindow& w) {
    const HWND list = w.List();
    const HWND head = ListView_GetHeader(list);
    for (const auto& c : clicks) {
      SCOPED_TRACE(c.kept);
      NMLISTVIEW click{};
      click.hdr = {list, UINT_PTR(GetDlgCtrlID(list)), LVN_COLUMNCLICK};
      click.iItem = -1;
      click.iSubItem = c.column;
      SendMessageW(GetParent(list), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
      const std::vector<Row> rows = w.Rows();
      EXPECT_EQ(Names(rows), c.names);
      EXPECT_EQ(Numbers(rows), (std::vector<std::wstring>{L"1", L"2", L"3", L"4"}));
      EXPECT_EQ(test::SettingsKey::GetDword("list_order"), std::optional<DWORD>(c.kept));
      for (int column = 0; column < 4; ++column) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        Header_GetItem(head, column, &item);
        EXPECT_EQ(item.fmt & (HDF_SORTUP | HDF_SORTDOWN), c.marks[size_t(column)]) << column;
      }
    }
    // Sorted by name from Я to А when the window closes.
    NMLISTVIEW click{};
    click.hdr = {list, UINT_PTR(GetDlgCtrlID(list)), LVN_COLUMNCLICK};
    click.iSubItem = 3;
    SendMessageW(GetParent(list), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
    SendMessageW(GetParent(list), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
    Click(w.Exit());
  });
  Open([&](const ManagerWindow& w) {
    reopened = Names(w.Rows());
    Click(w.Exit());
  });
  EXPECT_EQ(reopened, (std::vector<std::wstring>{L"В.wav", L"б.wav", L"b.wav", L"a.wav"}));
}

}  // namespace
