/*
 * Checks the list of playback speeds, the steps between neighbours and the reading of a stored
 * speed. Speeds are whole percents, and 100 is what an absent or unlisted value falls back to.
 */
#include "manager/core/play_speed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace manager {
namespace {

TEST(PlaySpeed, TheMenuListsFiveSpeedsSlowestFirst) {
  std::vector<int> percents;
  std::vector<std::wstring> texts;
  for (const PlaySpeed& s : PlaySpeeds()) {
    percents.push_back(s.Percent);
    texts.emplace_back(s.Text);
  }
  EXPECT_EQ(percents, (std::vector<int>{75, 100, 125, 150, 200}));
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"0,75x", L"1x", L"1,25x", L"1,5x", L"2x"}));
}

// At either end a step returns the same speed. An unlisted 90 steps as if it were 100, so it goes
// to 125 or 75.
TEST(PlaySpeed, StepsMoveOneSpeedAndStopAtTheEnds) {
  struct Case {
    int from, faster, slower;
  };
  const Case cases[] = {{75, 100, 75}, {100, 125, 75}, {125, 150, 100}, {150, 200, 125}, {200, 200, 150},
                        {90, 125, 75}};  // unlisted: from 1x
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(FasterSpeed(c.from), c.faster);
    EXPECT_EQ(SlowerSpeed(c.from), c.slower);
  }
}

// A stored number must match exactly; 74 and 110 are not moved to the nearest speed.
TEST(PlaySpeed, TheKeptValueIsAListedSpeedOrOneX) {
  EXPECT_EQ(SpeedFromSetting(std::nullopt), 100);
  for (const uint32_t listed : {75u, 100u, 125u, 150u, 200u}) EXPECT_EQ(SpeedFromSetting(listed), int(listed));
  for (const uint32_t other : {0u, 74u, 110u, 201u, 0xFFFFFFFFu}) EXPECT_EQ(SpeedFromSetting(other), 100) << other;
}

}  // namespace
}  // namespace manager
