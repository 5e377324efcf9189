// Compass, wind and the sailing rules.
#include <gtest/gtest.h>

#include <algorithm>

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
  // A ship heading North after a forward leg, a fifth of the crew aloft, the turn before it.
  static MoveState UnderWay(uint8_t mayFaceWind) {
    MoveState s;
    s.Heading = NORTH;
    s.LastMove = FORWARD;
    s.CrewAloft = 20;
    s.SecondsLeft = 180;
    s.MayFaceWind = mayFaceWind;
    return s;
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

// Every cell of both speed tables, transcribed here on their own: each wind strength, each
// rate (and so every rate class), each point of sailing, each sail setting and sail rate.
TEST_F(Sailing, SpeedOverEveryWindRatePointAndSail) {
  // Sail knots by setting (1, 2, 4), point (quarter, before the wind, beam, close-hauled) and
  // sail rate 1..4.
  const int sail[3][4][4] = {{{8, 8, 6, 5}, {7, 6, 5, 4}, {6, 5, 4, 3}, {2, 2, 2, 2}},
                             {{10, 9, 7, 6}, {9, 8, 6, 5}, {8, 7, 5, 4}, {3, 3, 3, 3}},
                             {{12, 11, 8, 7}, {11, 10, 7, 6}, {10, 9, 6, 5}, {4, 4, 3, 3}}};
  // Knots added by wind strength 1..6, rate class and the same four points.
  const int wind[6][4][4] = {
      {{-6, -5, -4, -3}, {-5, -5, -4, -2}, {-5, -4, -3, -2}, {-4, -3, -2, -1}},
      {{-3, -3, -2, -1}, {-3, -2, -2, -3}, {-2, -1, -1, 0}, {-1, -1, 0, 0}},
      {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {{0, 0, 0, 0}, {-1, -1, -1, 0}, {-3, -2, -2, -1}, {-4, -3, -3, -2}},
      {{-2, -1, -1, 0}, {-3, -2, -2, -1}, {-3, -2, -2, -2}, {-5, -5, -4, -3}},
      {{-4, -3, -2, -1}, {-5, -5, -4, -2}, {-6, -5, -4, -2}, {-6, -6, -5, -4}}};
  const int rateClass[8] = {0, 0, 0, 1, 2, 2, 3, 3};
  // With the wind from the North: SouthEast is on the quarter, South before the wind, East on
  // the beam, NorthEast close-hauled.
  const uint8_t headings[4] = {SOUTH_EAST, SOUTH, EAST, NORTH_EAST};
  const int settings[3] = {1, 2, 4};
  for (int strength = 1; strength <= 7; ++strength)
    for (int rate = 1; rate <= 7; ++rate)
      for (int point = 0; point < 4; ++point)
        for (int setting = 0; setting < 3; ++setting)
          for (int sailRate = 1; sailRate <= 4; ++sailRate) {
            Wind(strength, NORTH);
            ship.rate = static_cast<int16_t>(rate);
            ship.sailRate = static_cast<int16_t>(sailRate);
            const int sum = sail[setting][point][sailRate - 1] +
                            (strength == 7 ? -128 : wind[strength - 1][rateClass[rate]][point]);
            EXPECT_EQ(ShipSpeed(ship, headings[point], settings[setting]), std::max(1, sum))
                << "wind " << strength << " rate " << rate << " point " << point << " sail " << settings[setting]
                << " sail rate " << sailRate;
          }
}

TEST_F(Sailing, DamagedRiggingTakesItsShareRoundedHalfUp) {
  Wind(3, NORTH);
  const struct {
    int riggingLeft;  // of 30
    uint8_t heading;
    int sailSetting, knots;
  } cases[] = {
      {15, SOUTH_EAST, 4, 6},  // 12 x 0.5 = 6
      {15, SOUTH, 4, 6},       // 11 x 0.5 + 0.5 = 6.0
      {15, EAST, 1, 3},        // 6 x 0.5 = 3
      {15, SOUTH, 1, 4},       // 7 x 0.5 + 0.5 = 4.0
      {10, SOUTH_EAST, 4, 4},  // 12 / 3 + 0.5 = 4.5
      {20, SOUTH, 4, 7},       // 11 x 2/3 + 0.5 = 7.83
      {1, NORTH_EAST, 1, 1},   // 2 / 30 rounds to 0, and the least speed is 1
      {29, EAST, 2, 8},        // 8 x 29/30 + 0.5 = 8.23
  };
  for (const auto& c : cases) {
    ship.current.riggingTotal = static_cast<int8_t>(c.riggingLeft);
    EXPECT_EQ(ShipSpeed(ship, c.heading, c.sailSetting), c.knots) << c.riggingLeft << " " << int(c.heading);
  }
}

TEST_F(Sailing, TacksThatWouldEndHeadToWindAndBackingAtFivePercent) {
  MoveState s = UnderWay(0);
  const struct {
    uint8_t wind;
    uint16_t tacks;  // the tacks allowed without facing the wind
  } cases[] = {
      {SOUTH_EAST, TACK180 | TACK225},  // the starboard quarter: TACK135 would end in the wind
      {SOUTH_WEST, TACK180 | TACK225},  // the port quarter, mirrored
      {SOUTH, TACK135 | TACK225},       // dead astern: no TACK180
      {EAST, TACK135 | TACK180 | TACK225},
      {WEST, TACK135 | TACK180 | TACK225},
      {NORTH_EAST, 0},  // close-hauled: no tack at all
  };
  const uint16_t tacks = TACK135 | TACK180 | TACK225;
  for (const auto& c : cases) {
    Wind(3, c.wind);
    EXPECT_EQ(AllAllowedMoves(s) & tacks, c.tacks) << int(c.wind);
    MoveState mayFace = s;
    mayFace.MayFaceWind = 1;
    EXPECT_EQ(AllAllowedMoves(mayFace) & tacks, c.wind == NORTH_EAST ? 0 : tacks) << int(c.wind);
  }
  Wind(3, EAST);
  for (int aloft : {4, 5, 19}) {
    s.CrewAloft = static_cast<int16_t>(aloft);
    const uint16_t sails = aloft >= 5 ? BACK_SAIL | UNBACK_SAIL : 0;
    EXPECT_EQ(AllAllowedMoves(s) & (BACK_SAIL | UNBACK_SAIL | tacks), sails) << aloft;
  }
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
  MoveState s = UnderWay(1);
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
