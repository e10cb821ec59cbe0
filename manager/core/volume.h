// The volume slider's scale (0 to 32) against the wave-out level (0 to 65535 in each channel, left
// in the low 16 bits). The two directions are inverse, so a level the slider wrote reads back as
// the same slider value and activating the window changes nothing.
#pragma once

#include <cstdint>

namespace manager {

inline constexpr int kVolumeSteps = 32;

// Both channels at the slider's level: 32 is full volume, 0 mutes.
uint32_t LevelFromSlider(int value);
// The slider value that shows the left channel's level.
int SliderFromLevel(uint32_t volume);

}  // namespace manager
