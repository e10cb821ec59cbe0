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
  bool readable = true;
  std::vector<DWORD> sets;
  std::vector<UINT_PTR> devices;  // every identifier a call named
};
Device* g_device = nullptr;

MMRESULT WINAPI GetVolume(HWAVEOUT device, DWORD* volume) {
  g_device->devices.push_back(reinterpret_cast<UINT_PTR>(device));
  if (!g_device->readable) return MMSYSERR_INVALHANDLE;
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
    device_ = Device{c.device, true, {}, {}};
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
  device_ = Device{0x80008000, true, {}, {}};
  std::vector<DWORD> sets;
  std::vector<int> shown;
  Open([&](const ManagerWindow& w) {
    device_.sets.clear();
    w.Slide(10);
    w.Slide(32);
    w.Slide(0);
    w.Slide(10);
    sets = device_.sets;
    w.Reactivate();
    shown.push_back(SliderPosition(w));
    w.Reactivate();
    shown.push_back(SliderPosition(w));
    EXPECT_EQ(device_.sets, sets) << "activation changed the level";
    Click(w.Exit());
  });
  EXPECT_EQ(sets, (std::vector<DWORD>{0x50005000, 0xFFFFFFFF, 0, 0x50005000}));
  EXPECT_EQ(shown, (std::vector<int>{10, 10}));
  EXPECT_EQ(device_.sets.back(), 0x50005000u) << "the volume of the last activation";
}

// A device whose volume cannot be read is left alone: the slider stays at 0 and closing restores
// nothing, rather than muting the device with a level that was never read.
TEST_F(ManagerVolume, AVolumeThatCannotBeReadIsNeverSet) {
  device_ = Device{0x80008000, false, {}, {}};
  int shown = -1;
  Open([&](const ManagerWindow& w) {
    shown = SliderPosition(w);
    w.Reactivate();
    Click(w.Exit());
  });
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(device_.sets.empty());
  EXPECT_EQ(device_.volume, 0x80008000u);
}

class ManagerDrag : public test::MailboxTest {
 protected:
  static RECT Place(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
  }
  static POINT OnScreen(HWND w, int x, int y) {
    POINT p{x, y};
    ClientToScreen(w, &p);
    return p;
  }
  // A mouse message where the system would send it: to the window that has the capture, else to
  // the one under the point that takes the mouse, in its client coordinates.
  static HWND Mouse(UINT msg, POINT screen) {
    HWND to = GetCapture() ? GetCapture() : WindowFromPoint(screen);
    POINT p = screen;
    ScreenToClient(to, &p);
    SendMessageW(to, msg, 0, MAKELPARAM(p.x, p.y));
    return to;
  }
  static POINT Plus(POINT p, int dx, int dy) { return {p.x + dx, p.y + dy}; }
};

TEST_F(ManagerDrag, PressingTheBackgroundWithAnyButtonDragsTheWindowByTheMouse) {
  Make(L"a.wav", 200);
  struct Case {
    UINT down, up;
  };
  Open([&](const ManagerWindow& w) {
    const HWND panel = w.Panel1();
    struct Spot {
      HWND control;
      int x, y;
    };
    for (const Spot& spot : {Spot{w.Image2(), 300, 2}, Spot{w.Image3(), 296, 72}, Spot{panel, 2, 100}}) {
      for (const Case& c : {Case{WM_LBUTTONDOWN, WM_LBUTTONUP}, Case{WM_RBUTTONDOWN, WM_RBUTTONUP},
                            Case{WM_MBUTTONDOWN, WM_MBUTTONUP}}) {
        SCOPED_TRACE(testing::Message() << spot.x << " " << c.down);
        const RECT start = Place(w.Form());
        const POINT pressed = OnScreen(spot.control, spot.x, spot.y);
        EXPECT_EQ(Mouse(c.down, pressed), spot.control) << "the press went elsewhere";
        EXPECT_EQ(GetCapture(), panel);
        // The window follows the mouse, so the mouse keeps its place on the window.
        Mouse(WM_MOUSEMOVE, Plus(pressed, 25, -7));
        RECT moved = Place(w.Form());
        EXPECT_EQ(moved.left - start.left, 25);
        EXPECT_EQ(moved.top - start.top, -7);
        EXPECT_EQ(moved.right - moved.left, 547);
        EXPECT_EQ(moved.bottom - moved.top, 208);
        Mouse(WM_MOUSEMOVE, Plus(pressed, 20, -4));
        moved = Place(w.Form());
        EXPECT_EQ(moved.left - start.left, 20);
        EXPECT_EQ(moved.top - start.top, -4);
        Mouse(c.up, Plus(pressed, 20, -4));
        EXPECT_EQ(GetCapture(), nullptr);
        Mouse(WM_MOUSEMOVE, Plus(pressed, 70, 40));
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
      int x, y;
      UINT down, up;
    };
    const Case cases[] = {
        {list, 200, 40, WM_LBUTTONDOWN, WM_LBUTTONUP},
        {w.DeleteChecked(), 10, 10, WM_RBUTTONDOWN, WM_RBUTTONUP},  // a left click would delete
        {w.Header(), 5, 5, WM_LBUTTONDOWN, WM_LBUTTONUP},
        {w.At(L"Static", 404, 12), 30, 10, WM_RBUTTONDOWN, WM_RBUTTONUP},
        {w.At(L"Static", 520, 54), 5, 5, WM_LBUTTONDOWN, WM_LBUTTONUP},
        {w.Slider(), 60, 5, WM_LBUTTONDOWN, WM_LBUTTONUP},
        {w.Display(), 40, 40, WM_LBUTTONDOWN, WM_LBUTTONUP},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
      const RECT start = Place(w.Form());
      const POINT pressed = OnScreen(c.control, c.x, c.y);
      EXPECT_EQ(WindowFromPoint(pressed), c.control) << "the press would go elsewhere";
      // A list view follows a press until the button comes up: it is already waiting.
      if (c.control == list) PostMessageW(list, c.up, 0, MAKELPARAM(c.x, c.y));
      Mouse(c.down, pressed);
      EXPECT_NE(GetCapture(), w.Panel1());
      Mouse(WM_MOUSEMOVE, Plus(pressed, 30, 20));
      Mouse(c.up, Plus(pressed, 30, 20));
      test::PumpMessages(20);
      const RECT after = Place(w.Form());
      EXPECT_EQ(after.left, start.left);
      EXPECT_EQ(after.top, start.top);
    }
    Click(w.Exit());
  });
}

}  // namespace
