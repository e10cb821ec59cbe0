// The listening keys, whatever control of the window has the focus: Ctrl+Up and Ctrl+Down step
// the speed up and down, Ctrl+Left and Ctrl+Right move the playing position 5 seconds back and
// forward. Ctrl counts as the keyboard state has it when the arrow comes. The form's key preview
// takes these keys from its controls (keys.cpp: the list would move its focus, the slider the
// volume), and an arrow's release after such a press is not a selecting one, also when Ctrl was
// let go first.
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

bool TVoce_mail::ListeningKeyDown(WORD key) {
  const int speed = MediaPlayer2.Options().speedPercent;
  switch (key) {
    case VK_UP: SetPlaySpeed(FasterSpeed(speed)); break;
    case VK_DOWN: SetPlaySpeed(SlowerSpeed(speed)); break;
    case VK_LEFT: SkipBy(-kSkipSeconds); break;
    case VK_RIGHT: SkipBy(kSkipSeconds); break;
    default: return false;
  }
  ListeningArrowsDown |= ArrowBit(key);
  return true;
}

bool TVoce_mail::ListeningKeyUp(WORD key) {
  const unsigned bit = ArrowBit(key);
  if (!(ListeningArrowsDown & bit)) return false;
  ListeningArrowsDown &= ~bit;
  return true;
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
