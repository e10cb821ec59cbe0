// The speeds a message can be heard at, as percent of its own, and how the keys, the waveform's
// menu and the kept value move among them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace manager {

struct PlaySpeed {
  int Percent;
  const wchar_t* Text;  // as the menu lists it
};

// Slowest first.
std::span<const PlaySpeed> PlaySpeeds();
// The next speed up or down, staying at the ends; a speed not listed moves from 1x.
int FasterSpeed(int percent);
int SlowerSpeed(int percent);
// The kept value: a listed speed, or 1x without one.
int SpeedFromSetting(std::optional<uint32_t> percent);

}  // namespace manager
