// The turn sequence behind End Turn, per kind of opponent, with the heavy steps stood in.
#include "battlescreen/turn_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battlescreen/turn_fixture.h"
#include "battlescreen/assign_move.h"

namespace {

// Writes one entry per step into `calls`, in the order the steps are run, so that a test can
// compare a whole End Turn with an exact list. Nothing is moved, drawn or saved here, so ships
// stay where a test puts them.
class RecordingHooks : public TurnHooks {
 public:
  void ConfirmPlayer(int player) override { Log("confirm " + std::to_string(player)); }
  void RepairResolution(int side) override { Log("repairs " + std::to_string(side)); }
  void ComputerOrders() override { Log("computer"); }
  // Leaves no entry, so the exact lists below hold whether or not this step ran.
  void AssignDefaultMoves() override {}
  void ExecuteTurn() override {
    Log("execute");
    // Plays a battle that is decided during the playback: `running` drops to 0 inside the step,
    // and the sequence has to notice it afterwards.
    if (endBattle) Status->running = 0;
  }
  int ChangeWind() override {
    Log("wind");
    // A nonzero count is what should lead on to `ResolveTakenAback`.
    return windChanges;
  }
  void ResolveTakenAback() override { Log("aback"); }
  uint8_t SaveGame() override {
    Log("save game");
    return 1;
  }
  void SaveTurn() override { Log("save turn"); }
  // Keeps the right edge alone, enough to tell the full 640-pixel width (639) from the narrower
  // view (439).
  void SetView(int, int x2, int, int) override { Log("view " + std::to_string(x2)); }

  void Log(const std::string& what) { calls.push_back(what); }
  bool Called(const std::string& what) const {
    for (const std::string& c : calls)
      if (c == what) return true;
    return false;
  }
  std::vector<std::string> calls;
  bool endBattle = false;
  int windChanges = 0;
};

// Side 1 has ships 0 and 1, side 2 has ship 2, 800 yards off and so within range. `turns` is built
// while `plotter` is still null; it works on the fixture's own `plotter` and `farApart`, which is
// why tests can set them later and see them replaced.
class TurnSequenceTest : public OrdersPhaseTest {
 protected:
  void SetUp() override {
    OrdersPhaseTest::SetUp();
    BeginOrders({{1, {0, 0}, NORTH}, {1, {0, 300}, NORTH}, {2, {800, 0}, SOUTH}});
  }
  void Opponent(int8_t kind) { Status->opponent = kind; }

  RecordingHooks hooks;
  uint8_t farApart = 0;
  TurnSequence turns{hooks, plotter, farApart};
};

TEST_F(TurnSequenceTest, AgainstTheComputerOneEndTurnPlaysTheWholeTurn) {
  Opponent(kOpponentComputer);
  EXPECT_EQ(turns.EndTurn(), 0);
  // The view widens before the playback and narrows after the repairs. No "confirm" appears, as
  // there is no second player to hand over to.
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"computer", "view 639", "execute", "repairs 1", "view 439"}));
  EXPECT_EQ(Status->turn, 2);
  EXPECT_EQ(Status->side, 1);
  ASSERT_NE(plotter, nullptr) << "a fresh plotter for the next turn";
  EXPECT_EQ(plotter->shipIndex, 0);
}

TEST_F(TurnSequenceTest, FaceToFaceHandsOverBetweenThePlayers) {
  Opponent(kOpponentFaceToFace);
  EXPECT_EQ(turns.EndTurn(), 0);
  // The first End Turn plays nothing: side 1 has finished its orders, and the turn can't be
  // executed until side 2 has given its own.
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"confirm 2", "repairs 2"}));
  EXPECT_EQ(Status->side, 2);
  EXPECT_EQ(Status->currentShip, 2) << "side 2's first ship";
  EXPECT_EQ(plotter->shipIndex, 2);
  hooks.calls.clear();
  EXPECT_EQ(turns.EndTurn(), 0);
  // The computer's step runs between two human players as well. The hand-over to side 1 comes
  // after the playback and before its repairs.
  EXPECT_EQ(hooks.calls,
            (std::vector<std::string>{"computer", "view 639", "execute", "confirm 1", "repairs 1", "view 439"}));
  EXPECT_EQ(Status->side, 1);
  EXPECT_EQ(Status->turn, 2);
  EXPECT_EQ(Status->currentShip, 0);
}

// `emailToggle` splits the work over two presses. At 0, End Turn plays the turn and leaves the
// same side in charge with the toggle at 1; at 1, it saves the game, passes the orders to the
// other side, clears the toggle and returns 1 to leave the screen.
TEST_F(TurnSequenceTest, EmailResolvesThenHandsOverOnTheNextEndTurn) {
  Opponent(kOpponentEmail);
  Status->side = 2;
  Status->emailToggle = 0;
  EXPECT_EQ(turns.EndTurn(), 0);
  EXPECT_TRUE(hooks.Called("execute"));
  EXPECT_FALSE(hooks.Called("confirm 1") || hooks.Called("confirm 2")) << "the hand-over screen stays silent";
  EXPECT_EQ(Status->side, 2) << "the same player plots the next turn";
  EXPECT_EQ(Status->emailToggle, 1);
  EXPECT_EQ(Status->turn, 2);
  hooks.calls.clear();
  EXPECT_EQ(turns.EndTurn(), 1);
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"save game"});
  EXPECT_EQ(Status->side, 1);
  EXPECT_EQ(Status->emailToggle, 0);
  EXPECT_EQ(GameSetup->mode, kModeFrontEnd);
  EXPECT_TRUE(Status->running) << "the battle goes on in the other player's hands";
}

TEST_F(TurnSequenceTest, SidesThatStayApartEndTheBattleAtTheThirdTurnEnd) {
  Opponent(kOpponentComputer);
  // Far apart: side 2 moved beyond 3000 yards of every side-1 ship.
  auto place = [](Point at) { SeaNet->MoveShip(SeaNet->FindShip(2), at.x, at.y); };
  // Turn ends one and two count as apart, the third resets the count, and the fourth and fifth
  // bring it to two again without a notice. The sixth is the third in a row and ends the battle.
  place({9000, 0});
  EXPECT_EQ(turns.EndTurn(), 0);
  EXPECT_EQ(turns.EndTurn(), 0);
  place({800, 0});  // one turn within range starts the count again
  EXPECT_EQ(turns.EndTurn(), 0);
  place({9000, 0});
  EXPECT_EQ(turns.EndTurn(), 0);
  EXPECT_EQ(turns.EndTurn(), 0);
  EXPECT_TRUE(notice::Recorded().empty());
  EXPECT_EQ(turns.EndTurn(), 1);
  EXPECT_FALSE(Status->running);
  ASSERT_EQ(notice::Recorded().size(), 1u);
  EXPECT_EQ(notice::Recorded()[0].title, "Game Over");
  EXPECT_EQ(notice::Recorded()[0].text, "Teams have sailed and remained too far apart.");
  // No fresh plotter is made once the battle is over, unlike after a turn that goes on.
  EXPECT_EQ(plotter, nullptr);
}

TEST_F(TurnSequenceTest, CampaignBattleEndsQuietlyAndAppendsItsLastTurn) {
  Opponent(kOpponentComputer);
  GameSetup->mode = kModeCampaign;
  GameSetup->gameType = kGameCampaign;
  SeaNet->MoveShip(SeaNet->FindShip(2), 9000, 0);
  // Two turn ends apart are already counted, so the next End Turn is the third and ends the
  // battle.
  farApart = 2;
  EXPECT_EQ(turns.EndTurn(), 1);
  EXPECT_TRUE(notice::Recorded().empty()) << "no Game Over box in a campaign";
  EXPECT_TRUE(hooks.Called("save turn"));
  EXPECT_EQ(GameSetup->mode, kModeFrontEnd);
}

// Once `running` is 0 after the playback, the rest of the turn is dropped: no repairs, no step of
// the turn counter, and a return of 1.
TEST_F(TurnSequenceTest, BattleEndedByThePlaybackLeavesTheScreen) {
  Opponent(kOpponentComputer);
  hooks.endBattle = true;
  EXPECT_EQ(turns.EndTurn(), 1);
  EXPECT_FALSE(hooks.Called("repairs 1"));
  EXPECT_FALSE(hooks.Called("save turn"));
  EXPECT_EQ(Status->turn, 1);
}

TEST_F(TurnSequenceTest, WindMayChangeEveryFifthTurn) {
  Opponent(kOpponentComputer);
  for (int turn = 1; turn <= 11; ++turn) {
    hooks.calls.clear();
    hooks.windChanges = 0;
    turns.EndTurn();
    // End Turn has already advanced the counter, so the eleven rounds see turns 2 to 12 and the
    // wind step is due at 5 and 10.
    const int now = Status->turn;
    EXPECT_EQ(hooks.Called("wind"), now % 5 == 0) << now;
    EXPECT_FALSE(hooks.Called("aback")) << "the wind stayed as it was, turn " << now;
  }
  // A change that does happen lets ships taken aback fall off.
  Status->turn = 14;
  hooks.calls.clear();
  // End Turn takes the counter from 14 to 15, a multiple of five, so the wind step runs and
  // reports two changes.
  hooks.windChanges = 2;
  turns.EndTurn();
  EXPECT_TRUE(hooks.Called("aback"));
}

// The marks are kept on the target, not on the ship that aims. End Turn has to follow ship 0's
// targets to ship 2, clear the marks there and flag that ship for redrawing.
TEST_F(TurnSequenceTest, CurrentShipsTargetMarksAreClearedAtEndTurn) {
  Opponent(kOpponentFaceToFace);
  Ship(0).selectedBroadside = 1;
  Ship(0).starboard.target = 2;
  Ship(0).grappleTarget = 2;
  Ship(2).boardMarks = 3;
  turns.EndTurn();
  EXPECT_EQ(Ship(2).boardMarks, 0);
  EXPECT_EQ(Ship(2).redraw, 1);
}

TEST_F(TurnSequenceTest, AIPlaysAllSwitchesTheShipsAndSkipsTheHandOver) {
  Opponent(kOpponentComputer);
  Ship(2).aiControl = 3;
  // The return value is the new setting, 7 for on and 0 for off, and the same number goes into
  // `aiControl` of the ships that change.
  EXPECT_EQ(SetAIPlaysAll(true), 7);
  EXPECT_EQ(Ship(0).aiControl, 7);
  EXPECT_EQ(Ship(1).aiControl, 7);
  EXPECT_EQ(Ship(2).aiControl, 3) << "against the computer only side 1 changes";
  ASSERT_EQ(notice::Recorded().size(), 1u);
  EXPECT_EQ(notice::Recorded()[0].title, "AI Plays All");
  EXPECT_EQ(notice::Recorded()[0].text, "AI Plays itself ON");

  Opponent(kOpponentFaceToFace);
  EXPECT_EQ(turns.EndTurn(), 0);
  EXPECT_FALSE(hooks.Called("confirm 2"));
  EXPECT_FALSE(hooks.Called("confirm 1"));
  EXPECT_TRUE(hooks.Called("execute")) << "one End Turn plays both sides";
  EXPECT_EQ(SetAIPlaysAll(false), 0);
  EXPECT_EQ(Ship(2).aiControl, 0) << "face to face every ship changes";
  EXPECT_EQ(notice::Recorded().back().text, "AI Plays itself OFF");
}

// A clock that moves 10 ms each time it is read, so a wait of seconds ends after some hundred
// readings without real delay. Keys count as waiting from `keyAt` on; `ReadKey` needs a waiting
// key, since it takes the front of the list unchecked.
class ScriptedPause : public PauseInput {
 public:
  uint32_t Millis() override { return now += 10; }
  bool KeyWaiting() override { return !keys.empty() && now >= keyAt; }
  int ReadKey() override {
    const int k = keys.front();
    keys.erase(keys.begin());
    return k;
  }
  uint32_t now = 0, keyAt = 0;
  std::vector<int> keys;
};

TEST_F(TurnSequenceTest, PauseAfterAComputerTurn) {
  ScriptedPause idle;
  EXPECT_EQ(AIPlaysAllPause(idle), 0) << "no pause while the player plays";
  // A clock still at 0 shows that it was never read.
  EXPECT_EQ(idle.now, 0u);

  AIPlaysAll = 7;
  ScriptedPause quiet;
  quiet.keys = {'x', 'q'};
  EXPECT_EQ(AIPlaysAllPause(quiet), 7);
  // With 10 ms a reading, the bounds allow a pause of two seconds plus a few readings.
  EXPECT_GE(quiet.now, 2000u);
  EXPECT_LT(quiet.now, 2100u);
  EXPECT_TRUE(quiet.keys.empty()) << "other keys are read and dropped";

  ScriptedPause altA;
  // The key turns up half a second into the pause, well before its normal end.
  altA.keyAt = 500;
  altA.keys = {kKeyAltA};
  EXPECT_EQ(AIPlaysAllPause(altA), 0);
  EXPECT_LT(altA.now, 600u) << "Alt+A ends the pause at once";
  EXPECT_EQ(notice::Recorded().back().text, "AI Plays itself OFF");
}

// `NextEvent` remembers the event it hands out, so the `SoundPoll` that follows answers for that
// same event. Reading past the end of the script throws instead of waiting forever.
class ScriptedHandOver : public HandOverInput {
 public:
  struct Event {
    int key, buttons, sound;
  };
  void* NextEvent(int& key, int& buttons) override {
    now = events.at(taken++);
    key = now.key;
    buttons = now.buttons;
    return nullptr;
  }
  int SoundPoll(void*, int) override { return now.sound; }
  std::vector<Event> events;
  Event now{};
  size_t taken = 0;
};

TEST(HandOverTest, SoundKeysDoNotEndTheWaitAnyOtherKeyOrAPressDoes) {
  // Esc, Space and key 10 are the sound keys' (the poll reports them); an idle poll is nothing.
  const std::vector<ScriptedHandOver::Event> quiet = {{0, 0, 0}, {27, 0, -3}, {' ', 0, -4}, {10, 0, -2}};
  for (const ScriptedHandOver::Event ending : {ScriptedHandOver::Event{'k', 0, 0}, {0, 1, 0}, {0, 2, 0}}) {
    ScriptedHandOver input;
    input.events = quiet;
    input.events.push_back(ending);
    // One event too many: if the ending event were ignored, this key would be taken too and
    // `taken` would be 6 instead of 5.
    input.events.push_back({'z', 0, 0});
    WaitForHandOver(input);
    EXPECT_EQ(input.taken, quiet.size() + 1) << ending.key << " " << ending.buttons;
  }
}

}  // namespace
