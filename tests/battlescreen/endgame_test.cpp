// The end-of-battle screen: the grade of the victory, the side named the winner, the texts,
// the sums of victory points, and the screen itself.
#include <gtest/gtest.h>

#include "battlescreen/endgame.h"
#include "side_screen_fixture.h"

namespace {

TEST(VictoryTest, TheGradeFollowsTheLossesOfBothSides) {
  struct Case {
    int winner, loser;
    const char* level;
  };
  const Case cases[] = {{0, 0, "decisive"},     {0, 40, "decisive"},  {10, 12, "substantive"},
                        {10, 13, "marginal"},   {10, 14, "marginal"}, {10, 15, "decisive"},
                        {10, 9, "pyrrhic"},     {10, 10, "substantive"}, {100, 149, "marginal"}};
  for (const Case& c : cases) EXPECT_STREQ(VictoryLevel(c.winner, c.loser), c.level) << c.winner << "/" << c.loser;
}

TEST(VictoryTest, SideTwoIsNamedTheWinnerUnlessOnlySideOneIsInPlay) {
  EXPECT_EQ(WinningSide(1), 1);
  EXPECT_EQ(WinningSide(2), 2);
  EXPECT_EQ(WinningSide(3), 2);
  EXPECT_EQ(WinningSide(0), 2);
  EXPECT_EQ(WinnerLine(0), "The American's have won a");
  EXPECT_EQ(WinnerLine(1), "The British have won a");
  EXPECT_EQ(WinnerLine(3), "The Spanish have won a");
}

TEST(VictoryTest, ABrokenOffActionNamesNoWinner) {
  const Verdict parted = BattleVerdict(3, 1, 0, 0);
  EXPECT_EQ(parted.first, "The action was broken off.");
  EXPECT_EQ(parted.second, "Neither side can claim the victory.");
  // Only when one side is left, or none, is a winner named and the victory graded.
  const Verdict won = BattleVerdict(1, 0, 10, 9);
  EXPECT_EQ(won.first, "The American's have won a");
  EXPECT_EQ(won.second, "pyrrhic victory.");
  EXPECT_EQ(BattleVerdict(2, 1, 0, 40).first, "The British have won a");
  EXPECT_EQ(BattleVerdict(0, 3, 0, 0).second, "decisive victory.");
}

class EndGameTest : public side_test::SideScreenTest {
 protected:
  // Shows the screen and runs it on the input script.
  static void ShowScreen(const std::string& script) {
    Script(script);
    ENDGAME screen;
    screen.Show();
    screen.Handle();
  }
};

TEST_F(EndGameTest, LossesAreCountedAsUnsignedBytes) {
  Ship(0).state = 4;
  Ship(0).victoryPoints = -56;  // 200 as a byte
  Ship(1).state = 3;
  Ship(1).victoryPoints = 30;
  EXPECT_EQ(VictoryPointsLost(1), 230);
  EXPECT_EQ(VictoryPointsLost(2), 0);
}

TEST_F(EndGameTest, TheScreenListsBothSidesLosses) {
  side_test::MakeBattle(2, 2);
  Ship(1).state = 4;
  Ship(2).state = 4;
  Ship(3).state = 3;
  Ship(3).victoryPoints = 65;
  ShowScreen("wait 300\nmove 540 460\nwait 50\nshot endgame.pcx\nkey Alt+X\n");
  CheckGolden("endgame");
}

TEST_F(EndGameTest, SidesThatSailedApartShowABrokenOffAction) {
  side_test::MakeBattle(2, 2);
  Ship(1).state = 4;
  Ship(1).victoryPoints = 40;
  ShowScreen("wait 300\nshot endgame_broken_off.pcx\nkey Esc\n");
  CheckGolden("endgame_broken_off");
}

TEST_F(EndGameTest, ASideWithoutShipsShowsAnEmptyTable) {
  side_test::MakeBattle(2, 0);
  Ship(1).state = 4;
  ShowScreen("wait 300\nkey Esc\n");
  EXPECT_EQ(VictoryPointsLost(2), 0);
}

}  // namespace
