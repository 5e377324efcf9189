// Movement paths: laying orders, tacks, the carry-over into the next turn.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "battle_support.h"
#include "battle/path.h"
#include "battle/sailing.h"

namespace {

// Gives each test a rate 5 ship at the origin heading North, with a path that holds only its
// origin stone. Tests add orders with AddMove and then look at the stones, where stone 0 is the
// origin and the orders start at stone 1.
class Paths : public ::testing::Test {
 protected:
  void SetUp() override {
    path_dump::Enable(false);
    Status = std::make_unique<GAMESTATUS>();
    Status->windDirection = EAST;  // North is on the beam: 10 knots under full sail
    FitOut(ship, 5, {0, 0}, NORTH, 1);
    ship.CreatePath();
    // The first order on an empty path lays only the origin whatever the order is, so this must
    // come before any real move.
    path().AddMove(NO_MOVE, 0, std::nullopt, 0, LEG_NEW);
  }
  Path& path() { return *ship.path; }
  std::vector<int16_t> Types() const {
    std::vector<int16_t> types;
    for (int i = 1; i < ship.path->count; ++i) types.push_back(ship.path->stones[static_cast<size_t>(i)].moveType);
    return types;
  }
  BattleScratch scratch;
  SHIPCLASS ship;
};

TEST_F(Paths, OriginTakesTheShip) {
  ASSERT_EQ(path().count, 1);
  const PathStone& origin = path().stones[0];
  // The order gave 0 knots, so the origin's 10 come from the ship's own speed.
  EXPECT_EQ(origin.knots, 10);
  EXPECT_EQ(origin.heading, NORTH);
  EXPECT_EQ(origin.legState, LEG_NEW);
  Path empty(&ship);
  // Last on an empty path returns a default stone, so callers need not check the count first.
  EXPECT_EQ(empty.Last(), PathStone{});
  empty.AddMove(TACK180, 10, std::nullopt, PORT_TURN, LEG_NEW);
  EXPECT_EQ(empty.count, 1);  // a first order lays only the origin
}

TEST_F(Paths, EqualForwardOrdersMergeIntoOneLeg) {
  path().AddMove(FORWARD, 10, std::nullopt, 0, LEG_NEW);
  path().AddMove(FORWARD, 10, std::nullopt, 0, LEG_NEW);
  ASSERT_EQ(path().count, 2);
  // Each FORWARD is 40 yards here, and the second one lengthens the first leg instead of adding a
  // stone. A leg's length is kept in the stone it starts from, so the last stone holds 0.
  EXPECT_EQ(path().stones[1].position, (Point{0, 80}));
  EXPECT_FLOAT_EQ(path().stones[0].distanceToNext, 80);
  EXPECT_EQ(path().stones[1].distanceToNext, 0);

  path().AddMove(FORWARD, 8, std::nullopt, 0, LEG_NEW);
  ASSERT_EQ(path().count, 3);
  // A different speed needs a stone of its own, but the leg is still 40 yards long.
  EXPECT_EQ(path().stones[2].position, (Point{0, 120}));
  EXPECT_EQ(path().AddMove(3, 8, std::nullopt, 0, LEG_NEW), -1);
  EXPECT_EQ(path().count, 3);
}

TEST_F(Paths, ForwardWithoutWindStaysPut) {
  Status->windStrength = 0;
  path().AddMove(FORWARD, 0, std::nullopt, 0, LEG_NEW);
  ASSERT_EQ(path().count, 2);
  // The order still lays a stone without wind, only on the spot where the ship lies.
  EXPECT_EQ(path().stones[1].position, (Point{0, 0}));
}

TEST_F(Paths, TacksExpandIntoPlainStones) {
  struct Case {
    int16_t tack;
    uint8_t side;
    int clockwise;  // points the ship ends clockwise of North
  } cases[] = {{TACK135, PORT_TURN, 3}, {TACK135, STBD_TURN, 3}, {TACK180, PORT_TURN, 4},
               {TACK180, STBD_TURN, 4}, {TACK225, PORT_TURN, 5}, {TACK225, STBD_TURN, 5}};
  for (const Case& c : cases) {
    path().Truncate(0);
    path().AddMove(NO_MOVE, 0, std::nullopt, 0, LEG_NEW);
    path().AddMove(FORWARD, 10, std::nullopt, 0, LEG_NEW);
    path().AddMove(c.tack, 10, std::nullopt, c.side, LEG_NEW);
    // The first FORWARD is the leg laid above. A tack then makes four turns to its side, which
    // turn the ship right round, with forward legs between them.
    std::vector<int16_t> expected = {FORWARD, c.side, FORWARD, c.side, FORWARD, c.side, c.side, FORWARD};
    // The closing turn goes to a fixed side whichever way the tack swung. To port, five turns end
    // three points clockwise of North, and to starboard, four less one also end at three.
    if (c.tack == TACK135) expected.push_back(PORT_TURN);
    if (c.tack == TACK225) expected.push_back(STBD_TURN);
    EXPECT_EQ(Types(), expected) << c.tack << "/" << int{c.side};
    EXPECT_EQ(path().Last().heading, TurnDirection(NORTH, c.clockwise)) << c.tack << "/" << int{c.side};
    // The stone remembers the side of the swing even when the closing turn goes the other way,
    // while LastTurn gives the last turn actually laid.
    EXPECT_EQ(path().Last().lastTurnSide, c.side);
    EXPECT_EQ(path().LastTurn(), expected.back() == FORWARD ? c.side : expected.back());
  }
}

// Only a leg plotted this turn takes a further FORWARD of its speed; a committed or carried
// leg keeps its end, and the order starts a leg of its own.
TEST_F(Paths, AForwardMergesOnlyIntoALegPlottedThisTurn) {
  const struct {
    uint8_t lastLeg, orderLeg;
    int16_t count;
  } cases[] = {{LEG_NEW, LEG_NEW, 2}, {CARRY_OVER, LEG_NEW, 3}, {LEG_DONE, LEG_NEW, 3}, {LEG_NEW, CARRY_OVER, 3}};
  for (const auto& c : cases) {
    path().Truncate(0);
    path().AddMove(NO_MOVE, 0, std::nullopt, 0, LEG_NEW);
    path().AddMove(FORWARD, 10, std::nullopt, 0, c.lastLeg);
    path().AddMove(FORWARD, 10, std::nullopt, 0, c.orderLeg);
    // A count of 2 means the order merged and the leg ends at 80 yards. With 3 the first leg still
    // ends at 40.
    EXPECT_EQ(path().count, c.count) << int(c.lastLeg) << " " << int(c.orderLeg);
    EXPECT_EQ(path().stones[1].position, (Point{0, c.count == 2 ? 80 : 40}));
  }
}

TEST_F(Paths, TackSideFromTheWindWhenNotGiven) {
  // The swing goes to port when the wind lies one to three points to port of the heading,
  // and to starboard otherwise, dead astern included.
  for (int clockwise = 1; clockwise <= 7; ++clockwise) {
    Status->windDirection = TurnDirection(NORTH, clockwise);
    path().Truncate(0);
    path().AddMove(NO_MOVE, 0, std::nullopt, 0, LEG_NEW);
    path().AddMove(FORWARD, 10, std::nullopt, 0, LEG_NEW);
    path().AddMove(TACK180, 10, std::nullopt, 0, LEG_NEW);
    // Side 0 leaves the choice to the wind. Stone 2 is the tack's first turn. A wind 7 points
    // clockwise lies one point to port, so the ship swings to port.
    EXPECT_EQ(path().stones[2].moveType, clockwise >= 5 ? PORT_TURN : STBD_TURN) << clockwise;
  }
}

TEST_F(Paths, TruncateKeepsWhatEachModeKeeps) {
  // The speeds 10, 9 and 8 differ so that the legs do not merge, which puts the first carried
  // stone at index 4.
  for (int i = 0; i < 3; ++i) path().AddMove(FORWARD, static_cast<uint8_t>(10 - i), std::nullopt, 0, LEG_NEW);
  path().AddMove(FORWARD, 5, std::nullopt, 0, CARRY_OVER);
  path().AddMove(PORT_TURN, 5, std::nullopt, 0, CARRY_OVER);
  path().AddMove(FORWARD, 5, std::nullopt, 0, CARRY_OVER);
  ASSERT_EQ(path().count, 7);
  const PathStone firstCarried = path().stones[4];
  ship.position = {0, 100};
  // Mode 2 keeps the three carried stones behind a new origin. That origin takes the first carried
  // stone's position, but its distance is counted from where the ship lies, at y 100.
  path().Truncate(2);
  ASSERT_EQ(path().count, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(path().stones[static_cast<size_t>(i)].legState, LEG_DONE);
  EXPECT_EQ(path().stones[0].moveType, NO_MOVE);
  EXPECT_EQ(path().stones[0].position, firstCarried.position);
  EXPECT_FLOAT_EQ(path().stones[0].distanceToNext, static_cast<float>(firstCarried.position.y - 100));
  EXPECT_EQ(path().stones[3].moveType, FORWARD);

  path().AddMove(FORWARD, 9, std::nullopt, 0, LEG_NEW);
  // Mode 1 drops the leg just plotted and keeps the four stones already done.
  path().Truncate(1);
  EXPECT_EQ(path().count, 4);
  // The kept stones are LEG_DONE by now, so mode 2 finds nothing to carry and empties the path.
  path().Truncate(2);  // nothing carried over
  EXPECT_EQ(path().count, 0);
}

TEST_F(Paths, RatePathTurns) {
  struct Case {
    std::vector<int16_t> orders;
    // Each turn counts 5 and turns to opposite sides cancel out, so two to port make 10 and one
    // each way makes 0. TACK180 counts its four turns as 20.
    int rating;
  } cases[] = {{{FORWARD, PORT_TURN, FORWARD, PORT_TURN}, 10},
               {{FORWARD, PORT_TURN, FORWARD, STBD_TURN}, 0},
               {{FORWARD, TACK180}, 20},
               {{FORWARD, BACK_SAIL}, 5}};
  for (const Case& c : cases) {
    path().Truncate(0);
    path().AddMove(NO_MOVE, 0, std::nullopt, 0, LEG_NEW);
    for (int16_t order : c.orders) path().AddMove(order, 10, std::nullopt, PORT_TURN, LEG_NEW);
    EXPECT_EQ(RatePathTurns(ship), c.rating);
  }
}

TEST_F(Paths, AFullPathTakesOnlyAMergingForward) {
  path().AddMove(FORWARD, 10, std::nullopt, 0, LEG_NEW);
  while (path().count < Path::kCapacity) path().Push(path().Last());
  // Push reports a full path with -1, whereas AddMove treats an order that needs a new stone as a
  // fatal error.
  EXPECT_EQ(path().Push(path().Last()), -1);
  EXPECT_EQ(FatalText([&] { path().AddMove(FORWARD, 10, std::nullopt, 0, LEG_NEW); }), "<none>");
  EXPECT_EQ(path().count, Path::kCapacity);
  EXPECT_EQ(FatalText([&] { path().AddMove(PORT_TURN, 10, std::nullopt, 0, LEG_NEW); }),
            "Movement Path already full!\n whereto282");

  // A tack is laid whole or not at all.
  path().count = Path::kCapacity - 6;
  // Six places are free but TACK180 lays seven stones, so it is turned down before the first one
  // goes in.
  EXPECT_EQ(FatalText([&] { path().AddMove(TACK180, 10, std::nullopt, PORT_TURN, LEG_NEW); }),
            "Movement Path already full!\n whereto282");
  EXPECT_EQ(path().count, Path::kCapacity - 6);
}

TEST_F(Paths, InsertTackSplitsTheLegWhereTheTimeRunsOut) {
  path().Truncate(0);
  path().Push(PathStone{9, LEG_NEW, NO_MOVE, 0, NORTH, {0, 0}, 1000});
  path().Push(PathStone{9, LEG_NEW, FORWARD, 0, NORTH, {0, 1000}, 0});
  path().Push(PathStone{9, LEG_NEW, PORT_TURN, 2, NORTH_WEST, {0, 1000}, 0});
  // 9 knots is 5 yards a second: the 1000-yard leg takes 200 seconds, 100 are left.
  EXPECT_EQ(path().InsertTack(2, 100), 1);
  // 100 seconds at 5 yards a second leave 500 of the 1000 yards. The new stone stands there and
  // ends the part sailed this turn, and what follows is marked CARRY_OVER.
  ASSERT_EQ(path().count, 4);
  EXPECT_FLOAT_EQ(path().stones[0].distanceToNext, 500);
  EXPECT_EQ(path().stones[1].position, (Point{0, 500}));
  EXPECT_EQ(path().stones[1].moveType, FORWARD);
  EXPECT_EQ(path().stones[1].legState, LEG_NEW);
  EXPECT_FLOAT_EQ(path().stones[1].distanceToNext, 500);
  EXPECT_EQ(path().stones[2].legState, CARRY_OVER);
  EXPECT_EQ(path().stones[3].moveType, PORT_TURN);
  EXPECT_EQ(path().stones[3].legState, CARRY_OVER);

  // A split before the first stone, or a leg that takes no time, cannot make garbage.
  EXPECT_EQ(path().InsertTack(9, 100), -1);
  EXPECT_EQ(path().count, 4);
  path().stones[0].knots = 0;
  // At 0 knots the leg has no sailing time to divide by, so the new stone falls on the one before
  // it.
  EXPECT_EQ(path().InsertTack(3, 100), 1);
  EXPECT_EQ(path().stones[1].position, path().stones[0].position);
}

TEST_F(Paths, DumpListsTheStonesWhenSwitchedOn) {
  path_dump::Enable(true);
  path().AddMove(UNBACK_SAIL, 10, std::nullopt, 0, LEG_NEW);
  path().Dump();
  path_dump::Enable(false);
  std::ifstream in("paths");
  std::stringstream text;
  text << in.rdbuf();
  // rfind with a start of 0 can only match at the very beginning, so this checks that the file
  // opens with the header.
  EXPECT_EQ(text.str().rfind("* ==> Start Path\n", 0), 0u);
  EXPECT_NE(text.str().find("move UNBACK_SAIL   dir NORTH"), std::string::npos);
  EXPECT_NE(text.str().find("  End Path <===\n"), std::string::npos);
}

TEST_F(Paths, KeepCarryOverStones) {
  path().Truncate(0);
  for (uint8_t leg : {CARRY_OVER, CARRY_OVER, LEG_NEW, CARRY_OVER}) path().Push(PathStone{0, leg, FORWARD, 0, 1, {}, 0});
  KeepCarryOverStones(ship);
  // Three of the four stones are marked CARRY_OVER but two are left, so the result is not simply
  // the number of marks.
  EXPECT_EQ(path().count, 2);
}

}  // namespace
