// The manager window itself: the volume it reads at each activation, sets from its slider and puts
// back at closing (through recording stand-ins for the two winmm imports of the shipped DLL), and
// dragging the borderless window by its background.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <mmsystem.h>

#include <vector>

#include "tests/win/iat_patch.h"
#include "tests/win/mailbox_fixture.h"

namespace {

using test::Click;
using test::ManagerWindow;

// The first wave-out device as the stand-ins keep it.
struct Device {
  DWORD volume = 0;
  std::vector<DWORD> sets;
  std::vector<UINT_PTR> devices;  // every identifier a call named
};
Device* g_device = nullptr;

MMRESULT WINAPI GetVolume(HWAVEOUT device, DWORD* volume) {
  g_device->devices.push_back(reinterpret_cast<UINT_PTR>(device));
  *volume = g_device->volume;
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI SetVolume(HWAVEOUT device, DWORD volume) {
  g_device->devices.push_back(reinterpret_cast<UINT_PTR>(device));
  g_device->sets.push_back(volume);
  g_device->volume = volume;
  return MMSYSERR_NOERROR;
}

int SliderPosition(const ManagerWindow& w) {
  return static_cast<int>(SendMessageW(w.Slider(), TBM_GETPOS, 0, 0));
}

// Another window takes the activation, then the manager gets it back.
void Reactivate(const ManagerWindow& w) {
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr,
                               nullptr, nullptr, nullptr);
  SetActiveWindow(other);
  SetActiveWindow(w.Form());
  DestroyWindow(other);
  SetActiveWindow(w.Form());
}

class ManagerVolume : public test::MailboxTest {
 protected:
  void SetUp() override {
    MailboxTest::SetUp();
    g_device = &device_;
  }
  void TearDown() override {
    g_device = nullptr;
    MailboxTest::TearDown();
  }

  Device device_;
  test::ImportPatch get_{plugin_.Module(), "WINMM.dll", "waveOutGetVolume",
                         reinterpret_cast<const void*>(&GetVolume)};
  test::ImportPatch set_{plugin_.Module(), "WINMM.dll", "waveOutSetVolume",
                         reinterpret_cast<const void*>(&SetVolume)};
};

TEST_F(ManagerVolume, ActivationShowsTheLeftChannelAndSetsBothFromIt) {
  ASSERT_TRUE(get_.Applied());
  ASSERT_TRUE(set_.Applied());
  struct Case {
    DWORD device;
    int shown;
    std::vector<DWORD> setWhileOpen;
  };
  const Case cases[] = {
      {0xFFFFFFFF, 32, {0xFFFFFFFF}},
      {0x1234FFFF, 32, {0xFFFFFFFF}},
      {0xFFFF0000 | 1000, 0, {}},  // the slider keeps its 0: nothing is written
      {0x00005000, 10, {0x50005000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    device_ = Device{c.device, {}, {}};
    int shown = -1;
    std::vector<DWORD> whileOpen;
    Open([&](const ManagerWindow& w) {
      shown = SliderPosition(w);
      whileOpen = device_.sets;
      Click(w.Exit());
    });
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(whileOpen, c.setWhileOpen);
    ASSERT_FALSE(device_.sets.empty());
    EXPECT_EQ(device_.sets.back(), c.device) << "closing puts back the volume of the activation";
    for (UINT_PTR id : device_.devices) EXPECT_EQ(id, 0u);
  }
}

TEST_F(ManagerVolume, TheSliderSetsBothChannelsAndALaterActivationKeepsItsLevel) {
  device_ = Device{0x80008000, {}, {}};
  std::vector<DWORD> sets;
  std::vector<int> shown;
  Open([&](const ManagerWindow& w) {
    device_.sets.clear();
    w.Slide(10);
    w.Slide(32);
    w.Slide(0);
    w.Slide(10);
    sets = device_.sets;
    Reactivate(w);
    shown.push_back(SliderPosition(w));
    Reactivate(w);
    shown.push_back(SliderPosition(w));
    EXPECT_EQ(device_.sets, sets) << "activation changed the level";
    Click(w.Exit());
  });
  EXPECT_EQ(sets, (std::vector<DWORD>{0x50005000, 0xFFFFFFFF, 0, 0x50005000}));
  EXPECT_EQ(shown, (std::vector<int>{10, 10}));
  EXPECT_EQ(device_.sets.back(), 0x50005000u) << "the volume of the last activation";
}

class ManagerDrag : public test::MailboxTest {
 protected:
  static RECT Place(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
  }
  static void Send(HWND w, UINT msg, int x, int y, WPARAM keys = 0) {
    SendMessageW(w, msg, keys, MAKELPARAM(x, y));
  }
};

TEST_F(ManagerDrag, PressingTheBackgroundWithAnyButtonDragsTheWindowByTheMouse) {
  Make(L"a.wav", 200);
  struct Case {
    UINT down, up;
  };
  Open([&](const ManagerWindow& w) {
    const HWND panel = w.Panel1();
    for (HWND pressed : {w.Image2(), w.Image3(), panel}) {
      for (const Case& c : {Case{WM_LBUTTONDOWN, WM_LBUTTONUP}, Case{WM_RBUTTONDOWN, WM_RBUTTONUP},
                            Case{WM_MBUTTONDOWN, WM_MBUTTONUP}}) {
        SCOPED_TRACE(c.down);
        const RECT start = Place(w.Form());
        POINT p{30, 40};  // in the pressed control, so this much into the panel:
        POINT onPanel = p;
        MapWindowPoints(pressed, panel, &onPanel, 1);
        Send(pressed, c.down, p.x, p.y);
        EXPECT_EQ(GetCapture(), panel);
        // The mouse moves 25 right and 7 up; the window follows, so the mouse is back where it
        // was on the panel.
        Send(panel, WM_MOUSEMOVE, onPanel.x + 25, onPanel.y - 7);
        RECT moved = Place(w.Form());
        EXPECT_EQ(moved.left - start.left, 25);
        EXPECT_EQ(moved.top - start.top, -7);
        EXPECT_EQ(moved.right - moved.left, 547);
        Send(panel, WM_MOUSEMOVE, onPanel.x - 5, onPanel.y + 3);
        moved = Place(w.Form());
        EXPECT_EQ(moved.left - start.left, 20);
        EXPECT_EQ(moved.top - start.top, -4);
        Send(panel, c.up, onPanel.x, onPanel.y);
        EXPECT_EQ(GetCapture(), nullptr);
        Send(panel, WM_MOUSEMOVE, onPanel.x + 50, onPanel.y + 50);
        EXPECT_EQ(Place(w.Form()).left, moved.left) << "moved after the release";
      }
    }
    Click(w.Exit());
  });
}

TEST_F(ManagerDrag, PressingAControlOnTheBackgroundDoesNotDrag) {
  Make(L"a.wav", 200);
  Open([&](const ManagerWindow& w) {
    const HWND list = w.List();
    struct Case {
      HWND control;
      UINT down, up;
    };
    const Case cases[] = {
        {list, WM_LBUTTONDOWN, WM_LBUTTONUP},
        {w.DeleteChecked(), WM_RBUTTONDOWN, WM_RBUTTONUP},  // a left click would delete
        {w.Header(), WM_LBUTTONDOWN, WM_LBUTTONUP},
        {w.At(L"Static", 404, 12), WM_RBUTTONDOWN, WM_RBUTTONUP},
        {w.At(L"Static", 520, 54), WM_LBUTTONDOWN, WM_LBUTTONUP},
        {w.Slider(), WM_LBUTTONDOWN, WM_LBUTTONUP},
        {w.Display(), WM_LBUTTONDOWN, WM_LBUTTONUP},
    };
    for (const Case& c : cases) {
      const RECT start = Place(w.Form());
      // A list view follows a press until the button comes up: it is already waiting.
      if (c.control == list) PostMessageW(list, c.up, 0, MAKELPARAM(300, 120));
      Send(c.control, c.down, 2, 2);
      EXPECT_NE(GetCapture(), w.Panel1());
      Send(c.control, WM_MOUSEMOVE, 40, 30);
      Send(w.Panel1(), WM_MOUSEMOVE, 200, 100);
      Send(c.control, c.up, 40, 30);
      test::PumpMessages(20);
      const RECT after = Place(w.Form());
      EXPECT_EQ(after.left, start.left);
      EXPECT_EQ(after.top, start.top);
    }
    Click(w.Exit());
  });
}

}  // namespace
