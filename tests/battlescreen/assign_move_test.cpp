// Plotting movement orders on the wheel: scripted wheel sequences against a small battle.
#include "battlescreen/assign_move.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/battle_support.h"
#include "battle/rules_fixture.h"
#include "battle/playback.h"
#include "platform/backend.h"
#include "platform/input.h"
#include "toolkit/control.h"

namespace {

class CountingView : public PlotView {
 public:
  void RefreshBoard() override { ++refreshes; }
  void PlayEffect(int effect) override { effects.push_back(effect); }
  void FollowShip(int code, float length, Point) override {
    lastScrollCode = code;
    scrolled += length;
  }
  int refreshes = 0;
  int lastScrollCode = 0;
  float scrolled = 0;
  std::vector<int> effects;
};

class PlotTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    Status->windDirection = EAST;
    Status->side = 1;
  }
  void TearDown() override {
    plotter.reset();
    GameSettings.reset();
    RulesTest::TearDown();
  }

  // One ship of side 1 at the origin heading North and an enemy far off.
  void Begin(int rate = 3, uint8_t heading = NORTH) {
    plotter.reset();
    MakeBattle({{1, {0, 0}, heading, rate}, {2, {20000, 20000}, SOUTH, 3}});
    Status->currentShip = 0;
    plotter = std::make_unique<ASSIGN_MOVE>(&view);
    plotter->SelectShip();
  }

  void Click(int region, int buttons = platform::kLeftButton) {
    WinEvent event;
    event.buttons = buttons;
    plotter->HandleWheel(event, region);
  }
  // Passes of the battle loop while the Ahead leg grows.
  void Grow(int passes) {
    for (int i = 0; i < passes && plotter->aheadOpen && plotter->timeLeft != 0; ++i) plotter->ExtendForward(0);
  }
  void GrowToTurnEnd() { Grow(100000); }
  float Sailed() const { return static_cast<float>(Ship(0).position.y); }
  Path& path() { return *Ship(0).path; }

  CountingView view;
  std::unique_ptr<ASSIGN_MOVE> plotter;
};

TEST(StepFromPointTest, HeadingsLengthsAndBudget) {
  struct Case {
    uint8_t heading;
    int length;
    Point moved;
    float stepLength;
  };
  const float diag3 = static_cast<float>(std::sqrt(18.0));
  const float diag7 = static_cast<float>(std::sqrt(98.0));
  const Case cases[] = {
      {NORTH, 0, {0, 3}, 3},          {NORTH_EAST, 0, {3, 3}, diag3},  {EAST, 0, {3, 0}, 3},
      {SOUTH_EAST, 0, {3, -3}, diag3}, {SOUTH, 0, {0, -3}, 3},         {SOUTH_WEST, 0, {-3, -3}, diag3},
      {WEST, 0, {-3, 0}, 3},          {NORTH_WEST, 0, {-3, 3}, diag3}, {NORTH, 10, {0, 10}, 10},
      {NORTH_EAST, 10, {7, 7}, diag7}, {SOUTH_WEST, 10, {-7, -7}, diag7}, {WEST, 10, {-10, 0}, 10},
  };
  for (const Case& c : cases) {
    Point p{100, 100};
    EXPECT_FLOAT_EQ(StepFromPoint(p, kUnlimitedBudget, 1.0f, c.length, c.heading, 3), c.stepLength);
    EXPECT_EQ(p, (Point{100 + c.moved.x, 100 + c.moved.y})) << int(c.heading) << " " << c.length;
  }
  Point p{5, 5};
  EXPECT_EQ(StepFromPoint(p, 1.0f, 9.0f, 10, NORTH, 1), -1.0f);  // 10 yards > 1 s at 9 yd/s
  EXPECT_EQ(p, (Point{5, 5}));
  EXPECT_EQ(StepFromPoint(p, 1.0f, 10.0f, 10, NORTH, 1), 10.0f);  // exactly within
  EXPECT_EQ(StepFromPoint(p, kUnlimitedBudget, 0.0f, 500, EAST, 1), 500.0f);
}

TEST_F(PlotTest, TackSidesFollowTheWindAcrossEightDirections) {
  // Wind relative to a North heading, clockwise: 0 ahead .. 4 astern.
  const struct {
    uint8_t windFrom;
    uint8_t port, stbd;
  } cases[] = {{NORTH, 0, 0}, {NORTH_EAST, 0, 0}, {EAST, 0, 1},       {SOUTH_EAST, 0, 1},
               {SOUTH, 1, 1}, {SOUTH_WEST, 1, 0}, {WEST, 1, 0}, {NORTH_WEST, 0, 0}};
  Begin();
  for (const auto& c : cases) {
    Status->windDirection = c.windFrom;
    plotter->CheckWindSides();
    EXPECT_EQ(plotter->portTackPossible, c.port) << int(c.windFrom);
    EXPECT_EQ(plotter->stbdTackPossible, c.stbd) << int(c.windFrom);
  }
}

TEST_F(PlotTest, SelectShipByCarriedOverStones) {
  Begin();
  const float speed = plotter->speed;
  ASSERT_GT(speed, 0);
  // No old legs: a fresh turn at the ship with one forward step to sail before a turn.
  EXPECT_EQ(plotter->timeLeft, 180.0f);
  EXPECT_EQ(plotter->turnWait, 60.0f);
  EXPECT_EQ(plotter->turnPoint, (Point{0, 60}));
  EXPECT_EQ(plotter->endPoint, (Point{0, static_cast<int>(speed * 180)}));

  // One carried-over leg: the turn waits until its end.
  path().Truncate(0);
  path().Push(PathStone{5, LEG_DONE, NO_MOVE, 0, NORTH, {0, 0}, 25});
  path().Push(PathStone{5, LEG_DONE, FORWARD, 0, NORTH, {0, 25}, 0});
  plotter->SelectShip();
  EXPECT_EQ(plotter->turnWait, 25.0f);
  EXPECT_EQ(plotter->turnPoint, (Point{0, 25}));
  EXPECT_EQ(plotter->timeLeft, 180.0f);

  // A carried-over tack: the plot goes on from the path's end with the time that remains.
  path().Truncate(0);
  path().Push(PathStone{9, LEG_DONE, NO_MOVE, 0, NORTH, {0, 0}, 50});
  path().Push(PathStone{9, LEG_DONE, FORWARD, 0, NORTH, {0, 50}, 0});
  path().Push(PathStone{9, LEG_DONE, STBD_TURN, 0, NORTH_EAST, {0, 50}, 0});
  plotter->SelectShip();
  EXPECT_EQ(Ship(0).position, (Point{0, 50}));
  EXPECT_EQ(Ship(0).heading, NORTH_EAST);
  EXPECT_EQ(plotter->legStart, (Point{0, 50}));
  EXPECT_NEAR(plotter->timeLeft, 180.0f - 50.0f / (9 * 100.0f / 180.0f), 1e-3);
  EXPECT_EQ(plotter->turnWait, 60.0f);
  // Storing that plot puts the ship back where it was loaded.
  Status->currentShip = 1;
  plotter->SelectShip();
  EXPECT_EQ(Ship(0).position, (Point{0, 0}));
  EXPECT_EQ(Ship(0).heading, NORTH);

  // A single old stone cannot happen: the carry-over always has a start and one more.
  path().Truncate(0);
  path().Push(PathStone{5, LEG_DONE, NO_MOVE, 0, NORTH, {0, 0}, 0});
  Status->currentShip = 0;
  EXPECT_EQ(FatalText([&] { plotter->SelectShip(); }), "\n ** One CarryOver node\n");
}

TEST_F(PlotTest, TurnWaitsForOneForwardStepAndASecondAheadJumpsToTheTurnPoint) {
  Begin(3);
  Click(kWheelAhead);
  ASSERT_TRUE(plotter->aheadOpen);
  Grow(30);  // 30 yards of the 60 the rate needs
  EXPECT_EQ(Sailed(), 30.0f);
  EXPECT_EQ(view.lastScrollCode, 50);
  Click(kWheelStbdTurn);
  EXPECT_EQ(Ship(0).heading, NORTH) << "a turn before the forward step is sailed";
  // A second Ahead before the turn point finishes the leg there and keeps it open.
  Click(kWheelAhead);
  EXPECT_TRUE(plotter->aheadOpen);
  EXPECT_EQ(Ship(0).position, (Point{0, 60}));
  EXPECT_EQ(plotter->turnWait, 0.0f);
  EXPECT_EQ(path().Last().moveType, FORWARD);
  EXPECT_EQ(path().Last().position, (Point{0, 60}));
  EXPECT_NEAR(plotter->timeLeft, 180 - 60 / plotter->speed, 1e-3);
  Click(kWheelStbdTurn);
  EXPECT_EQ(Ship(0).heading, NORTH_EAST);
  EXPECT_EQ(path().Last().moveType, STBD_TURN);
  EXPECT_EQ(view.effects.back(), 13);
}

TEST_F(PlotTest, RightButtonDoublesThePlottingSpeedAlsoOnDiagonals) {
  GameSettings = std::make_unique<GAMESETTINGS>();
  GameSettings->plotSpeed = 2;
  Begin(3, NORTH);
  Click(kWheelAhead, platform::kRightButton);
  EXPECT_EQ(plotter->stepsPerPass, 6);
  Grow(1);
  EXPECT_EQ(Ship(0).position, (Point{0, 6}));

  Ship(0).position = {0, 0};
  Begin(3, NORTH_WEST);
  Click(kWheelAhead, platform::kRightButton);
  const float before = plotter->timeLeft;
  Grow(1);
  EXPECT_EQ(Ship(0).position, (Point{-6, 6}));
  EXPECT_NEAR((before - plotter->timeLeft) * plotter->speed, 8.485f, 1e-3);
  // Any preference outside 0..2 plots one yard a pass and is reset.
  GameSettings->plotSpeed = 9;
  ASSIGN_MOVE fresh;
  EXPECT_EQ(fresh.stepsPerPass, 1);
  EXPECT_EQ(GameSettings->plotSpeed, 0);
}

TEST_F(PlotTest, LegRunToTheTurnsEndFinishesThePlot) {
  Begin(3);
  Click(kWheelAhead);
  const float speed = plotter->speed;
  GrowToTurnEnd();
  EXPECT_FALSE(plotter->aheadOpen);
  // The stored plot runs from the ship to where 180 seconds take it; the ship is back home.
  EXPECT_EQ(Ship(0).position, (Point{0, 0}));
  const PathStone last = path().Last();
  EXPECT_EQ(last.moveType, FORWARD);
  EXPECT_NEAR(last.position.y, speed * 180, 2.0);
  EXPECT_EQ(last.legState, LEG_NEW);
  // Re-selecting the finished plot (no old legs) starts again with 180 seconds.
  EXPECT_EQ(plotter->timeLeft, 180.0f);
}

TEST_F(PlotTest, TurnPointBeyondTheTurnsEndIsCarriedOver) {
  Begin(7);  // forward step 20
  Click(kWheelAhead);
  // Sail the leg past its turn point, turn, and leave too little time for the next step.
  Grow(21);
  Click(kWheelPortTurn);
  ASSERT_EQ(Ship(0).heading, NORTH_WEST);
  const float speed = plotter->speed;
  ASSERT_GT(speed, 0);
  plotter->timeLeft = 10.0f / speed;  // 10 yards left of the 20 to the turn point
  const Point turnPoint = plotter->turnPoint;
  plotter->Preview(kWheelAhead);
  EXPECT_TRUE(plotter->carryOverPending);
  GrowToTurnEnd();
  // The turn's part of the leg ends at the carry-over point; the rest runs on to the turn
  // point in the next turn.
  const int n = path().count;
  EXPECT_EQ(path().stones[n - 1].legState, CARRY_OVER);
  EXPECT_EQ(path().stones[n - 1].position, turnPoint);
  EXPECT_EQ(path().stones[n - 2].legState, LEG_NEW);
  EXPECT_EQ(path().stones[n - 2].moveType, FORWARD);
  // After the playback the carry-over is the start of the next turn: two old stones.
  path().Truncate(2);
  EXPECT_EQ(path().count, 2);
  EXPECT_EQ(path().stones[1].position, turnPoint);
}

TEST_F(PlotTest, TackThatDoesNotFitIsSplit) {
  struct Case {
    float secondsLeft;  // in units of one phase's time
    int code;
  } cases[] = {{0.5f, 7}, {1.5f, 5}, {2.5f, 2}};
  for (const Case& c : cases) {
    Status->windDirection = SOUTH;  // dead astern: both sides possible
    Begin(7);
    Click(kWheelAhead);
    Grow(21);
    plotter->Preview(kWheelTack180);
    ASSERT_TRUE(plotter->portTackPossible && plotter->stbdTackPossible);
    // Left button: the port side.
    const float phase = plotter->portTackTimes[0];
    ASSERT_GT(phase, 0);
    plotter->timeLeft = phase * c.secondsLeft;
    const int before = path().count;
    Click(kWheelTack180);
    EXPECT_EQ(plotter->timeLeft, 0.0f) << c.code;
    EXPECT_FALSE(plotter->aheadOpen);
    // The forward stone joins the leg; seven tack stones and the split stone follow.
    EXPECT_EQ(path().count, before + 8) << c.code;
    int carried = 0;
    for (int i = 0; i < path().count; ++i) carried += path().stones[i].legState == CARRY_OVER;
    // Everything after the split stone waits for the next turn.
    EXPECT_EQ(carried, c.code - 1) << "split code " << c.code;
    EXPECT_EQ(path().stones[path().count - carried - 1].legState, LEG_NEW);
  }
}

TEST_F(PlotTest, TackThatFitsTurnsTheShipAndSpendsItsPhases) {
  Status->windDirection = SOUTH;
  Begin(7);
  Click(kWheelAhead);
  Grow(21);
  const float before = plotter->timeLeft;
  plotter->Preview(kWheelTack180);
  const float cost = plotter->stbdTackTimes[0] + plotter->stbdTackTimes[1] + plotter->stbdTackTimes[2];
  Click(kWheelTack180, platform::kRightButton);  // right button: starboard
  EXPECT_NEAR(plotter->timeLeft, before - cost, 1e-3);
  EXPECT_EQ(Ship(0).heading, SOUTH);
  EXPECT_EQ(path().Last().lastTurnSide, STBD_TURN);
  EXPECT_EQ(view.effects.back(), 11);
}

TEST_F(PlotTest, BackAndUnBackRules) {
  Begin(7);  // forward step 20: 60 yards between sail changes
  Click(kWheelAhead);
  Grow(21);
  Click(kWheelBack);
  EXPECT_EQ(plotter->speedChange, -1);
  EXPECT_EQ(plotter->suffix, " (-1)");
  EXPECT_EQ(plotter->sailChangeWait, 60.0f);
  Grow(59);
  Click(kWheelBack);
  EXPECT_EQ(plotter->speedChange, -1) << "the second Back before three forward steps";
  Grow(2);
  Click(kWheelBack);
  EXPECT_EQ(plotter->speedChange, -2);
  // UnBack needs sails that are backed now, not ones backed in this plot.
  Grow(61);
  Click(kWheelUnBack);
  EXPECT_EQ(plotter->speedChange, -2);
  Ship(0).speedAdjust = -1;
  Click(kWheelUnBack);
  EXPECT_EQ(plotter->speedChange, -1);
  // Back is refused at one knot or less.
  Grow(61);
  Status->windStrength = 7;  // a hurricane: one knot
  ASSERT_LE(ShipSpeed(Ship(0)), 1);
  Click(kWheelBack);
  EXPECT_EQ(plotter->speedChange, -1);
}

TEST_F(PlotTest, EscCancelsThePlotDownToTheOldLegs) {
  Begin(7);
  path().Truncate(0);
  path().Push(PathStone{5, LEG_DONE, NO_MOVE, 0, NORTH, {0, 0}, 10});
  path().Push(PathStone{5, LEG_DONE, FORWARD, 0, NORTH, {0, 10}, 0});
  Ship(0).sailChangeDistance = 15;
  plotter->SelectShip();
  Click(kWheelAhead);
  Grow(21);
  Click(kWheelBack);
  ASSERT_GT(path().count, 3);
  WinEvent esc;
  esc.key = 27;
  plotter->HandleWheel(esc, 0);
  EXPECT_EQ(path().count, 2);
  EXPECT_EQ(plotter->speedChange, 0);
  EXPECT_EQ(plotter->sailChangeWait, 15.0f);
  EXPECT_FALSE(plotter->aheadOpen);
  EXPECT_EQ(Ship(0).position, (Point{0, 0}));
  // Esc for a ship of the other side does nothing.
  Status->side = 2;
  Click(kWheelAhead);
  EXPECT_FALSE(plotter->aheadOpen);
}

TEST_F(PlotTest, CommitRestoresTheShipAndCarriesTheSailOrder) {
  Begin(7);
  Click(kWheelAhead);
  Grow(61);
  Click(kWheelBack);
  Grow(10);
  EXPECT_NE(Ship(0).position, (Point{0, 0}));
  plotter->timeLeft = 1;  // the turn ends before the next sail change is due
  Click(kWheelAhead);  // finishes the plot to the turn's end
  EXPECT_EQ(Ship(0).position, (Point{0, 0}));
  EXPECT_EQ(Ship(0).heading, NORTH);
  EXPECT_EQ(Ship(0).speedChange, -1);
  EXPECT_GT(Ship(0).sailChangeWait, 0.0f);
  // Deleting the plotter in mid-leg also puts the ship back.
  Click(kWheelAhead);
  Grow(30);
  plotter.reset();
  EXPECT_EQ(Ship(0).position, (Point{0, 0}));
}

TEST_F(PlotTest, OneBackSlowsTheShipOnceOverLaterTurns) {
  platform::SetBackendForTest(platform::BackendKind::Headless);  // the playback on virtual time
  Begin(7);
  Click(kWheelAhead);
  Grow(61);
  Click(kWheelBack);
  GrowToTurnEnd();
  plotter.reset();
  ASSERT_EQ(Ship(0).speedChange, -1);
  for (int turn = 0; turn < 3; ++turn) {
    PlayTurnAnimation();
    EXPECT_EQ(Ship(0).speedAdjust, -1) << "turn " << turn;
  }
}

TEST_F(PlotTest, AFullPathTakesNoMoreOrdersAndTheLegEndsInsteadOfOverfilling) {
  Begin(7);
  Click(kWheelAhead);
  Grow(21);
  // Fill the path to within one stone of a tack.
  while (path().HasRoom(kMostStonesOfOneOrder)) path().Push(path().Last());
  EXPECT_EQ(plotter->AllowedOrders(), 0);
  const uint8_t heading = Ship(0).heading;
  Click(kWheelPortTurn);
  Click(kWheelTack180);
  Click(kWheelBack);
  EXPECT_EQ(Ship(0).heading, heading);
  while (path().HasRoom(1)) path().Push(path().Last());
  EXPECT_EQ(FatalText([&] { GrowToTurnEnd(); }), "<none>");
  EXPECT_FALSE(plotter->aheadOpen);
  EXPECT_EQ(path().count, Path::kCapacity);
}

}  // namespace
