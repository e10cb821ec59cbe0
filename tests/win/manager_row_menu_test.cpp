// A row's menu through the shipped DLL: opened by a right click, the context-menu key and
// Shift+F10, each of its items picked with the keyboard in the real menu, on a scratch mailbox of
// real tones heard back from the null sink; the save dialog and the message boxes are recording
// stand-ins for the DLL's imports.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/win/folder_files.h"
#include "tests/win/iat_patch.h"
#include "tests/win/mailbox_fixture.h"
#include "tests/win/message_boxes.h"
#include "tests/win/popup_menus.h"
#include "tests/win/sound_sink.h"
#include "tests/win/wave_file.h"

namespace {

using test::Click;
using test::ManagerWindow;
using test::MenuAnswer;
using Names = std::vector<std::wstring>;

const wchar_t kPlayItem[] = L"Прослушать";
const wchar_t kNewItem[] = L"Отметить как новое";
const wchar_t kListenedItem[] = L"Отметить как прослушанное";
const wchar_t kSaveItem[] = L"Сохранить копию как\u2026";
const wchar_t kDeleteItem[] = L"Удалить";


std::vector<uint8_t> Bytes(const std::wstring& path) {
  std::vector<uint8_t> bytes;
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return bytes;
  LARGE_INTEGER size{};
  GetFileSizeEx(h, &size);
  bytes.resize(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  if (!bytes.empty()) ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(h);
  return bytes;
}

void WriteBytes(const std::wstring& path, const std::vector<uint8_t>& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
}

// The DLL's save dialog: what it was asked, and an answer as the user gives it in the real dialog.
// With the overwrite question asked for, an existing file answered "no" leaves the dialog, which
// the user then cancels.
class SaveDialogs {
 public:
  struct Asked {
    std::wstring initialDir, fileName, filter, defaultExt;
    DWORD flags = 0;
  };

  explicit SaveDialogs(HMODULE module)
      : patch_(module, "comdlg32.dll", "GetSaveFileNameW", reinterpret_cast<const void*>(&Show)) {
    active = this;
  }
  ~SaveDialogs() { active = nullptr; }

  bool Applied() const { return patch_.Applied(); }
  // The next dialog chooses this file (none: cancelled); an existing one is answered `overwrite`.
  void Answer(std::wstring path, bool overwrite = true) {
    answer_ = std::move(path);
    overwrite_ = overwrite;
  }
  // Each dialog stays open this long before it answers, running the thread's messages (and so
  // the window's timers) as the real dialog's loop does.
  void StayOpen(DWORD ms) { openMs_ = ms; }
  const std::vector<Asked>& Asks() const { return asks_; }
  int OverwriteQuestions() const { return questions_; }

 private:
  static BOOL WINAPI Show(OPENFILENAMEW* info) {
    SaveDialogs& me = *active;
    Asked asked;
    asked.initialDir = info->lpstrInitialDir ? info->lpstrInitialDir : L"";
    asked.fileName = info->lpstrFile;
    for (const wchar_t* f = info->lpstrFilter; f && *f; f += wcslen(f) + 1) asked.filter += std::wstring(f) + L"|";
    asked.defaultExt = info->lpstrDefExt ? info->lpstrDefExt : L"";
    asked.flags = info->Flags;
    me.asks_.push_back(asked);
    test::PumpMessages(me.openMs_);
    if (me.answer_.empty()) return FALSE;
    if (GetFileAttributesW(me.answer_.c_str()) != INVALID_FILE_ATTRIBUTES && (info->Flags & OFN_OVERWRITEPROMPT)) {
      ++me.questions_;
      if (!me.overwrite_) return FALSE;
    }
    if (me.answer_.size() >= info->nMaxFile) return FALSE;
    wcscpy(info->lpstrFile, me.answer_.c_str());
    return TRUE;
  }

  static inline SaveDialogs* active = nullptr;
  std::wstring answer_;
  bool overwrite_ = true;
  DWORD openMs_ = 0;
  std::vector<Asked> asks_;
  int questions_ = 0;
  test::ImportPatch patch_;
};

class ManagerRowMenu : public test::MailboxTest {
 protected:
  void SetUp() override {
    test::MailboxTest::SetUp();
    ASSERT_TRUE(sink_.Problem().empty()) << sink_.Problem();
    ASSERT_TRUE(boxes_.Applied());
    ASSERT_TRUE(dialogs_.Applied());
    outside_ = mailbox_.substr(0, mailbox_.find_last_of(L'\\')) + L"\\копии";
    ASSERT_TRUE(CreateDirectoryW(outside_.c_str(), nullptr));
  }

  void Message(const std::wstring& name, unsigned ms) const {
    ASSERT_TRUE(test::WriteToneFile(mailbox_ + L"\\" + name, {11025, 16, 1, ms}));
  }

  // A right click on the row whose menu picks `item` (none: dismissed) after it was open for
  // `openMs`; the items it showed.
  std::vector<std::wstring> Pick(const ManagerWindow& w, int row, const std::wstring& item, DWORD openMs = 0) const {
    MenuAnswer answer(item, openMs);
    test::RightClickRow(w.List(), row);
    test::PumpMessages(30);
    EXPECT_EQ(answer.Shown(), 1) << "one menu";
    return answer.Items();
  }

  test::SoundSink sink_;
  test::MessageBoxes boxes_{plugin_.Module()};
  SaveDialogs dialogs_{plugin_.Module()};
  std::wstring outside_;
};

TEST_F(ManagerRowMenu, TheMouseTheMenuKeyAndShiftF10OpenTheRowsMenuAndNothingElseHappens) {
  Message(L"a.wav", 500);
  Message(L"~b.wav", 500);
  const Names before = Files();
  Open([&](const ManagerWindow& w) {
    sink_.Mark();
    // The listened mark sorts first: b.wav is row 0.
    EXPECT_EQ(Pick(w, 1, {}), (Names{kPlayItem, kListenedItem, kSaveItem, kDeleteItem})) << "a new message";
    EXPECT_EQ(Pick(w, 0, {}), (Names{kPlayItem, kNewItem, kSaveItem, kDeleteItem})) << "a listened one";
    EXPECT_EQ(Files(), before) << "the right click renamed nothing";
    EXPECT_EQ(w.Rows()[1].icon, 1);
    EXPECT_TRUE(sink_.Silent(0, 500)) << "nor opened and played";
    // The keyboard's menu is the focused row's: the right click left the focus on row 0.
    for (const bool shift : {false, true}) {
      SCOPED_TRACE(shift ? "Shift+F10" : "the context-menu key");
      MenuAnswer answer;
      {
        std::optional<test::ShiftHeld> held;
        if (shift) held.emplace();
        test::PostKey(GetFocus(), shift ? VK_F10 : VK_APPS);
        test::PumpMessages(300);
      }
      EXPECT_EQ(answer.Shown(), 1);
      EXPECT_EQ(answer.Items(), (Names{kPlayItem, kNewItem, kSaveItem, kDeleteItem}));
    }
    EXPECT_EQ(Files(), before);
    Click(w.Exit());
  });
  EXPECT_EQ(boxes_.Boxes().size(), 0u);
}

TEST_F(ManagerRowMenu, PlaySelectsTheRowAsAClickDoesAndPlaysIt) {
  Message(L"a.wav", 1000);
  Message(L"~b.wav", 1000);
  Open([&](const ManagerWindow& w) {
    w.ClickRow(0);
    sink_.Mark();
    Pick(w, 1, kPlayItem);
    EXPECT_EQ(w.SelectedRow(), 1);
    EXPECT_TRUE(Exists(L"~a.wav")) << "marked listened as a click does";
    EXPECT_EQ(w.Rows()[1].icon, 0);
    EXPECT_TRUE(sink_.Heard(150, 600));
    Click(w.Stop());
    Click(w.Exit());
  });
  EXPECT_EQ(boxes_.Boxes().size(), 0u);
}

TEST_F(ManagerRowMenu, MarkingRenamesTheFileAndThePlayerAndPlayingInOrderFollow) {
  Message(L"~b.wav", 2500);
  Message(L"c.wav", 300);
  Open([&](const ManagerWindow& w) {
    w.ClickRow(0);  // ~b.wav, opened
    sink_.Mark();
    Click(w.Play());
    test::PumpMessages(300);
    Pick(w, 0, kNewItem);
    EXPECT_EQ(Files(), (Names{L"b.wav", L"c.wav"}));
    EXPECT_EQ(w.Rows()[0].icon, 1);
    EXPECT_EQ(w.Rows()[0].name, L"b.wav");
    const DWORD renamed = sink_.Elapsed();
    EXPECT_TRUE(sink_.Heard(renamed + 200, renamed + 600)) << "the sound plays on under the new name";
    Click(w.Stop());
    Pick(w, 0, kListenedItem);
    EXPECT_EQ(Files(), (Names{L"c.wav", L"~b.wav"}));
    EXPECT_EQ(w.Rows()[0].icon, 0);
    // Play finds the renamed file open.
    test::PumpMessages(800);
    sink_.Mark();
    Click(w.Play());
    EXPECT_TRUE(sink_.Heard(150, 600));
    Click(w.Stop());
    // Playing in order takes the row by its new name: b.wav is marked and played again.
    Pick(w, 0, kNewItem);
    EXPECT_EQ(Files(), (Names{L"b.wav", L"c.wav"}));
    test::PumpMessages(800);
    sink_.Mark();
    Click(w.At(L"Button", 112, 168));
    test::PumpMessages(1300);
    EXPECT_TRUE(Exists(L"~b.wav"));
    EXPECT_TRUE(sink_.Heard(1100, 1500));
    Click(w.Stop());
    Click(w.Exit());
  });
  EXPECT_EQ(boxes_.Boxes().size(), 0u);
}

TEST_F(ManagerRowMenu, ARenameNeverReplacesAFileAndSaysSo) {
  Message(L"x.wav", 300);
  Message(L"~x.wav", 300);
  Make(L"~c.wav", 60);
  const Names before = Files();
  Open([&](const ManagerWindow& w) {
    // Rows: ~c.wav, ~x.wav, x.wav.
    Pick(w, 1, kNewItem);
    Pick(w, 2, kListenedItem);
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(w.Rows()[1].icon, 0);
    EXPECT_EQ(w.Rows()[2].icon, 1);
    Pick(w, 0, kNewItem);
    EXPECT_TRUE(Exists(L"c.wav"));
    EXPECT_EQ(w.Rows()[0].icon, 2) << "an empty message stays empty";
    Click(w.Exit());
  });
  ASSERT_EQ(boxes_.Boxes().size(), 2u);
  EXPECT_EQ(boxes_.Boxes()[0].text, L"Сообщение не переименовано: файл «x.wav» уже есть.");
  EXPECT_EQ(boxes_.Boxes()[1].text, L"Сообщение не переименовано: файл «~x.wav» уже есть.");
  EXPECT_EQ(boxes_.Boxes()[0].caption, L"Warning");
  EXPECT_EQ(boxes_.Boxes()[0].type, UINT{MB_OK | MB_ICONWARNING});
}

TEST_F(ManagerRowMenu, SaveCopyAsCopiesTheWholeFileWhereTheUserSays) {
  Message(L"~b.wav", 300);
  const std::vector<uint8_t> message = Bytes(mailbox_ + L"\\~b.wav");
  const std::wstring copy = outside_ + L"\\копия.wav";
  const std::wstring old = outside_ + L"\\old.wav";
  const std::vector<uint8_t> oldBytes(500, 7);
  WriteBytes(old, oldBytes);
  wchar_t documents[MAX_PATH] = {};
  ASSERT_HRESULT_SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents));
  Open([&](const ManagerWindow& w) {
    dialogs_.Answer(copy);
    Pick(w, 0, kSaveItem);
    EXPECT_EQ(Bytes(copy), message);
    dialogs_.Answer(old, false);
    Pick(w, 0, kSaveItem);
    EXPECT_EQ(Bytes(old), oldBytes) << "answered no";
    dialogs_.Answer(old, true);
    Pick(w, 0, kSaveItem);
    EXPECT_EQ(Bytes(old), message) << "answered yes";
    dialogs_.Answer({});
    Pick(w, 0, kSaveItem);  // cancelled
    Click(w.Exit());
  });
  ASSERT_EQ(dialogs_.Asks().size(), 4u);
  const SaveDialogs::Asked& asked = dialogs_.Asks()[0];
  EXPECT_EQ(asked.initialDir, documents);
  EXPECT_EQ(asked.fileName, L"b.wav") << "without the mark";
  EXPECT_EQ(asked.filter, L"Звуковые файлы (*.wav)|*.wav|");
  EXPECT_EQ(asked.defaultExt, L"wav");
  EXPECT_TRUE(asked.flags & OFN_OVERWRITEPROMPT);
  EXPECT_TRUE(asked.flags & OFN_NOCHANGEDIR) << "the mailbox stays the current directory";
  EXPECT_EQ(dialogs_.OverwriteQuestions(), 2);
  EXPECT_EQ(test::FilesIn(outside_), (Names{L"old.wav", L"копия.wav"})) << "no temporary file left";
  EXPECT_EQ(Bytes(mailbox_ + L"\\~b.wav"), message);
  EXPECT_EQ(boxes_.Boxes().size(), 0u);
}

TEST_F(ManagerRowMenu, AFailedCopySaysWhyAndLeavesBothFilesAsTheyWere) {
  Message(L"a.wav", 300);
  const std::vector<uint8_t> message = Bytes(mailbox_ + L"\\a.wav");
  const std::wstring folderTarget = outside_ + L"\\папка.wav";
  ASSERT_TRUE(CreateDirectoryW(folderTarget.c_str(), nullptr));
  const std::wstring locked = outside_ + L"\\занят.wav";
  const std::vector<uint8_t> lockedBytes(300, 9);
  WriteBytes(locked, lockedBytes);
  struct Case {
    std::wstring target;
    std::wstring reason;
  };
  const Case cases[] = {
      {outside_ + L"\\нет\\a.wav", L"папка не найдена"},
      {folderTarget, L"нет доступа"},
      // Wine answers a replace of a file held so with "access denied".
      {locked, L"нет доступа"},
  };
  // Another program holds the file open without letting others write or delete it.
  HANDLE holder = CreateFileW(locked.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  Open([&](const ManagerWindow& w) {
    for (const Case& c : cases) {
      dialogs_.Answer(c.target);
      Pick(w, 0, kSaveItem);
    }
    Click(w.Exit());
  });
  CloseHandle(holder);
  ASSERT_EQ(boxes_.Boxes().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(boxes_.Boxes()[i].text, L"Копия не сохранена в «" + cases[i].target + L"»: " + cases[i].reason + L".");
    EXPECT_EQ(boxes_.Boxes()[i].type, UINT{MB_OK | MB_ICONWARNING});
  }
  EXPECT_EQ(Bytes(locked), lockedBytes);
  EXPECT_EQ(GetFileAttributesW(folderTarget.c_str()) & FILE_ATTRIBUTE_DIRECTORY, DWORD{FILE_ATTRIBUTE_DIRECTORY});
  EXPECT_EQ(test::FilesIn(outside_), (Names{L"занят.wav"})) << "no temporary file left";
  EXPECT_EQ(Bytes(mailbox_ + L"\\a.wav"), message);
}

// The menu's and the save dialog's loops run the window's timers: playing in order, started just
// before, marks row 0's message (a.wav becomes ~a.wav) about a second later, while they are open.
// What runs after them takes the row's file as it is then.
TEST_F(ManagerRowMenu, AMarkChosenAfterPlayingInOrderMarkedTheFileLeavesOneMark) {
  Message(L"a.wav", 300);
  Message(L"b.wav", 300);
  Open([&](const ManagerWindow& w) {
    Click(w.InOrder());
    EXPECT_EQ(Pick(w, 0, kListenedItem, 1600), (Names{kPlayItem, kListenedItem, kSaveItem, kDeleteItem})) << "new when opened";
    Click(w.Stop());
    EXPECT_EQ(Files(), (Names{L"b.wav", L"~a.wav"}));
    EXPECT_EQ(w.Rows()[0].icon, 0);
    Click(w.Exit());
  });
  EXPECT_EQ(boxes_.Boxes().size(), 0u);
}

// A message that arrives while the menu is open takes the row's place in the list: the item chosen
// acts on the message whose menu it was, wherever its row went.
struct Arrival {
  std::wstring path;
  std::vector<uint8_t> bytes;
};
Arrival g_arrival;

void CALLBACK Arrive(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  WriteBytes(g_arrival.path, g_arrival.bytes);
}

TEST_F(ManagerRowMenu, AnItemChosenAfterAMessageArrivedActsOnTheMessageOfTheMenu) {
  Message(L"b.wav", 300);
  Message(L"c.wav", 300);
  g_arrival = {mailbox_ + L"\\a.wav", Bytes(mailbox_ + L"\\b.wav")};
  Open([&](const ManagerWindow& w) {
    ASSERT_EQ(w.Rows().size(), 2u);
    // A thread timer: the menu's loop runs it while the menu is open.
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, Arrive);
    Pick(w, 0, kListenedItem, 1600);
    KillTimer(nullptr, timer);
    EXPECT_EQ(Files(), (Names{L"a.wav", L"c.wav", L"~b.wav"}));
    ASSERT_EQ(w.Rows().size(), 3u);
    EXPECT_EQ(w.Rows()[0].icon, 1) << "the message that arrived stays new";
    EXPECT_EQ(w.Rows()[1].icon, 0);
    Click(w.Exit());
  });
  EXPECT_EQ(boxes_.Boxes().size(), 0u);
}

TEST_F(ManagerRowMenu, SaveCopyAsCopiesTheFileUnderTheNameItHasWhenTheDialogCloses) {
  Message(L"a.wav", 300);
  Message(L"b.wav", 300);
  const std::vector<uint8_t> message = Bytes(mailbox_ + L"\\a.wav");
  const std::wstring copy = outside_ + L"\\копия.wav";
  Open([&](const ManagerWindow& w) {
    Click(w.InOrder());
    dialogs_.StayOpen(1600);
    dialogs_.Answer(copy);
    Pick(w, 0, kSaveItem);
    Click(w.Stop());
    EXPECT_TRUE(Exists(L"~a.wav")) << "renamed while the dialog was open";
    Click(w.Exit());
  });
  ASSERT_EQ(dialogs_.Asks().size(), 1u);
  EXPECT_EQ(dialogs_.Asks()[0].fileName, L"a.wav");
  EXPECT_EQ(Bytes(copy), message);
  EXPECT_EQ(boxes_.Boxes().size(), 0u);
}

TEST_F(ManagerRowMenu, PlayAfterTheSelectedMessageWasMarkedNewMarksItListenedAgain) {
  // The message is heard, so it is listened again: under its mark, which delete listened goes by.
  Message(L"~x.wav", 1000);
  Open([&](const ManagerWindow& w) {
    w.ClickRow(0);
    Pick(w, 0, kNewItem);
    EXPECT_EQ(Files(), (Names{L"x.wav"}));
    EXPECT_EQ(w.Rows()[0].icon, 1);
    sink_.Mark();
    Click(w.Play());
    EXPECT_TRUE(sink_.Heard(150, 600));
    EXPECT_EQ(Files(), (Names{L"~x.wav"}));
    EXPECT_EQ(w.Rows()[0].icon, 0);
    Click(w.Stop());
    Click(w.Exit());
  });
  EXPECT_EQ(boxes_.Boxes().size(), 0u);
}

}  // namespace
