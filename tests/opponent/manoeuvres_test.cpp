#include <gtest/gtest.h>

#include "opponent/interpreter.h"
#include "opponent/manoeuvres.h"
#include "opponent/plan.h"
#include "opponent_fixture.h"

namespace {

class Manoeuvres : public OpponentTest {
 protected:
  void SetUp() override {
    OpponentTest::SetUp();
    MakeBattle({{1, {0, 0}, EAST}, {2, {0, 500}, SOUTH}});
  }
  int Choose(int mode, int flag = 0) { return ChooseManoeuvre(mode, Ship(0), Ship(1), flag); }
};

int Key(uint8_t own, uint8_t target) { return own * 256 + target; }

TEST_F(Manoeuvres, BecalmedNothingCanBePlanned) {
  Status->windStrength = 0;
  for (int mode = 1; mode <= 3; ++mode) EXPECT_EQ(Choose(mode), kBecalmed);
}

TEST_F(Manoeuvres, DistanceBandsByOrderMode) {
  struct Case {
    int y, mode, result;  // result 0: any table move
  } cases[] = {
      {1000, 3, kSpecialProc3}, {1500, 3, kSpecialProc4}, {2000, 3, kSpecialProc4}, {2001, 3, kSpecialProc5},
      {2001, 2, kSpecialProc5}, {99999, 1, 0},
  };
  for (const Case& c : cases) {
    Ship(1).position = {0, c.y};
    const int r = Choose(c.mode);
    if (c.result == 0)
      EXPECT_TRUE(r >= 21 && r <= 27) << c.y;
    else
      EXPECT_EQ(r, c.result) << c.y << " mode " << c.mode;
  }
  EXPECT_EQ(FatalTextOf([&] { Choose(4); }), "Illegal Movement Type\n");
}

TEST_F(Manoeuvres, TheThousandYardBoundaryPicksTheTable) {
  // Own East (rotated East), target South (rotated South), target due North: sector 1 or
  // 8 by rounding, so choose a clear bearing: the target North-East at 45 degrees.
  // Near table 1, own E, target SE/S, sector 1 with flag 0: 24; far table: 23.
  Ship(1).position = {707, 707};  // 999.8 yards, bearing 45 degrees: sector 1
  EXPECT_EQ(Choose(1), 24);
  Ship(1).position = {708, 708};  // 1001.3 yards
  EXPECT_EQ(Choose(1), 23);
  // Mode 2 takes the middle table from 1000 yards up to 2000. Own SE, target S, sector 1,
  // flag 0: near 24, middle 26.
  Ship(0).heading = SOUTH_EAST;
  Ship(1).position = {0, 1000};  // bearing 90: still sector 1
  EXPECT_EQ(Choose(2), 26);
  Ship(1).position = {0, 999};
  EXPECT_EQ(Choose(2), 24);
  Ship(1).position = {0, 2000};
  EXPECT_EQ(Choose(2), 26);
}

TEST_F(Manoeuvres, TheBearingTurnsWithTheWindAlone) {
  // Wind East: a target due East lies in sector 1, whatever the own heading.
  Status->windDirection = EAST;
  Ship(1).position = {1500, 0};
  for (uint8_t own : {NORTH_EAST, SOUTH, WEST}) {
    Ship(0).heading = own;
    // Far table 1, sector 1 is never a mirror: the flag-1 column of every own row.
    const int r = Choose(1, 1);
    EXPECT_TRUE(r == 23 || r == 27 || r == 24) << int(own) << " gives " << r;
  }
  // Own North-East in wind East is rotated North-West: far table row NW, flag 0, sector 1.
  Ship(0).heading = NORTH_EAST;
  random_for_test::Script({1});
  EXPECT_EQ(Choose(1, 0), 27);
}

TEST_F(Manoeuvres, SectorBoundaries) {
  const std::pair<int, int> cases[] = {{44, 2}, {45, 1}, {90, 1}, {91, 8}, {134, 8}, {135, 7}, {179, 7},
                                       {180, 6}, {224, 6}, {225, 5}, {269, 5}, {270, 4}, {314, 4}, {315, 3},
                                       {0, 2},  {359, 3}};
  for (auto [b, sector] : cases) EXPECT_EQ(BearingSector(b), sector) << b;
}

TEST_F(Manoeuvres, TableCellsFlagsPicksAndMirrors) {
  // Far table 1, own NE: flag 0 sector 4 gives 22, sector 5 its mirror 26; flag 1 sector 1
  // gives 23 and sector 8 its mirror 25.
  EXPECT_EQ(ManoeuvreTable1Far(Key(NORTH_EAST, SOUTH), 4, 0), 22);
  EXPECT_EQ(ManoeuvreTable1Far(Key(NORTH_EAST, SOUTH), 5, 0), 26);
  EXPECT_EQ(ManoeuvreTable1Far(Key(NORTH_EAST, SOUTH), 1, 1), 23);
  EXPECT_EQ(ManoeuvreTable1Far(Key(NORTH_EAST, SOUTH), 8, 1), 25);
  // Near table 2, own SE: target E gives 27 / 26, target S 27 / 24.
  EXPECT_EQ(ManoeuvreTable2Near(Key(SOUTH_EAST, EAST), 1, 1), 27);
  EXPECT_EQ(ManoeuvreTable2Near(Key(SOUTH_EAST, EAST), 1, 0), 26);
  EXPECT_EQ(ManoeuvreTable2Near(Key(SOUTH_EAST, SOUTH), 1, 1), 27);
  EXPECT_EQ(ManoeuvreTable2Near(Key(SOUTH_EAST, SOUTH), 1, 0), 24);
  // Mid table 2, own SE, sector 5 takes sector 4's pick (24 23) and mirrors it.
  random_for_test::Script({0, 1});
  EXPECT_EQ(ManoeuvreTable2Mid(Key(SOUTH_EAST, WEST), 5, 0), 24);
  EXPECT_EQ(ManoeuvreTable2Mid(Key(SOUTH_EAST, WEST), 5, 0), 25);
  // The flag chooses before the pick: a single value draws nothing.
  random_for_test::Script({});
  EXPECT_EQ(ManoeuvreTable1Near(Key(SOUTH, EAST), 2, 1), 25);
  EXPECT_EQ(random_for_test::DrawCount(), 0u);
  // A pick of five; a target heading into the wind reads as North-East.
  random_for_test::Script({4});
  EXPECT_EQ(ManoeuvreTable1Near(Key(NORTH_WEST, SOUTH), 2, 1), 27);
  EXPECT_EQ(ManoeuvreTable1Near(Key(EAST, NORTH), 2, 1), ManoeuvreTable1Near(Key(EAST, NORTH_EAST), 2, 1));
  // An own heading into the wind has no row.
  EXPECT_EQ(ManoeuvreTable1Near(Key(NORTH, EAST), 2, 1), kNoChoice);
}

TEST_F(Manoeuvres, EveryCellOfEveryTableGivesAManoeuvreMove) {
  int (*const tables[])(int, int, int) = {ManoeuvreTable1Near, ManoeuvreTable1Far, ManoeuvreTable2Near,
                                          ManoeuvreTable2Mid};
  for (auto table : tables)
    for (int own = 2; own <= 8; ++own)
      for (int target = 1; target <= 8; ++target)
        for (int sector = 1; sector <= 8; ++sector)
          for (int flag = 0; flag <= 1; ++flag)
            for (int draw = 0; draw < 5; ++draw) {
              random_for_test::Script({draw});
              const int move = table(Key(static_cast<uint8_t>(1u << (own - 1)), static_cast<uint8_t>(1u << (target - 1))),
                                     sector, flag);
              ASSERT_GE(move, 21) << own << " " << target << " " << sector;
              ASSERT_LE(move, 27) << own << " " << target << " " << sector;
            }
}

class SpecialProcedures : public OpponentTest {
 protected:
  void SetUp() override {
    OpponentTest::SetUp();
    MakeBattle({{1, {0, 0}, EAST}, {2, {3000, 0}, SOUTH}});
    Ship(0).sailSetting = 4;
    DefinedMoves->Set(11, {OP_TOWARD});
    for (int m = 12; m <= 18; ++m) DefinedMoves->Set(m, {OP_STEP, OP_STBD, OP_STEP, OP_STBD, OP_STEP, OP_STBD});
    for (int m = 30; m <= 53; ++m) DefinedMoves->Set(m, {OP_STEP, m % 2 ? OP_PORT : OP_STBD});
  }
  MoveState Fresh(float seconds = 180) {
    MoveState state;
    state.Init(Ship(0), seconds, 0, 0, 0);
    return state;
  }
};

TEST_F(SpecialProcedures, FifthRunsStraightOnAfterTheOpeningMove) {
  MoveState state = Fresh();
  SpecialProc5(Ship(0), Ship(1), 0, state);
  EXPECT_EQ(state.SecondsLeft, 0.0f);
  EXPECT_EQ(PathOfShip(0).Last().heading, EAST);
  EXPECT_GT(PlanEndPosition(Ship(0)).x, 1000);
  // When the opening move uses up the turn no straight leg follows.
  DefinedMoves->Set(11, {OP_ALL_TIME});
  Ship(0).CreatePath();
  state = Fresh();
  SpecialProc5(Ship(0), Ship(1), 0, state);
  EXPECT_EQ(PathOfShip(0).count, 2);
}

TEST_F(SpecialProcedures, BackAndForthLegsAndTheFouledChaseAllEnd) {
  for (int proc = 3; proc <= 6; ++proc)
    for (uint8_t heading : {EAST, SOUTH, WEST, NORTH_WEST}) {
      Ship(0).heading = heading;
      Ship(0).CreatePath();
      MoveState state = Fresh();
      switch (proc) {
        case 3: SpecialProc3(Ship(0), Ship(1), 0, state); break;
        case 4: SpecialProc4(Ship(0), Ship(1), 0, state); break;
        case 5: SpecialProc5(Ship(0), Ship(1), 0, state); break;
        default: SpecialProc6(Ship(0), Ship(1), 0, state); break;
      }
      EXPECT_LE(state.SecondsLeft, 0.0f) << proc;
      EXPECT_LE(PathOfShip(0).count, Path::kCapacity);
    }
  // Becalmed they plan nothing.
  Status->windStrength = 0;
  Ship(0).CreatePath();
  MoveState state = Fresh();
  SpecialProc3(Ship(0), Ship(1), 0, state);
  SpecialProc6(Ship(0), Ship(1), 0, state);
  EXPECT_EQ(PathOfShip(0).count, 0);
}

TEST_F(SpecialProcedures, ThirdReversesAfterEachThousandYards) {
  // A fast ship with 180 s: 1000 yards, a reverse, and on.
  Ship(1).position = {500, 0};
  MoveState state = Fresh();
  SpecialProc3(Ship(0), Ship(1), 0, state);
  const Path& path = PathOfShip(0);
  int turns = 0;
  for (int i = 1; i < path.count; ++i)
    if (path.stones[static_cast<size_t>(i)].moveType == STBD_TURN) ++turns;
  EXPECT_GE(turns, 3);  // at least one reverse course
  EXPECT_EQ(path.stones[1].moveType, FORWARD);
}

}  // namespace
