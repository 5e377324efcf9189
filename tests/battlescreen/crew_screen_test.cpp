// The crew screen driven by scripted keys and mouse: picking stations, moving men, the typed
// amount, stepping through ships, the other side's ships and the critical-hit notice.
#include <gtest/gtest.h>

#include <algorithm>

#include "battlescreen/crew_screen.h"
#include "side_screen_fixture.h"

namespace {

using side_screens::Cursor;

class CrewScreenTest : public side_test::SideScreenTest {
 protected:
  void Show(const std::string& script) {
    Script("wait 200\n" + script);
    ShowCrewStatus(kCrewFromBattle);
  }
  static int Men(int ship, int index) { return Ship(ship).stationMen[index]; }
  bool CursorSet(Cursor c) const { return std::find(cursors_.begin(), cursors_.end(), c) != cursors_.end(); }
};

TEST_F(CrewScreenTest, StationKeysAndTypedAmountsMoveMen) {
  // Guns as the source; "b" one percent, Alt+B ten, then a typed 5 to the boarding party.
  Show("key g\nkey b\nkey Alt+B\nkey 5\nkey b\nwait 300\nshot crew_own.pcx\nkey Esc\n");
  EXPECT_EQ(Men(0, 0), 168);
  EXPECT_EQ(Men(0, 1), 32);
  EXPECT_EQ(Ship(0).stationShare[1], 160);
  EXPECT_EQ(composed_, 1);  // the battle screen is composed again
  EXPECT_FALSE(composedWithInfo_);
  CheckGolden("crew_own");
}

TEST_F(CrewScreenTest, TheMouseMovesOneOrTenPercent) {
  Show("move 100 340\nwait 50\ndown\nwait 50\nup\nwait 100\n"  // guns
       "move 200 150\nwait 50\ndown right\nwait 50\nup right\nwait 300\n"  // boarding party +10%
       "move 200 100\nwait 50\ndown\nwait 50\nup\nwait 300\nkey Esc\n");  // aloft +1%
  EXPECT_EQ(Men(0, 1), 20);
  EXPECT_EQ(Men(0, 2), 2);
  EXPECT_EQ(Men(0, 0), 178);
}

TEST_F(CrewScreenTest, EscCancelsAnOpenEntryBeforeItLeaves) {
  Show("key g\nkey 3\nkey Esc\nkey b\nkey Esc\n");
  EXPECT_EQ(Men(0, 1), 2);  // the cancelled 3 moved nothing; "b" then moved one percent
}

TEST_F(CrewScreenTest, SpaceSwitchesToMenAndAmountsFollow) {
  Show("key Space\nkey g\nkey Alt+B\nkey Esc\n");
  EXPECT_EQ(Men(0, 1), 25);
}

TEST_F(CrewScreenTest, RepairsTakeNoMenWhileTheShipIsWhole) {
  Show("move 400 150\nwait 50\nkey g\nkey r\nkey Esc\n");
  EXPECT_EQ(Men(0, 3), 0);
  EXPECT_TRUE(CursorSet(Cursor::kProhibition));
  Ship(0).current.hull = 18;
  cursors_.clear();
  Show("move 400 150\nwait 50\nkey g\nkey r\nkey Esc\n");
  EXPECT_EQ(Men(0, 3), 2);
  EXPECT_TRUE(CursorSet(Cursor::kSailor));
  EXPECT_FALSE(CursorSet(Cursor::kProhibition));
}

TEST_F(CrewScreenTest, NothingMovesWhileTheBattleIsNotRunning) {
  Status->running = 0;
  Show("key g\nkey b\nkey Esc\n");
  EXPECT_EQ(Men(0, 1), 0);
}

TEST_F(CrewScreenTest, ArrowsStepThroughTheSideAndWrap) {
  Show("key Right\nwait 200\nkey Right\nwait 200\nkey Left\nwait 200\nkey Esc\n");
  EXPECT_EQ(Status->currentShip, 1);
  Show("key Left\nwait 200\nkey Esc\n");
  EXPECT_EQ(Status->currentShip, 0);
  side_test::MakeBattle(1, 1);
  Show("key Right\nwait 200\nkey Esc\n");
  EXPECT_EQ(Status->currentShip, 0);
}

TEST_F(CrewScreenTest, TheOtherSideIsShownInMenAndCannotBeChanged) {
  Show("key Tab\nwait 300\nkey g\nkey b\nmove 100 340\nwait 50\nshot crew_other.pcx\nkey Esc\n");
  EXPECT_EQ(Status->currentShip, 2);
  EXPECT_EQ(Men(2, 0), 200);
  EXPECT_EQ(Men(2, 1), 0);
  EXPECT_FALSE(CursorSet(Cursor::kSailor));  // the stations keep the cursor as it was
  CheckGolden("crew_other");
  // Opened on an enemy ship, the screen starts on the other side's view.
  Status->currentShip = 2;
  Show("key g\nkey b\nkey Tab\nwait 300\nkey Esc\n");
  EXPECT_EQ(Men(2, 1), 0);
  EXPECT_EQ(Status->currentShip, 0);
}

TEST_F(CrewScreenTest, TheCriticalHitNoticeOpensOnlyAfterAHit) {
  // Without a hit "c" is no key of the screen: the Enter meant for a box does nothing either.
  Show("key c\nkey Enter\nkey Esc\n");
  Ship(0).lastCritical = 1313;
  Show("wait 100\nkey c\nwait 300\nshot crew_critical.pcx\nkey Enter\nwait 100\nkey Esc\n");
  CheckGolden("crew_critical");
}

}  // namespace

namespace {

TEST_F(CrewScreenTest, FromTheLogbookTheBattleScreenIsLeftAlone) {
  Script("wait 200\nkey Esc\n");
  ShowCrewStatus(kCrewFromLogbook);
  EXPECT_EQ(composed_, 0);
}

}  // namespace
