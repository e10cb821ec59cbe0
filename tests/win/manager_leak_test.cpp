// The manager window leaves nothing behind: no GDI object, no USER object and no heap memory per
// opening on a mailbox with messages, nor per activation (each loads the background again).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <vector>

#include "tests/win/leak_check.h"
#include "tests/win/mailbox_fixture.h"

namespace {

using test::ManagerWindow;

class ManagerLeaks : public test::MailboxTest {
 protected:
  void SetUp() override {
    MailboxTest::SetUp();
    Make(L"a.wav", 20000);
    Make(L"~b.wav", 20000);
    Make(L"c.wav", 60);
    Make(L"~сообщение.wav", 20000);
  }

  void OpenAndExit() {
    Open([](const ManagerWindow& w) {
      w.Reactivate();
      test::Click(w.Exit());
    });
  }
};

TEST_F(ManagerLeaks, AnOpeningLeavesNoObjectAndNoMemory) {
  EXPECT_EQ(test::GdiObjectsLeftBy([&] { OpenAndExit(); }), 0);
  EXPECT_EQ(test::UserObjectsLeftBy([&] { OpenAndExit(); }), 0);
  const int64_t bytes = test::HeapBytesLeftBy([&] { OpenAndExit(); }, 6);
  std::printf("heap bytes per opening: %lld\n", static_cast<long long>(bytes));
  EXPECT_LE(bytes, 0);
}

TEST_F(ManagerLeaks, AnActivationLeavesNoObjectAndNoMemory) {
  Open([](const ManagerWindow& w) {
    const auto activate = [&w] { w.Reactivate(); };
    EXPECT_EQ(test::GdiObjectsLeftBy(activate, 10), 0);
    EXPECT_EQ(test::UserObjectsLeftBy(activate, 10), 0);
    const int64_t bytes = test::HeapBytesLeftBy(activate, 10);
    std::printf("heap bytes per activation: %lld\n", static_cast<long long>(bytes));
    EXPECT_LE(bytes, 0);
    test::Click(w.Exit());
  });
}

}  // namespace

namespace {

// The measures see a leak of each kind, so a zero above means nothing was left.
TEST(LeakCheck, SeesWhatALeakLeaves) {
  std::vector<HBRUSH> brushes;
  EXPECT_EQ(test::GdiObjectsLeftBy([&] { brushes.push_back(CreateSolidBrush(RGB(1, 2, 3))); }), 3);
  for (HBRUSH b : brushes) DeleteObject(b);

  std::vector<HWND> windows;
  EXPECT_EQ(test::UserObjectsLeftBy([&] {
              windows.push_back(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                                nullptr, nullptr, nullptr));
            }),
            3);
  for (HWND w : windows) DestroyWindow(w);

  std::vector<std::vector<char>> blocks;
  EXPECT_GE(test::HeapBytesLeftBy([&] { blocks.emplace_back(65536, 'x'); }), 65536);
}

}  // namespace
