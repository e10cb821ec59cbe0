/*
 * Steps through a fixed table of playing speeds by index. Each speed returned is an entry of that
 * table, so an unlisted percentage is back on it after one step.
 */
#include "manager/core/play_speed.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace manager {

namespace {

constexpr int kOwnSpeed = 100;

// IndexOf falls back on the second entry, so 1x has to stay there.
constexpr std::array kSpeeds = {
    PlaySpeed{75, L"0,75x"}, PlaySpeed{100, L"1x"}, PlaySpeed{125, L"1,25x"},
    PlaySpeed{150, L"1,5x"}, PlaySpeed{200, L"2x"},
};

// The listed speed's place, or 1x's.
size_t IndexOf(int percent) {
  const auto it = std::find_if(kSpeeds.begin(), kSpeeds.end(), [&](const PlaySpeed& s) { return s.Percent == percent; });
  return static_cast<size_t>(std::distance(kSpeeds.begin(), it == kSpeeds.end() ? kSpeeds.begin() + 1 : it));
}

}  // namespace

std::span<const PlaySpeed> PlaySpeeds() { return kSpeeds; }

// 150 goes to 200 and 200 stays; 110 is not listed, counts as 100 and goes to 125.
int FasterSpeed(int percent) { return kSpeeds[std::min(IndexOf(percent) + 1, kSpeeds.size() - 1)].Percent; }

int SlowerSpeed(int percent) {
  const size_t i = IndexOf(percent);
  // The index is unsigned, so 0 is caught before the subtraction could wrap.
  return kSpeeds[i == 0 ? 0 : i - 1].Percent;
}

int SpeedFromSetting(std::optional<uint32_t> percent) {
  if (!percent) return kOwnSpeed;
  // The comparison is unsigned, so the cast to int runs only on a value found in the table.
  return std::any_of(kSpeeds.begin(), kSpeeds.end(), [&](const PlaySpeed& s) { return uint32_t(s.Percent) == *percent; })
             ? static_cast<int>(*percent)
             : kOwnSpeed;
}

}  // namespace manager
