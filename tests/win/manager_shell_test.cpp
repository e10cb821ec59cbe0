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
#include "tests/win/sound_sink.h"
#include "tests/win/wave_file.h"

namespace {

using test::Click;
using test::ManagerWindow;

// The first wave-out device as the stand-ins keep it.
struct Device {
  DWORD volume = 0;
  bool readable = true;
  std::vector<DWORD> sets;
  std::vector<UINT_PTR> devices;  // every identifier a call named
  // With these, the sounds the DLL opens are the device's: Windows applies a volume set on device 0
  // to every sound open on it, which Wine does not (it refuses device 0), so the stand-in sets it on
  // each of them through the real calls.
  decltype(&waveOutOpen) open = nullptr;
  decltype(&waveOutSetVolume) setOnSound = nullptr;
  std::vector<UINT> opened;  // the device each sound was opened on
  std::vector<HWAVEOUT> sounds;
};

Device DeviceOf(DWORD volume, bool readable) {
  Device d;
  d.volume = volume;
  d.readable = readable;
  return d;
}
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
  if (g_device->setOnSound)
    for (HWAVEOUT sound : g_device->sounds) g_device->setOnSound(sound, volume);  // closed ones refuse
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI OpenSound(HWAVEOUT* sound, UINT device, const WAVEFORMATEX* format, DWORD_PTR callback,
                          DWORD_PTR instance, DWORD flags) {
  g_device->opened.push_back(device);
  const MMRESULT opened = g_device->open(sound, device, format, callback, instance, flags);
  if (opened == MMSYSERR_NOERROR && sound) {
    g_device->sounds.push_back(*sound);
    g_device->setOnSound(*sound, g_device->volume);
  }
  return opened;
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
    device_ = DeviceOf(c.device, true);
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
  device_ = DeviceOf(0x80008000, true);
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
  device_ = DeviceOf(0x80008000, false);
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

// The slider's level is the level of the sound that plays: the player opens its sounds on the
// first device, whose volume the slider sets, also while a message plays.
class ManagerVolumeHeard : public ManagerVolume {
 protected:
  void SetUp() override {
    ManagerVolume::SetUp();
    ASSERT_TRUE(sink_.Problem().empty()) << sink_.Problem();
    ASSERT_TRUE(open_.Applied());
  }
  void Hear() {
    device_.open = open_.Original<decltype(&waveOutOpen)>();
    device_.setOnSound = set_.Original<decltype(&waveOutSetVolume)>();
  }

  test::SoundSink sink_;
  test::ImportPatch open_{plugin_.Module(), "WINMM.dll", "waveOutOpen", reinterpret_cast<const void*>(&OpenSound)};
};

TEST_F(ManagerVolumeHeard, TheSlidersLevelIsTheLevelOfTheSoundPlaying) {
  ASSERT_TRUE(test::WriteToneFile(mailbox_ + L"\\a.wav", {8000, 16, 1, 2000}));
  device_ = DeviceOf(0x80008000, true);
  Hear();
  double full = 0, quarter = 0, later = 0;
  Open([&](const ManagerWindow& w) {
    w.Slide(32);
    w.ClickRow(0);
    sink_.Mark();
    Click(w.At(L"Button", 184, 168));  // Play
    full = sink_.Loudness(200, 600);
    while (sink_.Elapsed() < 700) test::PumpMessages(5);
    w.Slide(8);
    quarter = sink_.Loudness(1200, 1600);
    Click(w.At(L"Button", 208, 168));  // Stop
    w.Slide(16);
    sink_.Mark();
    Click(w.At(L"Button", 184, 168));  // the rest, at the level set while stopped
    later = sink_.Loudness(100, 300);
    Click(w.Exit());
  });
  ASSERT_GT(full, 1000);
  EXPECT_NEAR(quarter / full, 8.0 / 32, 0.04) << "set while the message played";
  EXPECT_NEAR(later / full, 16.0 / 32, 0.06);
  ASSERT_FALSE(device_.opened.empty());
  for (const UINT id : device_.opened) EXPECT_EQ(id, 0u) << "the first device";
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
