/*
 * Checks the conversion between a slider position and a packed 32-bit volume level, in each
 * direction and then as a round trip.
 */
#include "manager/core/volume.h"

#include <gtest/gtest.h>

namespace manager {
namespace {

TEST(Volume, SliderValuesSetBothChannels) {
  struct Case {
    int slider;
    uint32_t level;
  };
  // Each half is 65535 * slider / 32, rounded: 10 gives 20479.7, so 0x5000 twice. -1 and 33 are
  // held to the ends.
  for (const Case& c : {Case{0, 0}, Case{1, 0x08000800}, Case{10, 0x50005000}, Case{16, 0x80008000},
                        Case{31, 0xF7FFF7FF}, Case{32, 0xFFFFFFFF}, Case{-1, 0}, Case{33, 0xFFFFFFFF}}) {
    SCOPED_TRACE(c.slider);
    EXPECT_EQ(LevelFromSlider(c.slider), c.level);
  }
}

TEST(Volume, TheLeftChannelRoundsToTheNearestSliderStep) {
  struct Case {
    uint32_t volume;
    int slider;
  };
  // Only the low 16 bits count. 1023 * 32 / 65535 is 0.4995 and stays 0; 1024 just passes a half.
  for (const Case& c : {Case{0xFFFFFFFF, 32}, Case{0x0000FFFF, 32}, Case{0xFFFF0000, 0},
                        Case{1000, 0}, Case{1023, 0}, Case{1024, 1}, Case{20470, 10},
                        Case{63457, 31}, Case{64511, 31}, Case{64512, 32}}) {
    SCOPED_TRACE(c.volume);
    EXPECT_EQ(SliderFromLevel(c.volume), c.slider);
  }
}

TEST(Volume, EveryLevelTheSliderWritesReadsBackAsTheSameValue) {
  for (int v = 0; v <= kVolumeSteps; ++v) EXPECT_EQ(SliderFromLevel(LevelFromSlider(v)), v) << v;
}

}  // namespace
}  // namespace manager
