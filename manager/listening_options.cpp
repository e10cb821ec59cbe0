// How messages are heard: the speed (same pitch), one gain that levels a quiet message, and
// skipping long silences and the busy tone at the end. Each is kept for the user in the settings
// key, read when the window is created and written when it changes; the waveform's right-click
// menu shows and changes them.
#include <vector>

#include "manager/core/play_speed.h"
#include "manager/voce_mail_form.h"
#include "settings/manager_values.h"
#include "ui/popup_menu.h"

namespace manager {

namespace {

enum MenuCommand : UINT { kLevel = 1, kSkip, kFirstSpeed };

bool Flag(const char* name) { return settings::ReadManagerValue(name).value_or(0) != 0; }

}  // namespace

void TVoce_mail::LoadListeningOptions() {
  MediaPlayer2.SetSpeed(SpeedFromSetting(settings::ReadManagerValue(settings::kPlaySpeed)));
  MediaPlayer2.SetLevelling(Flag(settings::kPlayLevel));
  MediaPlayer2.SetSkipping(Flag(settings::kPlaySkip));
}

void TVoce_mail::SetPlaySpeed(int percent) {
  if (percent == MediaPlayer2.Options().speedPercent) return;
  MediaPlayer2.SetSpeed(percent);
  settings::WriteManagerValue(settings::kPlaySpeed, static_cast<uint32_t>(percent));
}

void TVoce_mail::SetLevelling(bool on) {
  MediaPlayer2.SetLevelling(on);
  settings::WriteManagerValue(settings::kPlayLevel, on);
}

void TVoce_mail::SetSkipping(bool on) {
  MediaPlayer2.SetSkipping(on);
  settings::WriteManagerValue(settings::kPlaySkip, on);
}

void TVoce_mail::ZoomDisplay1ContextMenu(int x, int y) {
  POINT screen{x, y};
  ClientToScreen(ZoomDisplay1.Handle(), &screen);
  const audio::PlayOptions& options = MediaPlayer2.Options();
  std::vector<ui::MenuItem> items;
  UINT id = kFirstSpeed;
  for (const PlaySpeed& s : PlaySpeeds()) items.push_back({id++, s.Text, s.Percent == options.speedPercent});
  items.push_back({0, nullptr});
  items.push_back({kLevel, L"Выровнять громкость", options.level});
  items.push_back({kSkip, L"Пропускать тишину", options.skipSilence});
  const UINT command = ui::PopupMenu(items).Track(Handle(), screen);
  if (command == kLevel)
    SetLevelling(!options.level);
  else if (command == kSkip)
    SetSkipping(!options.skipSilence);
  else if (command >= kFirstSpeed && command < kFirstSpeed + PlaySpeeds().size())
    SetPlaySpeed(PlaySpeeds()[command - kFirstSpeed].Percent);
}

}  // namespace manager
