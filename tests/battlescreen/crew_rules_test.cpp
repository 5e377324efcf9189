// The crew screen's arithmetic: moves between stations with their floors, the typed amount,
// and what the screen shows of fire power, sail handling, repairs and damage.
#include <gtest/gtest.h>

#include "battle/sailing.h"
#include "battlescreen/crew_screen_rules.h"
#include "side_screen_fixture.h"

namespace {

using namespace crew;

// A fresh ship of 200 men: guns 20, boarding party 100, aloft 60, repairs 20.
class CrewRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    side_test::FitOut(ship, "Resolute", 1, 0);
    // The stations add up to 200, the full crew, so one percent is two men.
    Man(20, 100, 60, 20);
  }
  // Sets the stations in their index order, then recomputes the shares, which are kept in tenths
  // of a percent: 57 men of 200 give 285. Without that step the percent moves would start from
  // stale shares.
  void Man(int guns, int boarding, int aloft, int repairs) {
    ship.stationMen[0] = static_cast<int16_t>(guns);
    ship.stationMen[1] = static_cast<int16_t>(boarding);
    ship.stationMen[2] = static_cast<int16_t>(aloft);
    ship.stationMen[3] = static_cast<int16_t>(repairs);
    UpdateCrewPctg(ship);
  }
  // Two port turns in a row: the plotted path asks for a tack's men aloft.
  void PlotTack() {
    // The path is emptied first, so its rating comes from these four stones alone. Two steps
    // forward come before the two turns, and RatePathTurns then asks for 20 percent aloft.
    ship.path->Reset(&ship);
    PathStone s;
    s.moveType = FORWARD;
    ship.path->Push(s);
    ship.path->Push(s);
    s.moveType = PORT_TURN;
    ship.path->Push(s);
    ship.path->Push(s);
  }
  // Moves shift men between stations without making or losing any, so this total must stay at 200.
  int Sum() const { return ship.stationMen[0] + ship.stationMen[1] + ship.stationMen[2] + ship.stationMen[3]; }
  SHIPCLASS ship;
};

TEST_F(CrewRulesTest, TheGunsKeepSixPercentAndTheReceiverTakesTheRest) {
  // Men display: 20 - 25 leaves none, under 6%, so the guns keep 200 x 0.06 + 0.5 = 12.
  ASSERT_TRUE(MoveCrew(ship, kGuns, kBoarding, false, AmountOfButtons(2, false)));
  // The second button asks for 25 men, but the floor lets just 8 of the 20 go, and the boarding
  // party grows by those 8.
  EXPECT_EQ(ship.stationMen[0], 12);
  EXPECT_EQ(ship.stationMen[1], 108);
  EXPECT_EQ(Sum(), 200);
}

TEST_F(CrewRulesTest, PercentMovesWorkInTenthsOfTheOriginalCrew) {
  Man(57, 63, 60, 20);  // guns 28.5%
  ASSERT_EQ(ship.stationShare[0], 285);
  // The second button stands for 10 percent here: 28.5 - 10 leaves 18.5, and the 20 men freed join
  // the 20 at repairs. Whole percents would lose the half.
  ASSERT_TRUE(MoveCrew(ship, kGuns, kRepairs, true, AmountOfButtons(2, true)));
  EXPECT_EQ(ship.stationMen[0], 37);  // 18.5% of 200
  EXPECT_EQ(ship.stationMen[3], 40);
  EXPECT_EQ(ship.stationShare[0], 185);
}

TEST_F(CrewRulesTest, APlottedTackPullsMenBackAloft) {
  Man(20, 140, 20, 20);  // 10% aloft
  PlotTack();
  ASSERT_EQ(RatePathTurns(ship), 20);
  // The move asks for one percent fewer aloft, yet the plotted tack needs 20 percent, or 40 men.
  // The floor therefore turns the move round: 20 men leave the boarding party, and the call still
  // reports success.
  ASSERT_TRUE(MoveCrew(ship, kAloft, kBoarding, true, 1));
  EXPECT_EQ(ship.stationMen[2], 40);   // raised to 20%
  EXPECT_EQ(ship.stationMen[1], 120);  // the receiver lost the men
  EXPECT_EQ(Sum(), 200);
}

TEST_F(CrewRulesTest, AFloorNeverTakesTheReceiverBelowNothing) {
  Man(4, 181, 10, 5);  // guns 2%, 8 men under their floor; repairs hold 5
  // The floor of 12 would call for 8 more men at the guns. The repairs can give 5, so the guns end
  // at 9, still under their floor, rather than the repairs going negative.
  ASSERT_TRUE(MoveCrew(ship, kGuns, kRepairs, false, 1));
  EXPECT_EQ(ship.stationMen[3], 0);
  EXPECT_EQ(ship.stationMen[0], 9);  // only what the repairs had
  EXPECT_EQ(Sum(), 200);
}

TEST_F(CrewRulesTest, ASailOrderKeepsAFifthAloftWhileTheCrewHasIt) {
  ship.sailOrder = 2;
  // The result is the men left at the station. 60 - 25 would be 35, but a sail order holds 20
  // percent of 200, so 40 stay. The spare is what lies above that floor: 20 men, or 10 percent.
  EXPECT_EQ(ReduceStation(ship, kAloft, false, 60, 25), 40);
  EXPECT_EQ(SpareCrew(ship, kAloft, false), 20);
  EXPECT_EQ(SpareCrew(ship, kAloft, true), 10);
  ship.current.crew = 30;  // 15% left: no floor
  EXPECT_EQ(ReduceStation(ship, kAloft, false, 60, 25), 35);
}

TEST_F(CrewRulesTest, NothingMovesWithoutAStationOrAnOriginalCrew) {
  EXPECT_FALSE(MoveCrew(ship, kNoStation, kGuns, true, 1));
  EXPECT_FALSE(MoveCrew(ship, kGuns, kGuns, true, 1));
  // Shares are measured against the original crew, so a zero there has to be caught before any
  // division; the move is refused and the percentage left reads 0.
  ship.original.crew = 0;
  EXPECT_FALSE(MoveCrew(ship, kGuns, kBoarding, true, 1));
  EXPECT_EQ(ship.stationMen[0], 20);
  EXPECT_EQ(CrewLeftPercent(ship), 0);
}

TEST(CrewAmountTest, KeysAndButtonsGiveTheirAmounts) {
  EXPECT_EQ(AmountOfButtons(1, true), 1);
  EXPECT_EQ(AmountOfButtons(2, true), 10);
  EXPECT_EQ(AmountOfButtons(2, false), 25);
  EXPECT_EQ(AmountOfButtons(3, false), 0);
  // A plain letter gives the small amount and Alt with a letter the large one, as the first and
  // second buttons do. Alt keys carry their scan code in the high byte with a zero low byte.
  EXPECT_EQ(AmountOfKey('g', false), 1);
  EXPECT_EQ(AmountOfKey(0x3000, true), 10);   // Alt+B
  EXPECT_EQ(AmountOfKey(0x1300, false), 25);  // Alt+R
  EXPECT_EQ(AmountOfKey('x', true), 0);
}

TEST(CrewAmountTest, TypedDigitsBackspaceAndTheSpare) {
  struct Step {
    int key, spare;
    bool open;
    int amount;
  };
  // One entry runs through all the steps, so each row depends on the ones before. After 25 is held
  // at 14, Backspace drops the last digit to leave 1, and the next one leaves 0 and closes the
  // entry.
  const Step steps[] = {
      {'0', 14, false, 0},  // a first 0 opens nothing
      {'2', 14, true, 2},   {'5', 14, true, 14},  // 25, held at the spare
      {8, 14, true, 1},     {8, 14, false, 0},    // Backspace twice closes it
      {'9', 5, true, 5},    {0x5300, 5, false, 0},  // a digit above the spare; Del
  };
  AmountEntry entry;
  for (const Step& s : steps) {
    EXPECT_TRUE(entry.Key(s.key, s.spare));
    EXPECT_EQ(entry.open, s.open) << "key " << s.key;
    EXPECT_EQ(entry.amount, s.amount) << "key " << s.key;
  }
  entry.open = true, entry.amount = 123;
  entry.Key('4', 999);
  EXPECT_EQ(entry.amount, 124);  // a fourth digit replaces the last
  // False tells the caller that the key was not one for the entry.
  EXPECT_FALSE(entry.Key('a', 999));
  AmountEntry none;
  none.Key('3', 0);
  EXPECT_FALSE(none.open);  // nothing to spare
}

TEST(CrewDisplayTest, FirePowerMarkersByGunsShare) {
  // Shares are in tenths of a percent: the first marker comes at 6 percent, the second at 16, then
  // one for each further 20 up to the sixth at 96.
  const int cases[][2] = {{0, 0}, {59, 0}, {60, 1}, {159, 1}, {160, 2}, {359, 2}, {360, 3},
                          {560, 4}, {759, 4}, {760, 5}, {959, 5}, {960, 6}, {1000, 6}};
  for (const auto& c : cases) EXPECT_EQ(FirePowerMarkers(c[0]), c[1]) << c[0];
}

TEST(CrewDisplayTest, SailWordsShowWhatTheMenAloftAllow) {
  struct Case {
    SailWord word;
    int aloft, need;
    bool pending;
    uint8_t colour;
  };
  // The men aloft are in tenths, the need in whole percent. Too few men outranks everything, even
  // a pending sail change. With enough men, a word is marked as needed when the need equals its
  // own figure, so a tack at 20 stays plain for a need of 10, and backing sails at 5 stays plain
  // for a need of 20. Changing sails goes by the pending flag instead.
  const Case cases[] = {
      {kChangeSails, 199, 0, true, kShortOfMen}, {kChangeSails, 200, 0, true, kNeededNow},
      {kChangeSails, 200, 20, false, kPlain},    {kTack, 199, 20, false, kShortOfMen},
      {kTack, 250, 20, false, kNeededNow},       {kTack, 250, 10, false, kPlain},
      {kManeuverability, 99, 10, false, kShortOfMen}, {kManeuverability, 100, 10, false, kNeededNow},
      {kBackSails, 49, 5, false, kShortOfMen},   {kBackSails, 50, 5, false, kNeededNow},
      {kBackSails, 50, 20, false, kPlain},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SailWordColour(c.word, c.aloft, c.need, c.pending), c.colour) << c.word << " " << c.aloft;
  EXPECT_EQ(RepairStateColour(299), kShortOfMen);
  EXPECT_EQ(RepairStateColour(300), kNeededNow);
}

TEST(CrewDisplayTest, FiguresInPercentOrMen) {
  EXPECT_EQ(StationText(285, 57, true), "28.5%");
  EXPECT_EQ(StationText(285, 57, false), "57");
  EXPECT_EQ(StationText(0, 0, true), "0.0%");
  EXPECT_EQ(OutOfActionText(200, 150, true), "25.0%");
  EXPECT_EQ(OutOfActionText(200, 150, false), "50");
  // An original crew of 0 must give a plain zero instead of a division by zero.
  EXPECT_EQ(OutOfActionText(0, 0, true), "0.0%");
}

TEST(CrewDisplayTest, TalliesLayTheLostUnitsFirstInRows) {
  const Tally& hull = kTallies[0].place;
  EXPECT_EQ(TallyX(hull, 0), 209);
  EXPECT_EQ(TallyY(hull, 0), 357);  // lower-left corner, one step down
  // Hull units run six to a row, 37 columns apart, so unit 5 ends the first row and unit 6 starts
  // the next, 18 rows lower.
  EXPECT_EQ(TallyX(hull, 5), 209 + 5 * 37);
  EXPECT_EQ(TallyX(hull, 6), 209);
  EXPECT_EQ(TallyY(hull, 6), 375);
  const Tally& carronades = kTallies[7].place;
  EXPECT_EQ(TallyX(carronades, 3), 351);
  EXPECT_EQ(TallyY(carronades, 3), 259 + 24);
  EXPECT_EQ(LostUnits(20, 15), 5);
  EXPECT_EQ(LostUnits(20, 25), 0);  // more than undamaged: nothing lost
  SHIPCLASS ship;
  side_test::FitOut(ship, "Argus", 1, 0);
  // A count below zero is read as none left, so the losses cannot exceed the 12 undamaged guns.
  ship.current.cannon[1] = -3;
  int undamaged = 0, current = 0;
  TallyCounts(ship, 5, undamaged, current);
  EXPECT_EQ(undamaged, 12);
  EXPECT_EQ(current, 0);
}

TEST(CrewDisplayTest, NamesAreCutToTheirRoom) {
  // The cut falls after exactly 26 characters and keeps the blank at the end; a shorter name comes
  // back unchanged.
  EXPECT_EQ(CutName("Sovereign of the Seas and All Her Dominions", 26), "Sovereign of the Seas and ");
  EXPECT_EQ(CutName("Argus", 23), "Argus");
}

}  // namespace
