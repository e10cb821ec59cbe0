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
#include "tests/win/read_only_mount.h"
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

// A file another program has open, with the access it asked for and what it lets others do.
class OpenElsewhere {
 public:
  OpenElsewhere(const std::wstring& path, DWORD access, DWORD share)
      : file_(CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  OpenElsewhere(const OpenElsewhere&) = delete;
  OpenElsewhere& operator=(const OpenElsewhere&) = delete;
  ~OpenElsewhere() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }

 private:
  HANDLE file_;
};

// The system's own text for an error, as the box after a delete gives it.
std::wstring SystemText(DWORD error) {
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring said = text ? text : L"";
  LocalFree(text);
  while (!said.empty() && (said.back() == L'\n' || said.back() == L'\r' || said.back() == L' ')) said.pop_back();
  return said;
}

// The box after a delete that left one file that another program holds open.
std::wstring HeldReport(const std::wstring& file) {
  return L"Не удалось удалить 1 сообщение:\n«" + file + L"»: " + SystemText(ERROR_SHARING_VIOLATION);
}

class ManagerDelete : public test::MailboxTest {
 protected:
  void SetUp() override {
    test::MailboxTest::SetUp();
    ASSERT_TRUE(test::TrashFolder().Ready()) << "XDG_DATA_HOME names no trash of the tests' own";
  }

  // The texts of the boxes shown since `from` of them.
  std::vector<std::wstring> BoxesSince(size_t from) const {
    return {boxes_.Texts().begin() + static_cast<std::ptrdiff_t>(from), boxes_.Texts().end()};
  }

  test::MessageBoxes boxes_{plugin_.Module()};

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
      // Written by another program, which shares only reading: it cannot be moved.
      std::optional<OpenElsewhere> writer;
      if (!held.empty()) writer.emplace(mailbox_ + L"\\" + held, GENERIC_WRITE, FILE_SHARE_READ);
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
    const size_t shown = boxes_.Texts().size();
    const std::vector<Row> rows =
        Delete(c.files, L"~held.wav", [](const ManagerWindow& w) { w.Check(0); }, &ManagerWindow::DeleteListened);
    EXPECT_EQ(Files(), c.left);
    EXPECT_EQ(Shown(rows), c.rows);
    EXPECT_TRUE(BoxesSince(shown).empty()) << "a file being written is left without a word, as a recording";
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
    const size_t shown = boxes_.Texts().size();
    const std::vector<Row> rows = Delete(
        c.files, L"held.wav",
        [&](const ManagerWindow& w) {
          for (const std::wstring& name : c.checked) w.Check(w.RowOf(name));
        },
        &ManagerWindow::DeleteChecked);
    Names sortedLeft = c.left;
    std::sort(sortedLeft.begin(), sortedLeft.end());
    EXPECT_EQ(Files(), sortedLeft);
    EXPECT_TRUE(BoxesSince(shown).empty()) << "a file being written is left without a word, as a recording";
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

class ManagerDeleteReentry : public ManagerDelete {};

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

// With the Recycle Bin unable to hold files (its `files` folder a plain file: Wine's shell would
// then delete them for good and say nothing), each delete asks once, naming how many messages
// would be gone for good, with "No" the default; "No" keeps every file and row, "Yes" deletes
// them, none into the bin.
TEST_F(ManagerDelete, WithoutABinEachDeleteAsksOnceAndNoKeepsTheMessages) {
  struct Case {
    const char* what;
    Names files;
    std::function<void(const ManagerWindow&)> remove;
    std::wstring question;
    Names leftOnYes;
  };
  const Case cases[] = {
      {"delete listened", {L"a.wav", L"~b.wav", L"~c.wav", L"~d.wav", L"~e.wav"},
       [](const ManagerWindow& w) { Click(w.DeleteListened()); },
       L"Корзина недоступна: 4 сообщения будут удалены навсегда. Удалить?", {L"a.wav"}},
      {"delete checked", {L"a.wav", L"b.wav", L"c.wav", L"d.wav", L"e.wav", L"f.wav"},
       [](const ManagerWindow& w) {
         for (int row = 0; row < 5; ++row) w.Check(row);
         Click(w.DeleteChecked());
       },
       L"Корзина недоступна: 5 сообщений будут удалены навсегда. Удалить?", {L"f.wav"}},
      {"the Delete key", {L"a.wav", L"b.wav"},
       [](const ManagerWindow& w) {
         w.ClickRow(0);  // listened now: ~a.wav
         test::Chord({}, VK_DELETE);
       },
       L"Корзина недоступна: 1 сообщение будет удалено навсегда. Удалить?", {L"b.wav"}},
  };
  for (const Case& c : cases) {
    for (const int answer : {IDNO, IDYES}) {
      SCOPED_TRACE(std::string(c.what) + (answer == IDYES ? ", yes" : ", no"));
      TearDown();
      SetUp();
      for (const std::wstring& f : c.files) Make(f, 200);
      const test::TrashFolder trash;
      const test::BrokenTrash broken(L"files");
      ASSERT_TRUE(broken.Ready());
      boxes_.Answer(answer);
      const size_t shown = boxes_.Boxes().size();
      std::vector<Row> rows;
      // The question's stand-in takes the window's ticks for 150 ms: steps that do nothing pass them.
      std::vector<Step> steps{[&](const ManagerWindow& w) { c.remove(w); }};
      steps.resize(7, [](const ManagerWindow&) {});
      steps.push_back([&](const ManagerWindow& w) { rows = w.Rows(); });
      OpenAndRun(steps);
      boxes_.Answer(IDOK);
      ASSERT_EQ(boxes_.Boxes().size(), shown + 1) << "one question, no other box";
      const test::MessageBoxes::Box& box = boxes_.Boxes().back();
      EXPECT_EQ(box.text, c.question);
      EXPECT_EQ(box.type, UINT{MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2}) << "No is the default";
      if (answer == IDYES) {
        EXPECT_EQ(Files(), c.leftOnYes);
        EXPECT_EQ(rows.size(), c.leftOnYes.size());
      } else {
        EXPECT_EQ(Files().size(), c.files.size()) << "every message kept";
        EXPECT_EQ(rows.size(), c.files.size());
      }
      EXPECT_TRUE(trash.Files().empty());
    }
  }
}

// A file another program holds open stays, listed, and the box after the delete names it with the
// system's reason: into the bin, and for good after a yes.
TEST_F(ManagerDelete, AFileThatCannotGoStaysAndIsNamedAfterTheDelete) {
  for (const bool bin : {true, false}) {
    SCOPED_TRACE(bin ? "into the bin" : "for good");
    TearDown();
    SetUp();
    Make(L"~a.wav", 200);
    Make(L"~held.wav", 200);
    std::optional<test::BrokenTrash> broken;
    if (!bin) broken.emplace(L"files");
    boxes_.Answer(IDYES);
    const size_t shown = boxes_.Texts().size();
    std::vector<Row> rows;
    {
      // Read by another program, which shares reading and writing but not deletion: it is no
      // recording, and it cannot be deleted or moved.
      const OpenElsewhere reader(mailbox_ + L"\\~held.wav", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
      Open([&](const ManagerWindow& w) {
        Click(w.DeleteListened());
        rows = w.Rows();
        Click(w.Exit());
      });
    }
    boxes_.Answer(IDOK);
    Names boxes{HeldReport(L"~held.wav")};
    if (!bin) boxes.insert(boxes.begin(), L"Корзина недоступна: 2 сообщения будут удалены навсегда. Удалить?");
    EXPECT_EQ(BoxesSince(shown), boxes);
    EXPECT_EQ(Files(), (Names{L"~held.wav"}));
    EXPECT_EQ(Shown(rows), (Names{L"1 held.wav"}));
  }
}

// From a mailbox that cannot be written (a read-only mount) nothing goes, no copy is left in the
// bin, the rows stay, and one box names every file with the system's reason.
TEST_F(ManagerDelete, FromAReadOnlyMailboxNothingGoesAndTheBoxSaysWhy) {
  Make(L"a.wav", 200);
  Make(L"~b.wav", 200);
  Make(L"~c.wav", 200);
  const test::TrashFolder trash;
  std::vector<Row> rows;
  {
    const test::ReadOnlyMount sealed(mailbox_);
    if (!sealed.Ready()) GTEST_SKIP() << "no right to mount";
    Open([&](const ManagerWindow& w) {
      Click(w.DeleteListened());
      rows = w.Rows();
      Click(w.Exit());
    });
  }
  ASSERT_EQ(boxes_.Texts().size(), 1u);
  const std::wstring& text = boxes_.Texts()[0];
  EXPECT_EQ(text.rfind(L"Не удалось удалить 2 сообщения:\n«~b.wav»: ", 0), 0u) << text;
  EXPECT_NE(text.find(L"\n«~c.wav»: "), std::wstring::npos) << text;
  EXPECT_TRUE(text.find(SystemText(ERROR_ACCESS_DENIED)) != std::wstring::npos ||
              text.find(SystemText(ERROR_WRITE_PROTECT)) != std::wstring::npos)
      << text;
  EXPECT_EQ(Files(), (Names{L"a.wav", L"~b.wav", L"~c.wav"}));
  EXPECT_EQ(rows.size(), 3u);
  EXPECT_TRUE(trash.Files().empty()) << "no copy in the bin";
}

}  // namespace
