// The host's current directory is the host's: while the manager's window is open the mailbox is
// the current directory (renaming and playing go by bare names), but each export gives the host
// its own back before it returns, so the mailbox folder is free to be renamed after the call and
// a mailbox named relative to the host's directory is found there at every opening.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "host/host_settings.h"
#include "tests/win/mailbox_fixture.h"
#include "ui/current_directory.h"

namespace {

using test::ManagerWindow;

class HostDirectory : public test::MailboxTest {
 protected:
  void SetUp() override {
    MailboxTest::SetUp();
    hostDirectory_ = mailbox_.substr(0, mailbox_.find_last_of(L'\\'));
    ASSERT_TRUE(SetCurrentDirectoryW(hostDirectory_.c_str()));
  }

  // The current directory inside the export's window and after the call.
  struct Seen {
    std::wstring inside, after;
  };
  Seen Through(const char* exportName, const wchar_t* formClass) {
    Seen seen;
    plugin_.Call(exportName, host_.Get(), formClass, [&](HWND form) {
      seen.inside = ui::CurrentDirectory();
      PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    seen.after = ui::CurrentDirectory();
    return seen;
  }

  static bool Same(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

  std::wstring hostDirectory_;
};

TEST_F(HostDirectory, EachExportGivesTheHostItsCurrentDirectoryBackAndLeavesTheMailboxFree) {
  Make(L"a.wav", 200);
  ASSERT_TRUE(host::PointSettingsAtMailbox(mailbox_));
  struct Case {
    const char* exportName;
    const wchar_t* formClass;
    std::wstring inside;
  };
  for (const Case& c : {Case{"vivadid", L"TVoce_mail", mailbox_}, Case{"set_ansver", L"TSet_ans", hostDirectory_}}) {
    SCOPED_TRACE(c.exportName);
    const Seen seen = Through(c.exportName, c.formClass);
    EXPECT_TRUE(Same(seen.inside, c.inside)) << "the window's current directory";
    EXPECT_TRUE(Same(seen.after, hostDirectory_)) << "the host's current directory after the call";
  }
  // Nothing holds the mailbox folder now: it can be renamed, and back.
  const std::wstring moved = mailbox_ + L"-moved";
  EXPECT_TRUE(MoveFileW(mailbox_.c_str(), moved.c_str())) << "error " << GetLastError();
  MoveFileW(moved.c_str(), mailbox_.c_str());
}

TEST_F(HostDirectory, AMailboxNamedRelativeToTheHostsDirectoryListsTheSameFolderAtEveryOpening) {
  Make(L"a.wav", 200);
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(testing::Message() << "opening " << opening);
    std::vector<test::Row> rows;
    OpenOn(L"Почта", [&](const ManagerWindow& w) {
      rows = w.Rows();
      test::Click(w.Exit());
    });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, L"a.wav");
  }
}

}  // namespace
