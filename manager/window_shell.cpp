// The window itself: its background and the volume at every activation, the volume slider, the
// volume put back at closing, dragging by the background, and Exit.
#include <windows.h>
#include <mmsystem.h>

#include "manager/core/volume.h"
#include "manager/manager_state.h"
#include "manager/voce_mail_form.h"

namespace manager {

namespace {

// The first wave-out device, by its identifier.
const auto kFirstDevice = reinterpret_cast<HWAVEOUT>(0);

}  // namespace

void TVoce_mail::FormActivate() {
  Image2.LoadFromResource(L"BACKGROUND");
  Image3.LoadFromResource(L"BACKGROUND");
  // A failed read leaves the saved volume as it was.
  DWORD volume = 0;
  if (waveOutGetVolume(kFirstDevice, &volume) == MMSYSERR_NOERROR) Shared().SavedVolume = volume;
  // A changed value writes the level back through Slider1Change, both channels from the left.
  Slider1.SetValue(SliderFromLevel(Shared().SavedVolume.value_or(0)));
}

void TVoce_mail::Slider1Change() { waveOutSetVolume(kFirstDevice, LevelFromSlider(Slider1.Value())); }

void TVoce_mail::FormClose() {
  if (Shared().SavedVolume) waveOutSetVolume(kFirstDevice, *Shared().SavedVolume);
}

POINT TVoce_mail::OnPanel1(HWND sender, int x, int y) const {
  POINT p{x, y};
  MapWindowPoints(sender, Panel1.Handle(), &p, 1);
  return p;
}

void TVoce_mail::Panel1MouseDown(HWND sender, ui::MouseButton, int x, int y) {
  Shared().DragStart = OnPanel1(sender, x, y);
  Shared().Dragging = true;
  SetCapture(Panel1.Handle());
}

void TVoce_mail::Panel1MouseMove(HWND sender, int x, int y) {
  if (!Shared().Dragging) return;
  const POINT p = OnPanel1(sender, x, y);
  RECT r{};
  GetWindowRect(Handle(), &r);
  MoveWindow(Handle(), r.left + p.x - Shared().DragStart.x, r.top + p.y - Shared().DragStart.y,
             r.right - r.left, r.bottom - r.top, TRUE);
}

void TVoce_mail::Panel1MouseUp(HWND, ui::MouseButton, int, int) {
  if (!Shared().Dragging) return;
  Shared().Dragging = false;
  ReleaseCapture();
}

void TVoce_mail::SpeedButton4Click() { SetModalResult(1); }

}  // namespace manager
