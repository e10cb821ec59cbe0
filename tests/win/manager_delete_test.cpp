// Deleting messages through the manager's buttons, on a scratch mailbox of real files.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/win/mailbox_fixture.h"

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

int RowOf(const ManagerWindow& w, const std::wstring& name) {
  const std::vector<Row> rows = w.Rows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].name == name) return static_cast<int>(i);
  ADD_FAILURE() << "no row for a name";
  return -1;
}

class ManagerDelete : public test::MailboxTest {
 protected:
  // In a fresh mailbox of these 200-byte files (`readOnly` read-only), `check` checks rows and
  // `button` is clicked; the rows the window shows after.
  std::vector<Row> Delete(const Names& files, const std::wstring& readOnly,
                          const std::function<void(const ManagerWindow&)>& check,
                          HWND (ManagerWindow::*button)() const) {
    TearDown();
    SetUp();
    for (const std::wstring& f : files)
      Make(f, 200, Noon(), f == readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
    std::vector<Row> rows;
    Open([&](const ManagerWindow& w) {
      check(w);
      Click((w.*button)());
      rows = w.Rows();
      Click(w.Exit());
    });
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
      {{L"~ro.wav", L"~gone.wav"}, {L"~ro.wav"}, {L"1 ro.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.size());
    const std::vector<Row> rows =
        Delete(c.files, L"~ro.wav", [](const ManagerWindow& w) { w.Check(0); }, &ManagerWindow::DeleteListened);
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
      {{L"x.wav", L"~x.wav", L"z.wav"}, {L"x.wav"}, {L"z.wav"}},
      {{L"a.wav", L"b.wav"}, {}, {L"a.wav", L"b.wav"}},
      {{L"ro.wav", L"a.wav"}, {L"ro.wav", L"a.wav"}, {L"ro.wav"}},
      {{longName, L"~" + longName, L"a.wav"}, {longName}, {L"a.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.size() * 10 + c.checked.size());
    const std::vector<Row> rows = Delete(
        c.files, L"ro.wav",
        [&](const ManagerWindow& w) {
          for (const std::wstring& name : c.checked) w.Check(RowOf(w, name));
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

TEST_F(ManagerDelete, TheOtherXOfAPairIsCheckedToo) {
  // Checking the row of ~x.wav (shown as x.wav, second of the two x.wav rows) removes both files.
  Make(L"x.wav", 200);
  Make(L"~x.wav", 200);
  Open([&](const ManagerWindow& w) {
    const std::vector<Row> rows = w.Rows();
    ASSERT_EQ(rows.size(), 2u);
    w.Check(rows[0].icon == 0 ? 0 : 1);
    Click(w.DeleteChecked());
    EXPECT_TRUE(w.Rows().empty());
    Click(w.Exit());
  });
  EXPECT_TRUE(Files().empty());
}

}  // namespace
