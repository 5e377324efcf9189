// Compass, wind and the sailing rules.
#include <gtest/gtest.h>

#include "battle_support.h"
#include "battle/sailing.h"

namespace {

class Sailing : public ::testing::Test {
 protected:
  void SetUp() override {
    Status = std::make_unique<GAMESTATUS>();
    FitOut(ship, 1, {}, NORTH, 1);
  }
  void Wind(int strength, uint8_t from) {
    Status->windStrength = static_cast<int8_t>(strength);
    Status->windDirection = from;
  }
  BattleScratch scratch;
  SHIPCLASS ship;
};

TEST_F(Sailing, CompassConversions) {
  EXPECT_EQ(DirIndex(0), 0);
  EXPECT_EQ(DirIndex(NORTH_WEST), 8);
  EXPECT_EQ(DirIndex(NORTH | EAST), 3);
  EXPECT_EQ(TurnDirection(NORTH, -1), NORTH_WEST);
  EXPECT_EQ(TurnDirection(NORTH_WEST, 3), NORTH_EAST << 1);
  EXPECT_EQ(DirToDegrees(WEST), 180);
  EXPECT_EQ(DirToDegrees(NORTH | EAST), -1);
  const std::pair<double, uint8_t> sectors[] = {{360, EAST},   {-10, EAST},       {22.5, NORTH_EAST}, {67.4, NORTH_EAST},
                                                {67.5, NORTH}, {200, WEST},       {337.4, SOUTH_EAST}, {337.5, EAST}};
  for (auto [degrees, dir] : sectors) EXPECT_EQ(DegreesToDir(degrees), dir) << degrees;
  EXPECT_EQ(Bearing({5, 5}, {5, 5}), 270);
  EXPECT_EQ(Bearing({0, 0}, {0, 10}), 90);
  EXPECT_EQ(Bearing({0, 0}, {-10, 0}), 180);
  EXPECT_DOUBLE_EQ(Bearing({0, 0}, {10, -10}), 315);
}

TEST_F(Sailing, PointsOfSailingOverEveryHeadingAndWind) {
  Wind(3, 0);
  for (int w = 0; w < 8; ++w) {
    for (int h = 0; h < 8; ++h) {
      Status->windDirection = static_cast<uint8_t>(1 << w);
      const uint8_t heading = static_cast<uint8_t>(1 << h);
      const int clockwise = (w - h + 8) % 8;  // points from the heading round to the wind
      static const int kCode[] = {16, 8, 4, 1, 2, 1, 4, 8};
      int32_t side = 99;
      EXPECT_EQ(PointOfSail(heading), kCode[clockwise]) << h << " " << w;
      EXPECT_EQ(PointOfSailSide(heading, side), kCode[clockwise]);
      const int expectedSide = clockwise == 0 ? 0 : (clockwise <= 3 ? 1 : -1);
      EXPECT_EQ(side, expectedSide);
      const int vsWind = clockwise == 0 || clockwise == 4 ? 0 : (clockwise <= 3 ? 1 : -1);
      EXPECT_EQ(HeadingVsWind(heading), vsWind);
    }
  }
  Wind(0, EAST);
  int32_t side = 0;
  EXPECT_EQ(PointOfSail(NORTH), 0);
  EXPECT_EQ(HeadingVsWind(NORTH), 0);
  EXPECT_EQ(PointOfSailSide(NORTH, side), POS_BEAM);  // the geometry still answers when becalmed
  EXPECT_EQ(side, 1);
}

TEST_F(Sailing, ShipSpeed) {
  Wind(3, SOUTH_WEST);  // North is three points off: on the quarter
  EXPECT_EQ(ShipSpeed(ship), 12);
  ship.current.riggingTotal = 15;
  EXPECT_EQ(ShipSpeed(ship), 6);
  ship.current.riggingTotal = 30;
  ship.speedAdjust = -12;
  EXPECT_EQ(ShipSpeed(ship), 12);  // would reach 0: ignored
  ship.speedAdjust = -11;
  EXPECT_EQ(ShipSpeed(ship), 1);
  ship.speedAdjust = 0;
  EXPECT_EQ(ShipSpeed(ship, SOUTH_WEST), 0);
  EXPECT_EQ(ShipSpeed(ship, 255, 1), 8);
  Wind(7, SOUTH_WEST);
  for (int h = 0; h < 8; ++h) EXPECT_EQ(ShipSpeed(ship, static_cast<uint8_t>(1 << h)), h == 5 ? 0 : 1);
  Wind(0, SOUTH_WEST);
  EXPECT_EQ(ShipSpeed(ship), 0);

  // Values no sound record holds give no speed instead of reading outside the tables.
  Wind(3, SOUTH_WEST);
  ship.sailSetting = 3;
  EXPECT_EQ(ShipSpeed(ship), 0);
  ship.sailSetting = 4;
  ship.sailRate = 5;
  EXPECT_EQ(ShipSpeed(ship), 0);
  ship.sailRate = 1;
  ship.rate = 8;
  EXPECT_EQ(ShipSpeed(ship), 0);
  ship.rate = 1;
  ship.original.riggingTotal = 0;
  EXPECT_EQ(ShipSpeed(ship), 0);
}

TEST_F(Sailing, ForwardSteps) {
  Point offset;
  EXPECT_EQ(ForwardStepOffset(3, SOUTH_WEST, offset), 60);
  EXPECT_EQ(offset, (Point{-43, -43}));
  EXPECT_EQ(ForwardStepOffset(7, EAST, offset), 20);
  EXPECT_EQ(offset, (Point{20, 0}));
  EXPECT_EQ(ForwardStepOffset(0, EAST, offset), 0);
  EXPECT_EQ(offset, (Point{0, 0}));
}

TEST_F(Sailing, AllowedMoves) {
  Wind(3, EAST);  // North has the wind on the beam, starboard side
  MoveState s;
  s.Heading = NORTH;
  s.LastMove = FORWARD;
  s.CrewAloft = 20;
  s.SecondsLeft = 180;
  s.MayFaceWind = 1;
  EXPECT_EQ(AllAllowedMoves(s), 255);

  MoveState notForward = s;
  notForward.LastMove = PORT_TURN;
  EXPECT_EQ(AllAllowedMoves(notForward), FORWARD | BACK_SAIL | UNBACK_SAIL);
  notForward.CrewAloft = 4;
  EXPECT_EQ(AllAllowedMoves(notForward), FORWARD);

  MoveState closeHauled = s;
  closeHauled.Heading = NORTH_EAST;
  EXPECT_EQ(AllAllowedMoves(closeHauled) & (TACK135 | TACK180 | TACK225), 0);

  MoveState running = s;
  running.Heading = WEST;  // before the wind
  running.MayFaceWind = 0;
  EXPECT_EQ(AllAllowedMoves(running) & TACK180, 0);
  running.MayFaceWind = 1;
  EXPECT_NE(AllAllowedMoves(running) & TACK180, 0);

  MoveState secondTurn = s;
  secondTurn.CrewAloft = 9;
  secondTurn.LastTurn = PORT_TURN;
  EXPECT_EQ(AllowedMoves(secondTurn, PORT_TURN | STBD_TURN), STBD_TURN);
  secondTurn.CrewAloft = 10;
  EXPECT_EQ(AllowedMoves(secondTurn, PORT_TURN | STBD_TURN), PORT_TURN | STBD_TURN);

  // A starboard turn would face the wind from NorthEast.
  MoveState nearWind = s;
  nearWind.Heading = NORTH_EAST;
  nearWind.MayFaceWind = 0;
  EXPECT_EQ(AllowedMoves(nearWind, STBD_TURN), 0);

  MoveState none = s;
  none.SecondsLeft = 0;
  EXPECT_EQ(AllAllowedMoves(none), 0);
  Wind(0, EAST);
  EXPECT_EQ(AllAllowedMoves(s), 0);
}

TEST_F(Sailing, MoveStateComesFromThePathsEnd) {
  ship.lastMoveType = 0;
  ship.lastTurnSide = STBD_TURN;
  MoveState s;
  s.Init(ship, 180, 20, 0, 1);
  EXPECT_EQ(s.Heading, NORTH);
  EXPECT_EQ(s.LastTurn, STBD_TURN);
  ship.CreatePath();
  Wind(3, EAST);
  ship.path->AddMove(NO_MOVE, 0, std::nullopt, 0, 1);
  ship.path->AddMove(FORWARD, 12, std::nullopt, 0, 1);
  ship.path->AddMove(PORT_TURN, 12, std::nullopt, 0, 1);
  s.Init(ship, 100, 20, 0, 1);
  EXPECT_EQ(s.Heading, NORTH_WEST);
  EXPECT_EQ(s.LastMove, PORT_TURN);
  EXPECT_EQ(s.LastTurn, PORT_TURN);
  EXPECT_EQ(s.SecondsLeft, 100);
}

}  // namespace
