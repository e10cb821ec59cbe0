/*
 * Converts between slider steps and 16-bit channel levels, rounding to the nearest in both
 * directions: 16 becomes 32768, which reads back as 16.
 */
#include "manager/core/volume.h"

#include <algorithm>

namespace manager {

namespace {

constexpr uint32_t kFullChannel = 0xFFFF;

// round(n / d) for non-negative values.
constexpr uint32_t DivideRounded(uint32_t n, uint32_t d) { return (n + d / 2) / d; }

}  // namespace

uint32_t LevelFromSlider(int value) {
  // Clamped before the cast, which would turn -1 into a huge level instead of silence.
  const auto v = static_cast<uint32_t>(std::clamp(value, 0, kVolumeSteps));
  const uint32_t channel = DivideRounded(v * kFullChannel, kVolumeSteps);
  return channel | (channel << 16);
}

int SliderFromLevel(uint32_t volume) {
  const uint32_t left = volume & kFullChannel;
  return static_cast<int>(DivideRounded(left * kVolumeSteps, kFullChannel));
}

}  // namespace manager
