// The builder's wind panel and crew quality chooser: stepping through their names, what they
// take from a scenario's status and give back to it.
#include <gtest/gtest.h>

#include "battle/game_status.h"
#include "frontend/builder_wind.h"
#include "frontend/crew_quality.h"

namespace {

// Step moves within 0 to last, both included, so last is the highest index and not the number of
// names: velocity has eight values, 0 to 7.
TEST(WindPanel, StepsWrapAtBothEnds) {
  struct Case {
    bool up;
    int value, last, expect;
  } const cases[] = {
      {false, 0, WINDCOND::kLastVelocity, 7},  // Becalmed, stepped down, is a Hurricane
      {true, 7, WINDCOND::kLastVelocity, 0},   // and a Hurricane, stepped up, is Becalmed
      {true, 7, WINDCOND::kLastDirection, 0},  // NorthWest turns to North
      {true, 5, WINDCOND::kLastChange, 0},
      {false, 0, WINDCOND::kLastChange, 5},
      {true, 2, WINDCOND::kLastChange, 3},
      {false, 4, WINDCOND::kLastVelocity, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(WINDCOND::Step(c.up, c.value, c.last), c.expect) << c.value;
  EXPECT_STREQ(WINDCOND::VelocityName(WINDCOND::Step(false, 0, 7)), "Hurricane");
  EXPECT_STREQ(WINDCOND::VelocityName(WINDCOND::Step(true, 7, 7)), "Becalmed");
}

TEST(WindPanel, AScenariosWindReadsBackUnchanged) {
  GAMESTATUS status;
  // The status has the wind as a bit and the threshold counted from 1, while the panel has indices
  // from 0. Bit 1 becomes direction 0, and threshold 6 becomes change 5, which is shown as "6".
  status.windDirection = 1;  // from the North
  status.windStrength = 4;
  status.windThreshold = 6;
  WINDCOND wind;
  wind.FromStatus(status);
  EXPECT_STREQ(WINDCOND::DirectionName(wind.direction), "North");
  EXPECT_STREQ(WINDCOND::VelocityName(wind.velocity), "Heavy Breeze");
  EXPECT_STREQ(WINDCOND::ChangeName(wind.change), "6");
  // A second status is written, so the values checked can't be left over from the first.
  GAMESTATUS saved;
  wind.ToStatus(saved);
  EXPECT_EQ(saved.windDirection, 1);
  EXPECT_EQ(saved.windStrength, 4);
  EXPECT_EQ(saved.windThreshold, 6);
}

TEST(WindPanel, AnyStatusGivesIndicesInsideTheNameTables) {
  // Strength is held to 0 to 7, and threshold less one to 0 to 5, so 100 gives 5 and -128 gives 0.
  // With several wind bits set the lowest counts: 0x12 has bits 1 and 4 and gives direction 1. No
  // bit at all gives 0.
  struct Case {
    int8_t strength, threshold;
    uint8_t wind;
    int velocity, change, direction;
  } const cases[] = {
      {-3, 0, 0, 0, 0, 0},   {9, 1, 0x80, 7, 0, 7},     {127, 100, 0x12, 7, 5, 1},
      {7, 7, 0x40, 7, 5, 6}, {0, -128, 0xFF, 0, 0, 0},
  };
  for (const Case& c : cases) {
    GAMESTATUS status;
    status.windStrength = c.strength;
    status.windThreshold = c.threshold;
    status.windDirection = c.wind;
    WINDCOND wind;
    wind.FromStatus(status);
    EXPECT_EQ(wind.velocity, c.velocity) << int(c.strength);
    EXPECT_EQ(wind.change, c.change) << int(c.threshold);
    EXPECT_EQ(wind.direction, c.direction) << int(c.wind);
  }
}

// Only AVERAGE is shortened for the ship's row. The steps go round from 1 to 5, so 5 goes up to 1
// and 1 goes down to 5; 0 isn't a quality.
TEST(CrewQualityChooser, RowTextsAndSteps) {
  struct Case {
    const char* name;
    const char* cell;
  } const cases[] = {{"POOR", "Poor"}, {"GREEN", "Green"}, {"AVERAGE", "Avg"}, {"CRACK", "Crack"}, {"ELITE", "Elite"}};
  for (const Case& c : cases) EXPECT_EQ(CrewQualityCellText(c.name), c.cell);
  EXPECT_EQ(StepCrewQuality(5, true), 1);
  EXPECT_EQ(StepCrewQuality(1, false), 5);
  EXPECT_EQ(StepCrewQuality(3, true), 4);
  EXPECT_EQ(StepCrewQuality(3, false), 2);
}

}  // namespace
