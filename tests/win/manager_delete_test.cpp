// Deleting messages through the manager's buttons, on a scratch mailbox of real files, into the
// Recycle Bin (under Wine a trash folder of the tests' own); and clicks
// and ticks that come while a delete rebuilds the list (rebuilding lets the window take its waiting
// messages, so that it keeps painting, and so they run in the middle of it).
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/win/iat_patch.h"
#include "tests/win/mailbox_fixture.h"
#include "tests/win/message_boxes.h"
#include "tests/win/trash_folder.h"
#include "tests/win/wave_file.h"

namespace {

using test::Click;
using test::ManagerWindow;
using test::Row;
using Names = std::vector<std::wstring>;

Names Shown(const std::vector<Row>& rows) {
  Names names;
  for (const Row& r : rows) names.push_back(r.number + L" " + r.name);
  return names;
}

// A file another program has open for writing, sharing only reading: it cannot be moved.
class HeldOpen {
 public:
  explicit HeldOpen(const std::wstring& path)
      : file_(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  ~HeldOpen() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }

 private:
  HANDLE file_;
};

class ManagerDelete : public test::MailboxTest {
 protected:
  void SetUp() override {
    test::MailboxTest::SetUp();
    ASSERT_TRUE(test::TrashFolder().Ready()) << "XDG_DATA_HOME names no trash of the tests' own";
  }

  // In a fresh mailbox of these 200-byte files (`held`, unless empty, held open by another program,
  // `readOnly` read-only), `check` checks rows and `button` is clicked; the rows the window shows
  // after.
  std::vector<Row> Delete(const Names& files, const std::wstring& held,
                          const std::function<void(const ManagerWindow&)>& check,
                          HWND (ManagerWindow::*button)() const, const std::wstring& readOnly = L"") {
    TearDown();
    SetUp();
    for (const std::wstring& f : files)
      Make(f, 200, Noon(), f == readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
    std::vector<Row> rows;
    {
      std::optional<HeldOpen> writer;
      if (!held.empty()) writer.emplace(mailbox_ + L"\\" + held);
      Open([&](const ManagerWindow& w) {
        check(w);
        Click((w.*button)());
        rows = w.Rows();
        Click(w.Exit());
      });
    }
    return rows;
  }
};

TEST_F(ManagerDelete, DeleteListenedRemovesMarkedFilesAndRelists) {
  struct Case {
    Names files;
    Names left;
    Names rows;
  };
  const Case cases[] = {
      {{L"a.wav", L"~b.wav", L"~c.wav"}, {L"a.wav"}, {L"1 a.wav"}},
      {{L"a.wav", L"b.wav"}, {L"a.wav", L"b.wav"}, {L"1 a.wav", L"2 b.wav"}},
      {{L"x.wav", L"~x.wav", L"~~y.wav"}, {L"x.wav"}, {L"1 x.wav"}},
      {{L"~held.wav", L"~gone.wav"}, {L"~held.wav"}, {L"1 held.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.size());
    const std::vector<Row> rows =
        Delete(c.files, L"~held.wav", [](const ManagerWindow& w) { w.Check(0); }, &ManagerWindow::DeleteListened);
    EXPECT_EQ(Files(), c.left);
    EXPECT_EQ(Shown(rows), c.rows);
    for (const Row& r : rows) EXPECT_FALSE(r.checked) << "the rebuilt list has no check set";
  }
}

TEST_F(ManagerDelete, DeleteCheckedRemovesTheFileUnderEitherName) {
  struct Case {
    Names files;
    Names checked;  // shown names
    Names left;
  };
  const std::wstring longName = std::wstring(70, L'д') + L".wav";
  const Case cases[] = {
      {{L"a.wav", L"~b.wav", L"c.wav"}, {L"a.wav", L"b.wav"}, {L"c.wav"}},
      // The first row that shows x.wav is ~x.wav's (the listened mark sorts first): x.wav stays.
      {{L"x.wav", L"~x.wav", L"z.wav"}, {L"x.wav"}, {L"x.wav", L"z.wav"}},
      {{L"a.wav", L"b.wav"}, {}, {L"a.wav", L"b.wav"}},
      {{L"held.wav", L"a.wav"}, {L"held.wav", L"a.wav"}, {L"held.wav"}},
      {{longName, L"~" + longName, L"a.wav"}, {longName}, {longName, L"a.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.size() * 10 + c.checked.size());
    const std::vector<Row> rows = Delete(
        c.files, L"held.wav",
        [&](const ManagerWindow& w) {
          for (const std::wstring& name : c.checked) w.Check(w.RowOf(name));
        },
        &ManagerWindow::DeleteChecked);
    Names sortedLeft = c.left;
    std::sort(sortedLeft.begin(), sortedLeft.end());
    EXPECT_EQ(Files(), sortedLeft);
    ASSERT_EQ(rows.size(), c.left.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].number, std::to_wstring(i + 1));
      EXPECT_FALSE(rows[i].checked);
    }
  }
}

TEST_F(ManagerDelete, ACheckedRowDeletesItsOwnFileAndItsTwinWithTheOtherMarkStays) {
  // A new x.wav recorded after the old one was heard: two messages, shown as x.wav each.
  const struct {
    int icon;  // of the checked row
    const wchar_t* left;
  } cases[] = {{1, L"~x.wav"}, {0, L"x.wav"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    SetUp();
    Make(L"x.wav", 200);
    Make(L"~x.wav", 200);
    std::vector<Row> rows;
    Open([&](const ManagerWindow& w) {
      rows = w.Rows();
      EXPECT_EQ(rows.size(), 2u);
      w.Check(!rows.empty() && rows[0].icon == c.icon ? 0 : 1);
      Click(w.DeleteChecked());
      rows = w.Rows();
      Click(w.Exit());
    });
    EXPECT_EQ(Files(), std::vector<std::wstring>{c.left});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, L"x.wav");
    EXPECT_EQ(rows[0].icon, 1 - c.icon);
    EXPECT_FALSE(rows[0].checked);
    TearDown();
  }
}

TEST_F(ManagerDelete, DeletedMessagesCanBeRestoredFromTheRecycleBin) {
  // A read-only message goes as any other: the bin keeps its attributes for the restore.
  struct Case {
    Names files;
    Names checked;  // shown names
    HWND (ManagerWindow::*button)() const;
    Names trashed;
    Names left;
  };
  const Case cases[] = {
      {{L"a.wav", L"~b.wav", L"~ro.wav"}, {}, &ManagerWindow::DeleteListened, {L"~b.wav", L"~ro.wav"}, {L"a.wav"}},
      {{L"a.wav", L"~b.wav", L"ro.wav"}, {L"a.wav", L"ro.wav"}, &ManagerWindow::DeleteChecked, {L"a.wav", L"ro.wav"},
       {L"~b.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.checked.size());
    const test::TrashFolder trash;
    Delete(
        c.files, L"",
        [&](const ManagerWindow& w) {
          for (const std::wstring& name : c.checked) w.Check(w.RowOf(name));
        },
        c.button, c.files[2]);
    EXPECT_EQ(Files(), c.left);
    EXPECT_EQ(trash.Files(), c.trashed);
    for (const std::wstring& name : c.trashed) {
      const std::string origin = test::UnixPathOf(mailbox_ + L"\\" + name);
      ASSERT_FALSE(origin.empty());
      EXPECT_EQ(trash.OriginOf(name), origin) << "where it is restored to";
    }
  }
}

// A stand-in for the shell's file operation the DLL moves files to the Recycle Bin with: at the
// first one it does what `during` says (posts a click, or lets a timer come due), then moves as the
// real one does.
class DeletionHook {
 public:
  DeletionHook(HMODULE module, std::function<void()> during)
      : during_(std::move(during)),
        patch_(module, "SHELL32.dll", "SHFileOperationW", reinterpret_cast<const void*>(&Operate)) {
    active_ = this;
  }
  ~DeletionHook() { active_ = nullptr; }
  bool Applied() const { return patch_.Applied(); }

 private:
  static int WINAPI Operate(LPSHFILEOPSTRUCTW op) {
    DeletionHook* self = active_;
    if (self && self->during_) std::exchange(self->during_, nullptr)();
    return self->patch_.Original<int(WINAPI*)(LPSHFILEOPSTRUCTW)>()(op);
  }

  static inline DeletionHook* active_ = nullptr;
  std::function<void()> during_;
  test::ImportPatch patch_;
};

class ManagerDeleteReentry : public ManagerDelete {
 protected:
  test::MessageBoxes boxes_{plugin_.Module()};
};

TEST_F(ManagerDeleteReentry, AClickOnADeleteButtonWhileADeleteRunsIsIgnored) {
  // The second click waits in the queue from the first deletion until the rebuild takes it.
  struct Case {
    const char* second;
    HWND (ManagerWindow::*button)() const;
  };
  for (const Case& c : {Case{"delete listened", &ManagerWindow::DeleteListened},
                        Case{"delete checked", &ManagerWindow::DeleteChecked}}) {
    SCOPED_TRACE(c.second);
    TearDown();
    SetUp();
    Make(L"a.wav", 200);
    Make(L"b.wav", 200);
    Make(L"~c.wav", 200);
    std::vector<Row> rows;
    Open([&](const ManagerWindow& w) {
      const HWND second = (w.*c.button)();
      DeletionHook hook(plugin_.Module(), [second] { PostMessageW(second, BM_CLICK, 0, 0); });
      ASSERT_TRUE(hook.Applied());
      w.Check(1);  // b.wav: a nested delete checked would take it
      Click(w.DeleteListened());
      test::PumpMessages(200);
      rows = w.Rows();
      Click(w.Exit());
    });
    EXPECT_EQ(Shown(rows), (Names{L"1 a.wav", L"2 b.wav"}));
    EXPECT_EQ(Files(), (Names{L"a.wav", L"b.wav"}));
  }
}

// A delete key pressed while a delete runs comes to the rebuild, which takes it and deletes
// nothing: Ctrl+Shift+Delete during delete checked leaves the listened ~c.wav. (After a rebuild no
// row is checked or selected, so only this key would still find something if it came later.)
TEST_F(ManagerDeleteReentry, ADeleteKeyPressedWhileADeleteRunsIsIgnored) {
  Make(L"a.wav", 200);
  Make(L"b.wav", 200);
  Make(L"~c.wav", 200);
  DeletionHook hook(plugin_.Module(), [] { test::Chord({VK_CONTROL, VK_SHIFT}, VK_DELETE); });
  ASSERT_TRUE(hook.Applied());
  // The window's own loop takes what is left in the queue after the click, as it takes keys.
  OpenAndRun({
      [&](const ManagerWindow& w) {
        w.Check(w.RowOf(L"a.wav"));
        Click(w.DeleteChecked());
      },
      [](const ManagerWindow&) {},
  });
  EXPECT_EQ(Files(), (Names{L"b.wav", L"~c.wav"}));
}

TEST_F(ManagerDeleteReentry, AStepOfPlayingInOrderDuringARebuildWaitsForTheNextTick) {
  for (const wchar_t* n : {L"a.wav", L"b.wav"})
    ASSERT_TRUE(test::WriteToneFile(mailbox_ + L"\\" + n, {11025, 16, 1, 300}));
  Make(L"~z.wav", 200);
  Open([&](const ManagerWindow& w) {
    // Playing in order starts its first message a second after its button; the deletion holds
    // the rebuild until that step is due, so the step comes while the list is empty.
    DeletionHook hook(plugin_.Module(), [] { Sleep(1300); });
    ASSERT_TRUE(hook.Applied());
    Click(w.At(L"Button", 112, 168));
    Click(w.DeleteListened());
    const DWORD end = GetTickCount() + 8000;
    while (!(Exists(L"~a.wav") && Exists(L"~b.wav")) && static_cast<LONG>(end - GetTickCount()) > 0)
      test::PumpMessages(20);
    EXPECT_TRUE(Exists(L"~a.wav") && Exists(L"~b.wav")) << "both messages started, in order";
    EXPECT_EQ(Files(), (Names{L"~a.wav", L"~b.wav"})) << "nothing renamed to a bare mark";
    Click(w.Exit());
  });
  EXPECT_TRUE(boxes_.Texts().empty()) << "no step opened a row of the half-built list";
}

}  // namespace
