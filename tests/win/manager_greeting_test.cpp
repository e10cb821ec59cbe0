// The host's greetings, the files its settings name as `ansver1` and `ansver2`, may lie in the
// mailbox: they are no messages, so the manager neither lists them, nor gives them a row when they
// come or change, nor deletes them (a row's click would rename one, and the answering machine would
// lose it).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/win/mailbox_fixture.h"
#include "tests/win/registry_fixture.h"

namespace {

using test::Click;
using test::ManagerWindow;
using test::Row;
using test::SettingsKey;
using Names = std::vector<std::wstring>;

Names Shown(const std::vector<Row>& rows) {
  Names names;
  for (const Row& r : rows) names.push_back(r.name);
  return names;
}

std::string Ansi(const std::wstring& text) {
  const int n = WideCharToMultiByte(1251, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(1251, 0, text.c_str(), -1, bytes.data(), n, nullptr, nullptr);
  bytes.pop_back();
  return bytes;
}

std::wstring Upper(std::wstring text) {
  CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

class ManagerGreetings : public test::MailboxTest {
 protected:
  // The settings as the host keeps them, every value read before the greetings there; the mailbox
  // is written when the window opens.
  void NameGreetings(const std::wstring& first, const std::wstring& second) {
    SettingsKey::PutDword("port", 4);
    for (const char* name : {"aon", "init1", "init2"}) SettingsKey::PutString(name, "x");
    SettingsKey::PutString("mail", Ansi(mailbox_));
    SettingsKey::PutString("ansver1", Ansi(first));
    SettingsKey::PutString("ansver2", Ansi(second));
  }
};

// The first greeting named in other case, the second through the mailbox's parent: both are the
// same files once their paths are whole.
TEST_F(ManagerGreetings, AreNeitherListedNorFollowedNorDeleted) {
  const std::wstring folder = mailbox_.substr(mailbox_.find_last_of(L'\\') + 1);
  NameGreetings(Upper(mailbox_ + L"\\Фраза1.wav"), mailbox_ + L"\\..\\" + folder + L"\\~фраза2.WAV");
  Make(L"a.wav", 200);
  Make(L"~b.wav", 200);
  Make(L"~Фраза2.wav", 200);
  std::vector<Row> listed, followed, afterDelete;
  Open([&](const ManagerWindow& w) {
    listed = w.Rows();
    // A greeting recorded anew and the other one written while the window is open, beside a
    // message that comes: only the message gets a row.
    Make(L"Фраза1.wav", 300);
    Make(L"~Фраза2.wav", 400);
    Make(L"c.wav", 200);
    EXPECT_TRUE(test::WaitFor([&] { return w.Rows().size() == 3; }, 3000)) << "the new message's row never came";
    test::PumpMessages(300);
    followed = w.Rows();
    Click(w.DeleteListened());
    afterDelete = w.Rows();
    Click(w.Exit());
  });
  EXPECT_EQ(Shown(listed), (Names{L"b.wav", L"a.wav"}));  // the file list's order: ~b.wav first
  EXPECT_EQ(Shown(followed), (Names{L"b.wav", L"a.wav", L"c.wav"}));
  EXPECT_EQ(Shown(afterDelete), (Names{L"a.wav", L"c.wav"}));
  Names left = Files();
  std::sort(left.begin(), left.end());
  Names expected{L"a.wav", L"c.wav", L"Фраза1.wav", L"~Фраза2.wav"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected) << "the listened greeting stays";
}

}  // namespace
