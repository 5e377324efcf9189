// Repairs between turns: which ships mend, which item comes first, the labels of the repair
// screen and the repair itself.
#include <gtest/gtest.h>

#include "battlescreen/repairs_rules.h"
#include "side_screen_fixture.h"

namespace {

using namespace repairs;

class RepairRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { side_test::FitOut(ship, "Wasp", 1, 0); }
  // Changes the current strength alone and then refreshes the loss percentages, so that the rules
  // see a consistent ship. The plain function pointer means that the lambdas passed in cannot
  // capture anything.
  void Damage(void (*hit)(ShipStrength&)) {
    hit(ship.current);
    UpdateDamagePctg(ship);
  }
  SHIPCLASS ship;
};

TEST_F(RepairRulesTest, ThirtyPercentOnRepairsMends) {
  // The share is in tenths of a percent, so 299 is 29.9 percent and still too few.
  ship.stationShare[3] = 299;
  EXPECT_FALSE(MendsThisTurn(ship));
  ship.stationShare[3] = 300;
  EXPECT_TRUE(MendsThisTurn(ship));
}

// CountRepairable also reports the last item it counted, which is the only one when the count is
// 1, and kNoItem when there is none. Damaged cannon hide the carronades of the same side, so the
// count stays at 1 although two items are damaged.
TEST_F(RepairRulesTest, ASideCannonComeBeforeItsCarronades) {
  int last = 0;
  EXPECT_EQ(CountRepairable(ship, last), 0);
  EXPECT_EQ(last, kNoItem);
  Damage([](ShipStrength& c) { c.carronades[0] = 2; });
  EXPECT_EQ(CountRepairable(ship, last), 1);
  EXPECT_EQ(last, kPortCarronades);
  EXPECT_EQ(RepairNotice(last, ship.name), "Repairing the Port Carronade on the Wasp.");
  Damage([](ShipStrength& c) { c.cannon[0] = 10; });
  EXPECT_EQ(CountRepairable(ship, last), 1);
  EXPECT_EQ(last, kPortCannon);
  EXPECT_FALSE(LabelFor(ship, kPortCarronades).mayRepair);
  EXPECT_EQ(LabelFor(ship, kPortCarronades).picture, 140);
}

// A mast at 0 is beyond repair, not merely damaged. Fore at 9 and the hull at 19 are then counted
// without it, giving 2.
TEST_F(RepairRulesTest, AMastWithNoRiggingLeftIsNotCounted) {
  Damage([](ShipStrength& c) { c.rigging[1] = 0; });
  int last = 0;
  EXPECT_EQ(CountRepairable(ship, last), 0);
  EXPECT_EQ(LabelFor(ship, kMain).picture, 126);
  Damage([](ShipStrength& c) { c.rigging[0] = 9, c.hull = 19; });
  EXPECT_EQ(CountRepairable(ship, last), 2);
  EXPECT_EQ(last, kHull);
}

// Picture 180 marks an undamaged item, 166 one the ship never had and 140 carronades that wait for
// their side's cannon. Only a damaged item that is free to be mended gets mayRepair.
TEST_F(RepairRulesTest, TheScreensLabelForEachItem) {
  Damage([](ShipStrength& c) {
    c.rigging[0] = 0;     // fore gone
    c.rigging[2] = 5;     // mizzen damaged
    c.cannon[1] = 11;     // starboard cannon damaged
    c.carronades[1] = 3;  // and its carronades
    c.hull = 15;
  });
  ship.original.carronades[0] = 0;  // no port carronades at all
  ship.current.carronades[0] = 0;
  UpdateDamagePctg(ship);
  struct Case {
    int item;
    int32_t picture;
    bool may;
  };
  const Case cases[] = {
      {kFore, 76, false},           {kMain, 180, false},          {kMizzen, 114, true},
      {kPortCannon, 180, false},    {kPortCarronades, 166, false}, {kStbdCannon, 231, true},
      {kStbdCarronades, 140, false}, {kHull, 90, true},
  };
  for (const Case& c : cases) {
    const Label label = LabelFor(ship, c.item);
    EXPECT_EQ(label.picture, c.picture) << "item " << c.item;
    EXPECT_EQ(label.mayRepair, c.may) << "item " << c.item;
  }
  // The original strength is looked at first: with 0 there, the mizzen counts as never fitted,
  // even though its current rigging is still 5.
  ship.original.rigging[2] = 0;
  EXPECT_EQ(LabelFor(ship, kMizzen).picture, 166);
  // With the starboard cannon whole again, the carronades no longer wait and their label changes
  // from 140 to 218.
  Damage([](ShipStrength& c) { c.cannon[1] = 12, c.cannon[0] = 12; });
  EXPECT_EQ(LabelFor(ship, kStbdCarronades).picture, 218);
  EXPECT_EQ(LabelFor(ship, kPortCannon).picture, 180);
}

// A repair raises the part and its total together, as when main goes from 7 to 8 and the rigging
// total from 25 to 26. An undamaged part or an unknown item number changes nothing.
TEST_F(RepairRulesTest, ARepairMendsOneUnitAndNeverPastTheUndamaged) {
  Damage([](ShipStrength& c) {
    c.hull = 15;
    c.rigging[1] = 7, c.riggingTotal = 25;
    c.cannon[1] = 10, c.cannonTotal = 22;
  });
  ApplyRepair(ship, kHull);
  EXPECT_EQ(ship.current.hull, 16);
  EXPECT_EQ(ship.current.rigging[1], 7);
  ApplyRepair(ship, kMain);
  EXPECT_EQ(ship.current.rigging[1], 8);
  EXPECT_EQ(ship.current.riggingTotal, 26);
  ApplyRepair(ship, kStbdCannon);
  EXPECT_EQ(ship.current.cannonTotal, 23);
  ApplyRepair(ship, kPortCannon);  // undamaged: stays
  EXPECT_EQ(ship.current.cannon[0], 12);
  EXPECT_EQ(ship.current.cannonTotal, 23);
  // The undamaged hull is 20, so 16 left means 4 of 20 lost, or 20 percent.
  EXPECT_EQ(ship.hullLossPct, 20);  // the percentages follow the repair
  ApplyRepair(ship, 9);
  EXPECT_EQ(ship.current.hull, 16);
}

}  // namespace
