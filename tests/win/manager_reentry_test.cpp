// Clicks and ticks that come while the manager deletes or rebuilds its list: rebuilding lets the
// window take its waiting messages (it keeps painting), so they run in the middle of it.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/win/iat_patch.h"
#include "tests/win/mailbox_fixture.h"
#include "tests/win/message_boxes.h"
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

// A stand-in for the DLL's DeleteFileW: at the first deletion it does what `during` says (posts a
// click, or lets a timer come due), then deletes as the real one does.
class DeletionHook {
 public:
  DeletionHook(HMODULE module, std::function<void()> during)
      : during_(std::move(during)),
        patch_(module, "KERNEL32.dll", "DeleteFileW", reinterpret_cast<const void*>(&Delete)) {
    active_ = this;
  }
  ~DeletionHook() { active_ = nullptr; }
  bool Applied() const { return patch_.Applied(); }

 private:
  static BOOL WINAPI Delete(LPCWSTR path) {
    DeletionHook* self = active_;
    if (self && self->during_) std::exchange(self->during_, nullptr)();
    return self->patch_.Original<BOOL(WINAPI*)(LPCWSTR)>()(path);
  }

  static inline DeletionHook* active_ = nullptr;
  std::function<void()> during_;
  test::ImportPatch patch_;
};

class ManagerReentry : public test::MailboxTest {
 protected:
  test::MessageBoxes boxes_{plugin_.Module()};
};

TEST_F(ManagerReentry, AClickOnADeleteButtonWhileADeleteRunsIsIgnored) {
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

TEST_F(ManagerReentry, AStepOfPlayingInOrderDuringARebuildWaitsForTheNextTick) {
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
