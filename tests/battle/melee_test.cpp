/*
 * Checks how fouled ships of opposing sides fight hand to hand: what a roll and the strength ratio
 * decide, what each side loses, how the result is worded and which groups fight at all. A test
 * lays out ships, fouls them into a group and scripts the random draw before the fight. It then
 * either calls Collect and after it Resolve on a MELEESHIPS, or lets ResolveMelees handle the
 * groups. Ships, Status and the recorded notices are shared state, so cases rebuild the battle and
 * clear the notices before they look at them.
 */
#include "battle/melee.h"

#include "battle/fouling.h"
#include "rules_fixture.h"

namespace {

class Melee : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    Status->running = 1;
  }
  // Halves the crew on every station: half the strength (263 against 525).
  static void Halve(int ship) {
    for (int16_t& men : Ship(ship).stationMen) men = static_cast<int16_t>(men / 2);
  }
  // Gives an empty text when nothing was recorded, since back() on an empty list is undefined.
  static std::string Report() { return notice::Recorded().empty() ? "" : notice::Recorded().back().text; }
};

TEST_F(Melee, CasualtiesByTheMeleeTotal) {
  // The total t is the roll plus the strength ratio in tenths, so an even fight adds 10. A loss of
  // 100 percent means capture: the stronger side falls up to 15, the weaker from 35 on. The rows
  // sit on both edges of the bands.
  const struct {
    int t, stronger, weaker;
  } cases[] = {{13, 100, 5},  {14, 100, 10}, {15, 100, 10}, {16, 20, 10}, {17, 20, 10}, {18, 15, 10},
               {20, 15, 10},  {21, 10, 10},  {30, 10, 10},  {31, 10, 15}, {32, 10, 15}, {33, 10, 20},
               {34, 10, 20},  {35, 10, 100}, {36, 10, 100}, {37, 5, 100}, {47, 5, 100}, {48, 0, 100}};
  for (const auto& c : cases) {
    // Starting at -1 makes an output that is never written fail the comparison.
    int stronger = -1, weaker = -1;
    MELEESHIPS::CasualtyPcts(c.t, stronger, weaker);
    EXPECT_EQ(stronger, c.stronger) << c.t;
    EXPECT_EQ(weaker, c.weaker) << c.t;
  }
}

TEST_F(Melee, TheRollAndTheStrengthRatioDecide) {
  // roll (1..30), the side-1 ship's strength made double or nothing, the winner.
  const struct {
    // A winner of 255 means nobody is captured. Even ships add 10 to the roll: 5 gives 15 and side
    // 2 wins, 25 gives 35 and side 1 wins. Double strength adds 20, so 15 is already enough.
    // Against a ship of no strength the ratio adds 0, and a roll of 15 still loses.
    int roll;
    const char* setup;
    int winner;
  } cases[] = {
      {5, "equal", 2}, {6, "equal", 255}, {24, "equal", 255}, {25, "equal", 1},
      {1, "double", 255}, {14, "double", 255}, {15, "double", 1},
      {15, "weak side 2", 2}, {16, "weak side 2", 255},
  };
  for (const auto& c : cases) {
    MakeBattle({{1, {0, 0}}, {2, {20, 0}}});
    FoulGroup({0, 1});
    const std::string setup = c.setup;
    // This puts 175 more men than the usual 50 in the boarding party. They add 525, three for each
    // man.
    if (setup == "double") Ship(0).stationMen[1] = 225;  // 1050 against 525
    if (setup == "weak side 2")
      for (int16_t& men : Ship(1).stationMen) men = 0;
    EXPECT_EQ(MeleeStrength(0), setup == "double" ? 1050 : 525);
    MELEESHIPS melee;
    ASSERT_EQ(melee.Collect(0), 1);
    // The scripted draw counts from 0 and the roll from 1.
    random_for_test::Script({c.roll - 1});
    EXPECT_EQ(melee.Resolve(), c.winner) << c.roll << " " << c.setup;
  }
}

// The strength ratio counts at most 2:1 (20 tenths): a side three times as strong rolls as one
// twice as strong.
TEST_F(Melee, TheStrengthRatioStopsAtTwoToOne) {
  for (int boarders : {225, 400, 1000}) {
    MakeBattle({{1, {0, 0}}, {2, {20, 0}}});
    FoulGroup({0, 1});
    Ship(0).current.crew = 2000;
    Ship(0).stationMen[1] = static_cast<int16_t>(boarders);
    ASSERT_GE(MeleeStrength(0), 2 * MeleeStrength(1));
    // With the ratio held at 20, a roll of 14 makes 34 and captures nobody, while 15 makes 35 and
    // wins. An uncapped ratio would let the larger parties win on 14 too.
    for (const auto& [roll, winner] : {std::pair{14, 255}, std::pair{15, 1}}) {
      MELEESHIPS melee;
      ASSERT_EQ(melee.Collect(0), 1);
      random_for_test::Script({roll - 1});
      EXPECT_EQ(melee.Resolve(), winner) << boarders << " boarders, roll " << roll;
    }
  }
}

TEST_F(Melee, LossesComeFromTheBoardersFirstThenByShare) {
  MakeBattle({{1, {0, 0}}, {2, {20, 0}}});
  SHIPCLASS& s = Ship(0);
  EXPECT_EQ(MELEESHIPS::ApplyLosses(0, 10), 31);  // 10% of 300 men, plus one
  EXPECT_EQ(s.stationMen[1], 19);
  EXPECT_EQ(s.current.crew, 269);
  // 20 percent of 269 is 53, plus one. Of the 35 men left to share among 250, station 0 loses 21,
  // station 2 loses 8 and station 3 the remaining 6.
  EXPECT_EQ(MELEESHIPS::ApplyLosses(0, 20), 54);  // 19 boarders, then 35 shared 150:60:40
  EXPECT_EQ(s.stationMen[1], 0);
  EXPECT_EQ(s.stationMen[0], 150 - 21);
  EXPECT_EQ(s.stationMen[2], 60 - 8);
  EXPECT_EQ(s.stationMen[3], 40 - 6);
  EXPECT_EQ(MELEESHIPS::ApplyLosses(0, 0), 0);
  // A loss of 100 percent takes exactly the men there are, without the extra one, and a loss of 0
  // takes none.
  EXPECT_EQ(MELEESHIPS::ApplyLosses(0, 100), 129 + 52 + 34);
  EXPECT_EQ(s.state, 3);
  EXPECT_EQ(s.stationMen[0] + s.stationMen[1] + s.stationMen[2] + s.stationMen[3], 0);

  // Nobody left on the stations: the crew still falls, but never below nobody.
  SHIPCLASS& t = Ship(1);
  for (int16_t& men : t.stationMen) men = 0;
  t.stationMen[1] = 10;
  t.current.crew = 5;
  // The percentage is taken from the 10 men on the stations, not from the crew of 5: 2 plus one.
  EXPECT_EQ(MELEESHIPS::ApplyLosses(1, 20), 3);
  EXPECT_EQ(t.current.crew, 2);
  t.stationMen[1] = 1;
  EXPECT_EQ(MELEESHIPS::ApplyLosses(1, 50), 1);
  t.stationMen[1] = 100;
  t.current.crew = 5;
  // This loses 51 men against a crew of 5, so the crew stops at 0.
  MELEESHIPS::ApplyLosses(1, 50);
  EXPECT_EQ(t.current.crew, 0);
}

TEST_F(Melee, ReportTexts) {
  const struct {
    std::vector<ShipAt> ships;
    std::vector<int> halved;
    int roll;
    const char* report;
  } cases[] = {
      {{{1, {0, 0}}, {2, {20, 0}}}, {}, 25,
       "The S1 was boarded and captured by the S0.  The S0 suffered 31 crew casualties.  The entire crew of "
       "the S1 has been captured and taken prisoner!"},
      {{{1, {0, 0}}, {1, {0, 20}}, {2, {20, 0}}}, {0, 1}, 1,
       "The S0, and the S1 were boarded and captured by the S2.  The entire crew of the S0, and the S1 has been "
       "captured and taken prisoner!  The S2 suffered 16 crew casualties."},
      {{{1, {0, 0}}, {1, {0, 20}}, {2, {20, 0}}}, {}, 1,
       "The S0, and the S1 ships engaged in hand-to-hand combat with the S2.  The S0 suffered 31 crew "
       "casualties.  The S1 suffered 31 crew casualties.  The S2 suffered 31 crew casualties."},
      {{{1, {0, 0}}, {1, {0, 20}}, {2, {20, 0}}}, {}, 28,
       "The S2 was boarded and captured by the S0, and the S1.  The S0, and the S1 did not lose any crew "
       "members.  The entire crew of the S2 has been captured and taken prisoner!"},
  };
  for (const auto& c : cases) {
    MakeBattle(c.ships);
    std::vector<int> all;
    for (size_t i = 0; i < c.ships.size(); ++i) all.push_back(static_cast<int>(i));
    FoulGroup(all);
    // Two halved ships together make 526 against 525, which still counts as an even ratio of 10. A
    // roll of 1 then gives 11: side 1 is captured and the S2 loses 5 percent of 300 plus one, 16
    // men.
    for (int i : c.halved) Halve(i);
    random_for_test::Script({c.roll - 1});
    // Capturing a side's last ship clears running, so it is set again for each case.
    Status->running = 1;
    notice::ClearRecorded();
    ResolveMelees();
    ASSERT_EQ(notice::Recorded().size(), 1u);
    EXPECT_EQ(notice::Recorded()[0].title, "Melee Results");
    EXPECT_EQ(Report(), c.report);
  }
  // One man lost is one casualty.
  MakeBattle({{1, {0, 0}}, {2, {20, 0}}});
  FoulGroup({0, 1});
  for (int16_t& men : Ship(1).stationMen) men = 0;
  // Ten percent of 5 men rounds down to 0, and the extra man makes the single casualty.
  Ship(1).stationMen[1] = 5;
  Ship(0).stationMen[1] = 0;
  Ship(0).stationMen[0] = 300;  // strength 450 against 15: ratio 20
  random_for_test::Script({0});  // t = 21: ten percent each
  notice::ClearRecorded();
  ResolveMelees();
  EXPECT_NE(Report().find("The S1 suffered 1 crew casualty."), std::string::npos) << Report();
}

TEST_F(Melee, OnlyMixedGroupsWithBoardersFight) {
  MakeBattle({{1, {0, 0}}, {1, {20, 0}}, {2, {2000, 0}}, {2, {2020, 0}}});
  FoulGroup({0, 1});
  FoulGroup({2, 3});
  random_for_test::Script({});
  ResolveMelees();
  // No draw means no melee was rolled, as both groups hold ships of one side only.
  EXPECT_EQ(random_for_test::DrawCount(), 0u);

  MakeBattle({{1, {0, 0}}, {2, {20, 0}}});
  FoulGroup({0, 1});
  Ship(0).stationMen[1] = Ship(1).stationMen[1] = 0;
  ResolveMelees();
  EXPECT_EQ(random_for_test::DrawCount(), 0u);
  EXPECT_TRUE(notice::Recorded().empty());
}

TEST_F(Melee, ACaptureEndsTheGroupWhileTheBattleRuns) {
  // The third ship keeps side 2 in the battle after ship 1 is captured, so the group is broken up.
  // The first two share one position to show that the captured ship is moved off while its captor
  // stays.
  MakeBattle({{1, {0, 0}}, {2, {0, 0}}, {2, {3000, 0}}});
  FoulGroup({0, 1});
  AIPlaysAll = 7;
  random_for_test::Script({24});  // the stronger side 1 wins: ship 1 captured
  ResolveMelees();
  EXPECT_EQ(Ship(1).state, 3);
  EXPECT_TRUE(notice::Recorded().empty());
  EXPECT_EQ(ui.effects, (std::vector<int>{6}));
  EXPECT_TRUE(Status->running);
  EXPECT_FALSE(Ship(0).fouledWith);
  EXPECT_FALSE(Ship(1).fouledWith);
  EXPECT_EQ(Ship(0).position, (Point{0, 0}));
  EXPECT_NE(Ship(1).position, (Point{0, 0}));

  MakeBattle({{1, {0, 0}}, {2, {0, 0}}});
  FoulGroup({0, 1});
  random_for_test::Script({24});
  ResolveMelees();
  EXPECT_FALSE(Status->running);  // side 2 has nobody left: the group stays as it is
  EXPECT_TRUE(Ship(0).fouledWith);
}

}  // namespace
