// Passes of the battle loop against a stand-in screen: ids from keys and clicks, the dispatch,
// the wheel's plotter, the computer playing every ship.
#include "battlescreen/battle_loop.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "battlescreen/turn_fixture.h"
#include "battlescreen/assign_move.h"
#include "battlescreen/info_panel.h"
#include "battlescreen/order_handlers.h"
#include "battlescreen/turn_sequence.h"
#include "platform/input.h"

namespace {

// One pass's worth of input. Left at its defaults it is an idle pass: no key, no button, no
// control. Tests fill it positionally, as in Scripted{{}, kIdQuit}, so event and controlId must
// stay the first two fields, in that order.
struct Scripted {
  WinEvent event;
  int controlId = 0;  // 0: no control hit
  int hovered = 0;
  int mapResult = 0;
  int sound = 0;
};

// Each GetEvent takes one Scripted off the front of the script and keeps it in now, from which
// MapInput, SoundPoll and HoveredRegionId answer until the next GetEvent. The other overrides
// answer with settings a test can change, or count calls for it to check.
class FakeScreen : public LoopScreen {
 public:
  WinPoint Mouse() override { return mouse; }
  void SetCursor(int state) override { cursor = state; }
  CtrlHeader* GetEvent(WinEvent& event) override {
    if (script.empty()) {
      // An empty script means endless idle passes. Clearing now matters as much as clearing event,
      // or the last hovered region, map result and sound code would be answered again on every
      // later pass.
      now = Scripted{};
      event = WinEvent{};
      return nullptr;
    }
    now = script.front();
    script.pop_front();
    event = now.event;
    // The event is filled in even when no control is hit, so a key or a press over a bare region
    // still reaches the loop with a null control.
    if (!now.controlId) return nullptr;
    control.id = static_cast<uint8_t>(now.controlId);
    return &control;
  }
  int MapInput(CtrlHeader*, WinEvent&) override { return now.mapResult; }
  int SoundPoll(CtrlHeader*, int) override { return now.sound; }
  int HoveredRegionId() override { return now.hovered; }
  bool PanelView() override { return panel; }
  bool ButtonFires(int, int) override { return buttonFires; }
  void WaitForRelease() override {}
  void RefreshBoard() override { ++refreshes; }
  // Side and mode are packed into one number to compare in a single check: side 1 with mode 1 is
  // 11, side 2 with mode 0 is 20.
  void NextShipOfSide(int side, int mode) override { nextShip.push_back(side * 10 + mode); }
  void ToggleDimension() override { ++dimension; }
  void Options() override { ++options; }
  void SaveGame() override { ++saves; }
  void PlayEffect(int) override {}
  void EndOfBattleScreen() override { ++endScreens; }
  void OpenCrewScreen() override { ++crewScreens; }
  // The view is told from the second argument alone: 439 selects the panel view, any other value
  // the map-only view.
  void SetView(int, int x2, int, int) override { panel = x2 == 439; }
  void ClearOffBoardArrows() override {}
  bool ShipsInView() override { return true; }
  void FindOffBoardShips() override {}
  void WaitFrame() override { ++frames; }

  std::deque<Scripted> script;
  Scripted now;
  CtrlHeader control;
  WinPoint mouse{300, 300};
  bool panel = true, buttonFires = true;
  int cursor = 0, refreshes = 0, dimension = 0, options = 0, saves = 0, endScreens = 0, crewScreens = 0, frames = 0;
  std::vector<int> nextShip;
};

// Keeps ship orders, gunnery and repairs out of the loop's tests. With endBattle set, an executed
// turn clears Status->running, which is how a test brings about the end of the battle.
class QuietHooks : public TurnHooks {
 public:
  void ComputerOrders() override {}
  void ExecuteTurn() override {
    ++executed;
    if (endBattle) Status->running = 0;
  }
  void RepairResolution(int) override {}
  uint8_t SaveGame() override { return 1; }
  int executed = 0;
  bool endBattle = false;
};

// Notes the parts of the information panel the loop asks to draw.
class PanelParts : public OrdersView {
 public:
  void UpdateInfo(int, int part) override { parts.push_back(part); }
  std::vector<int> parts;
};

class LoopTest : public OrdersPhaseTest {
 protected:
  // The base fixture goes first because the next lines write through Status. Ship 0 is side 1 at
  // the origin heading north, and ship 1 is side 2, 800 away on the x axis.
  void SetUp() override {
    OrdersPhaseTest::SetUp();
    Status->opponent = kOpponentComputer;
    Status->windDirection = EAST;
    BeginOrders({{1, {0, 0}, NORTH, 7}, {2, {800, 0}, SOUTH}});
  }
  // Appends the key and runs one pass. The pass takes the front of the script, so the key is the
  // one served only if nothing was queued before.
  int Key(int key) {
    Scripted s;
    s.event.key = key;
    screen.script.push_back(s);
    return loop.Pass();
  }
  // The region is always reported as hovered; asControl also reports it as a control hit. The two
  // reach the loop by different ways: a null control with a hovered id, or a control carrying the
  // id.
  int Click(int region, int buttons = platform::kLeftButton, bool asControl = false) {
    Scripted s;
    s.event.buttons = buttons;
    s.hovered = region;
    if (asControl) s.controlId = region;
    screen.script.push_back(s);
    return loop.Pass();
  }

  // Members are built in the order declared, and turns and loop are given the ones above them, so
  // those must stay first.
  FakeScreen screen;
  QuietHooks hooks;
  PanelParts orders;
  uint8_t farApart = 0;
  TurnSequence turns{hooks, plotter, farApart};
  BattleLoop loop{screen, orders, turns, plotter};
};

// EventId may also change the event it is given: in the map view 'n' and 'p' both give id 1, but
// write buttons 1 and 2 so the same id can act in two ways. Tab gives 60 in the panel view and 59
// in the map view, and the letter keys tried in the panel view give nothing.
TEST_F(LoopTest, KeysGiveIdsByView) {
  struct Case {
    bool panel;
    int key;
    int id;
    int buttons;
  } cases[] = {
      {true, 9, 60, 0},  {false, 9, 59, 0},  {false, 'd', 2, 0}, {false, 'g', 8, 0},  {false, 'n', 1, 1},
      {false, 'p', 1, 2}, {false, 's', 19, 0}, {false, 'x', 6, 0}, {true, 'x', 0, 0},  {true, 'd', 0, 0},
      {false, ',', 0, 0}, {false, '.', 0, 0}, {false, '<', 0, 0}, {false, '>', 0, 0}, {false, 'q', 0, 0},
  };
  for (const Case& c : cases) {
    WinEvent event;
    event.key = c.key;
    EXPECT_EQ(BattleLoop::EventId(c.panel, nullptr, event, 0), c.id) << c.panel << " " << c.key;
    EXPECT_EQ(event.buttons, c.buttons) << c.key;
  }
  // A press with no control takes the hovered panel region's id, and only those.
  WinEvent press;
  press.buttons = 1;
  EXPECT_EQ(BattleLoop::EventId(true, nullptr, press, 11), 11);
  EXPECT_EQ(BattleLoop::EventId(true, nullptr, press, 22), 22);
  EXPECT_EQ(BattleLoop::EventId(true, nullptr, press, 23), 0) << "the wheel is served by the plotter";
  EXPECT_EQ(BattleLoop::EventId(true, nullptr, press, 59), 59);
}

// buttonFires is false again for the map view part, which shows that the key ends the turn without
// asking the button.
TEST_F(LoopTest, EndTurnByKeyInTheMapViewAndByButtonInThePanelView) {
  screen.panel = true;
  screen.buttonFires = false;
  Click(kIdEndTurn, platform::kLeftButton, true);
  EXPECT_EQ(hooks.executed, 0) << "a press that does not fire the button";
  screen.buttonFires = true;
  Click(kIdEndTurn, platform::kLeftButton, true);
  EXPECT_EQ(hooks.executed, 1);
  screen.panel = false;
  screen.buttonFires = false;
  Key('x');
  EXPECT_EQ(hooks.executed, 2);
  EXPECT_EQ(Status->turn, 3);
  EXPECT_FALSE(loop.done);
}

// All three loops share one screen, so endScreens must stay at 1 after the first. Each part needs
// a new BattleLoop because done is already set on the one before.
TEST_F(LoopTest, BattleEndShowsTheEndScreenButQuitAndHandOverDoNot) {
  hooks.endBattle = true;
  Click(kIdEndTurn, platform::kLeftButton, true);
  EXPECT_TRUE(loop.done);
  EXPECT_EQ(screen.endScreens, 1);
  EXPECT_EQ(GameSetup->mode, kModeFrontEnd);

  BattleLoop quit{screen, orders, turns, plotter};
  // The first part left the mode at the front end and running at 0. Both are put back, or the mode
  // check after quitting would pass without the quit doing anything.
  GameSetup->mode = kModeNewScenario;
  Status->running = 1;
  screen.script.push_back(Scripted{{}, kIdQuit});
  quit.Pass();
  EXPECT_TRUE(quit.done);
  EXPECT_EQ(screen.endScreens, 1);
  EXPECT_EQ(GameSetup->mode, kModeFrontEnd);

  BattleLoop email{screen, orders, turns, plotter};
  Status->opponent = kOpponentEmail;
  Status->emailToggle = 1;
  screen.script.push_back(Scripted{{}, kIdEndTurn});
  email.Pass();
  EXPECT_TRUE(email.done);
  EXPECT_EQ(screen.endScreens, 1) << "the battle goes on in the other player's hands";
}

// Buttons are bits, so both together are 1 + 2 = 3 and form a case of their own: side 2 with mode
// 0, where 1 and 2 alone step through side 1.
TEST_F(LoopTest, ShipInfoStepsThroughShips) {
  struct Case {
    int buttons;
    int expected;  // side * 10 + mode
  } cases[] = {{1, 11}, {2, 10}, {3, 20}};
  for (const Case& c : cases) {
    screen.nextShip.clear();
    Click(kIdShipInfo, c.buttons, true);
    ASSERT_EQ(screen.nextShip.size(), 1u);
    EXPECT_EQ(screen.nextShip[0], c.expected) << c.buttons;
  }
  screen.nextShip.clear();
  screen.buttonFires = true;
  Scripted hotKey;
  hotKey.controlId = kIdShipInfo;
  hotKey.event.key = 0x1700;
  screen.script.push_back(hotKey);
  loop.Pass();
  EXPECT_TRUE(screen.nextShip.empty()) << "the hot key alone changes no ship";
}

// The open leg moves the ship's own position: the click's pass adds 1 yard and ten idle passes 10
// more, giving y = 11. Cancel therefore has to put the ship back at the origin, not just close the
// leg.
TEST_F(LoopTest, WheelAndTheGrowingLegAreServedEveryPass) {
  Click(kWheelAhead);
  ASSERT_TRUE(plotter->aheadOpen);
  for (int i = 0; i < 10; ++i) loop.Pass();
  // One yard a pass while idle, the pass of the Ahead click included.
  EXPECT_EQ(Ship(0).position, (Point{0, 11}));
  // A pass the map view used does not grow the leg.
  Scripted used;
  used.mapResult = 1;
  screen.script.push_back(used);
  loop.Pass();
  EXPECT_EQ(Ship(0).position, (Point{0, 11}));
  // Esc reaches the wheel as Cancel even though the sound keys took it.
  Scripted esc;
  esc.event.key = 27;
  esc.sound = -3;
  screen.script.push_back(esc);
  loop.Pass();
  EXPECT_FALSE(plotter->aheadOpen);
  EXPECT_EQ(Ship(0).position, (Point{0, 0}));
  // A helm under computer control takes no wheel orders.
  Ship(0).aiControl = 2;
  Click(kWheelAhead);
  EXPECT_FALSE(plotter->aheadOpen);
}

// One idle pass and four more grow the leg, giving 5 frames; the sixth pass quits and adds none.
// The script has to finish with a quit, since an empty one supplies idle passes without end.
TEST_F(LoopTest, RunPacesPassesThatRedrawByTheDisplayFrame) {
  Click(kWheelAhead);
  // Taken after the Click, so a frame waited for in that pass is not counted.
  const int before = screen.frames;
  screen.script.push_back(Scripted{});
  Scripted quit;
  quit.controlId = kIdQuit;
  for (int i = 0; i < 4; ++i) screen.script.push_back(Scripted{});
  screen.script.push_back(quit);
  loop.Run();
  EXPECT_EQ(screen.frames - before, 5) << "every pass that grew the leg waited for a frame";
}

// Time moves 100 ms at each reading, so a two-second pause ends after about twenty readings
// without any real waiting, and no key cuts it short.
class ClockOnly : public PauseInput {
 public:
  uint32_t Millis() override { return now += 100; }
  bool KeyWaiting() override { return false; }
  int ReadKey() override { return 0; }
  uint32_t now = 0;
};

// Alt+A only sets the switch; the turn ends on the following idle pass. After the second Alt+A an
// idle pass leaves executed at 1.
TEST_F(LoopTest, ComputerPlaysAllEndsEveryIdleTurn) {
  ClockOnly clock;
  // The loop keeps the address of a local object, so no pass may run once this test body has
  // returned.
  loop.pause = &clock;
  Key(kKeyAltA);
  EXPECT_EQ(AIPlaysAll, 7);
  EXPECT_EQ(hooks.executed, 0) << "the switch itself dispatches nothing";
  EXPECT_EQ(Ship(0).aiControl, 7);
  // The next idle pass ends the turn, then the pause runs out on the clock.
  loop.Pass();
  EXPECT_EQ(hooks.executed, 1);
  EXPECT_GE(clock.now, 2000u) << "two seconds' pause after the turn";
  Key(kKeyAltA);
  EXPECT_EQ(AIPlaysAll, 0);
  loop.Pass();
  EXPECT_EQ(hooks.executed, 1);
}

// Offers Alt+A exactly once. If KeyWaiting stayed true after the read, a second Alt+A could switch
// the computer back on. The clock still advances, so the pause can run out.
class AltAInThePause : public PauseInput {
 public:
  uint32_t Millis() override { return now += 100; }
  bool KeyWaiting() override { return !pressed; }
  int ReadKey() override {
    pressed = true;
    return kKeyAltA;
  }
  uint32_t now = 0;
  bool pressed = false;
};

// Comparing the whole list checks that the buttons are drawn once and nothing else is, which is
// why parts is cleared before each further pass.
TEST_F(LoopTest, TheOrderButtonsFollowTheComputerTakingAndGivingBackTheShips) {
  AltAInThePause pause;
  loop.pause = &pause;
  Key(kKeyAltA);
  ASSERT_EQ(AIPlaysAll, 7);
  EXPECT_EQ(orders.parts, std::vector<int>{info::kOrderButtons}) << "Auto Guns and Auto Helm shown on";
  // The turn ends by itself and Alt+A in the pause gives the ships back: the buttons go off.
  orders.parts.clear();
  loop.Pass();
  ASSERT_EQ(AIPlaysAll, 0);
  EXPECT_EQ(Ship(0).aiControl, 0);
  EXPECT_EQ(orders.parts, std::vector<int>{info::kOrderButtons});
  // A pass that changes nothing draws nothing.
  orders.parts.clear();
  loop.Pass();
  EXPECT_TRUE(orders.parts.empty());
}

// cursorState is what the loop has chosen, while screen.cursor is what it last handed to the
// screen. The default mouse at 300, 300 lies over the board, which the grapple cursor needs.
TEST_F(LoopTest, PanelRegionsReachTheirOrders) {
  Ship(0).sailSetting = 1;
  Click(kIdMidSail);
  EXPECT_EQ(Ship(0).sailOrder, 2);
  Ship(0).grapplePending = 1;
  Key(0);  // nothing happens, but the pick cursor follows the mouse over the board
  EXPECT_EQ(loop.cursorState, kCursorGrapple);
  screen.panel = false;
  Key('s');
  EXPECT_EQ(screen.crewScreens, 1);
  EXPECT_EQ(Ship(0).grapplePending, 0);
  EXPECT_EQ(loop.cursorState, kCursorArrow);
  // The chest goes back to the panel view only from the map-only view.
  Key(9);
  EXPECT_TRUE(screen.panel);
  Click(kIdChest);
  EXPECT_TRUE(screen.panel);
  // The mouse on the screen's frame shows the edge cursor.
  screen.mouse = {0, 200};
  loop.Pass();
  EXPECT_EQ(screen.cursor, kCursorEdge);
  screen.mouse = {200, 200};
  loop.Pass();
  EXPECT_EQ(screen.cursor, kCursorArrow);
}

// The rake button is a toggle: orders goes from 0 to 1 and back to 0. The last two checks make
// sure that neither button ends the turn or leaves the loop.
TEST_F(LoopTest, SaveAndRakeButtonsDoTheirOnlyWork) {
  screen.buttonFires = false;
  Click(kIdSave, platform::kLeftButton, true);
  EXPECT_EQ(screen.saves, 0) << "a press released off the button";
  screen.buttonFires = true;
  Click(kIdSave, platform::kLeftButton, true);
  EXPECT_EQ(screen.saves, 1);
  Click(kIdRake, platform::kLeftButton, true);
  EXPECT_EQ(Ship(0).orders, 1);
  Click(kIdRake, platform::kLeftButton, true);
  EXPECT_EQ(Ship(0).orders, 0);
  EXPECT_EQ(hooks.executed, 0);
  EXPECT_FALSE(loop.done);
}

}  // namespace
