// Repairs between turns: ships with enough men on repairs, the notice for a single item, the
// repair screen's choice with the mouse, Alt+X, and the battle screen composed afterwards.
#include <gtest/gtest.h>

#include "battlescreen/repairs.h"
#include "side_screen_fixture.h"

namespace {

class RepairScreenTest : public side_test::SideScreenTest {
 protected:
  // 30% of the ship's crew on repairs.
  static void OnRepairs(int index) {
    SHIPCLASS& s = Ship(index);
    s.stationMen[0] = 140;
    s.stationMen[3] = 60;
    UpdateCrewPctg(s);
  }
  static void Hit(int index, void (*hit)(ShipStrength&)) {
    hit(Ship(index).current);
    UpdateDamagePctg(Ship(index));
  }
  // Hover over (x, y), wait for the label, click.
  static std::string ClickAt(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 100\ndown\nwait 50\nup\nwait 300\n";
  }
};

TEST_F(RepairScreenTest, NothingToMendShowsNothing) {
  Hit(0, [](ShipStrength& c) { c.hull = 10; });  // damaged, but too few men on repairs
  Ship(0).stationMen[3] = 59;
  UpdateCrewPctg(Ship(0));
  OnRepairs(1);  // enough men, nothing damaged
  RepairResolution(1);
  EXPECT_EQ(Ship(0).current.hull, 10);
  EXPECT_EQ(composed_, 0);
  EXPECT_EQ(Status->currentShip, 1);  // left at the last ship with enough men on repairs
}

TEST_F(RepairScreenTest, ASingleItemIsMendedAtOnceWithANotice) {
  OnRepairs(0);
  Hit(0, [](ShipStrength& c) { c.carronades[0] = 1, c.carronadeTotal = 5; });
  Script("wait 300\nkey Enter\n");
  RepairResolution(1);
  EXPECT_EQ(Ship(0).current.carronades[0], 2);
  EXPECT_EQ(Ship(0).current.carronadeTotal, 6);
  EXPECT_EQ(composed_, 1);
  EXPECT_TRUE(composedWithInfo_);
}

TEST_F(RepairScreenTest, TheClickedItemIsMendedByOneAndNothingElse) {
  OnRepairs(0);
  Hit(0, [](ShipStrength& c) { c.hull = 12, c.rigging[0] = 6, c.riggingTotal = 24; });
  Script("wait 300\nmove 320 380\nwait 100\nshot repairs_hull.pcx\n" + ClickAt(320, 380));
  RepairResolution(1);
  EXPECT_EQ(Ship(0).current.hull, 13);
  EXPECT_EQ(Ship(0).current.rigging[0], 6);
  EXPECT_EQ(composed_, 1);
  CheckGolden("repairs_hull");
}

TEST_F(RepairScreenTest, ItemsThatMayNotBeMendedIgnoreClicks) {
  OnRepairs(0);
  // Port cannon and carronades damaged: the carronades wait for the cannon.
  Hit(0, [](ShipStrength& c) { c.cannon[0] = 8, c.carronades[0] = 2, c.hull = 19; });
  Script("wait 300\n" + ClickAt(258, 280) + ClickAt(100, 280));
  RepairResolution(1);
  EXPECT_EQ(Ship(0).current.carronades[0], 2);
  EXPECT_EQ(Ship(0).current.cannon[0], 9);
  EXPECT_EQ(Ship(0).current.hull, 19);
}

TEST_F(RepairScreenTest, AltXLeavesAShipUnmendedAndGoesOnToTheNext) {
  for (int i : {0, 1}) {
    OnRepairs(i);
    Hit(i, [](ShipStrength& c) { c.hull = 12, c.cannon[1] = 10; });
  }
  Script("wait 300\nkey Alt+X\nwait 300\n" + ClickAt(320, 380));
  RepairResolution(1);
  EXPECT_EQ(Ship(0).current.hull, 12);
  EXPECT_EQ(Ship(0).current.cannon[1], 10);
  EXPECT_EQ(Ship(1).current.hull, 13);
  EXPECT_EQ(composed_, 1);
}

TEST_F(RepairScreenTest, EachSideMendsOnlyItsOwnShips) {
  for (int i : {0, 2}) {
    OnRepairs(i);
    Hit(i, [](ShipStrength& c) { c.rigging[2] = 4, c.riggingTotal = 24; });
  }
  Script("wait 300\nkey Enter\n");
  RepairResolution(2);
  EXPECT_EQ(Ship(2).current.rigging[2], 5);
  EXPECT_EQ(Ship(0).current.rigging[2], 4);
}

}  // namespace
