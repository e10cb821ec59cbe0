// The listening keys, whatever control of the window has the focus: Ctrl+Up and Ctrl+Down step
// the speed up and down, Ctrl+Left and Ctrl+Right move the playing position 5 seconds back and
// forward. Ctrl counts as the keyboard state has it when the arrow comes. The window takes these
// keys from its controls (the list would move its focus, the slider the volume), and an arrow's
// release after such a press is not a selecting one.
#include <algorithm>
#include <cstdint>

#include "manager/core/play_speed.h"
#include "manager/voce_mail_form.h"

namespace manager {

namespace {

constexpr int kSkipSeconds = 5;

unsigned ArrowBit(WORD key) {
  switch (key) {
    case VK_LEFT: return 1;
    case VK_UP: return 2;
    case VK_RIGHT: return 4;
    case VK_DOWN: return 8;
    default: return 0;
  }
}

}  // namespace

bool TVoce_mail::PreviewMessage(MSG& msg) {
  if (msg.hwnd != Handle() && !IsChild(Handle(), msg.hwnd)) return false;
  const auto key = static_cast<WORD>(msg.wParam);
  const unsigned bit = ArrowBit(key);
  if (!bit) return false;
  if (msg.message == WM_KEYDOWN) {
    if (GetKeyState(VK_CONTROL) >= 0 || !ListeningKeyDown(key)) return false;
    ListeningArrowsDown |= bit;
    return true;
  }
  if (msg.message == WM_KEYUP && (ListeningArrowsDown & bit)) {
    ListeningArrowsDown &= ~bit;
    return true;
  }
  return false;
}

bool TVoce_mail::ListeningKeyDown(WORD key) {
  const int speed = MediaPlayer2.Options().speedPercent;
  switch (key) {
    case VK_UP: SetPlaySpeed(FasterSpeed(speed)); return true;
    case VK_DOWN: SetPlaySpeed(SlowerSpeed(speed)); return true;
    case VK_LEFT: SkipBy(-kSkipSeconds); return true;
    case VK_RIGHT: SkipBy(kSkipSeconds); return true;
    default: return false;
  }
}

// Not before the start; at or past the end the message has ended, as at its own end. A playing
// sound goes on from there with both markers on it, as when played from a point; a stopped one
// starts there at the next Play.
void TVoce_mail::SkipBy(int seconds) {
  if (Rebuilding) return;
  try {
    const auto frames = static_cast<int64_t>(MediaPlayer2.Frames());
    const int64_t to = std::clamp(static_cast<int64_t>(MediaPlayer2.Frame()) + int64_t{seconds} * MediaPlayer2.SampleRate(),
                                  int64_t{0}, frames);
    const bool playing = MediaPlayer2.Playing();
    MediaPlayer2.Seek(static_cast<uint64_t>(to));
    if (playing && to < frames) ZoomDisplay1.SetSelection(static_cast<int32_t>(to), static_cast<int32_t>(to));
  } catch (const ui::EMCIDeviceError&) {
    // No message is open: nothing to move.
  }
}

}  // namespace manager
