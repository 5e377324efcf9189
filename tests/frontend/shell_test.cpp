/*
 * Checks how a battle is arranged at the start, how the program's global objects are torn down,
 * and which game type a later save takes. The tests work on shared global pointers such as
 * ShipHdr, Status and GameSettings, so a test that fills them in its own process must empty them
 * again before the next one runs. Small battles are built in memory for the team tests, while the
 * save tests go through real scenario files in a scratch directory. Fatal ends are provoked in a
 * child process, whose exit code and error text are then compared.
 */
#include "frontend/shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/game_file.h"
#include "battle/globals.h"
#include "battlescreen/globals.h"
#include "frontend/globals.h"
#include "services/error.h"
#include "services/globals.h"
#include "support/temp_dir.h"

namespace {

// A battle of n ships, m of them on the first side, each named after its place in the file.
void MakeBattle(int n, int m) {
  ShipHdr = std::make_unique<SHIPCLASSHDR>(n);
  ShipHdr->side1Count = static_cast<uint8_t>(m);
  for (int i = 0; i < n; ++i) {
    SHIPCLASS* ship = ShipItem(ShipHdr.get(), i);
    ship->SetName("old " + std::to_string(i + 1));
    ship->side = i < m ? 1 : 2;
    ship->path = std::make_unique<Path>(ship);
    // The count matches the number in the name, so a path that parts from its ship during a
    // rearrangement shows up as a mismatch.
    ship->path->count = static_cast<int16_t>(i + 1);
  }
  Status = std::make_unique<GAMESTATUS>();
  Status->side1Ships = static_cast<int8_t>(m);
  Status->side2Ships = static_cast<int8_t>(n - m);
}

// One arrangement and its expected result; order lists the names by final place, and side1Count is
// the size of side one afterwards, not before.
struct TeamsCase {
  int n, m;
  int8_t humanSide, opponent;
  std::vector<std::string> order;
  int side1Count;
  int currentShip;
  bool computerPlaysSide2;
};

TEST(SetupTeams, TheHumanAlwaysCommandsSideOne) {
  // When the human has side 2, the expected orders equal exchanging place i with place m + i, once
  // for each ship of the old second side. With 5 ships and m = 3, places 0 and 3 then 1 and 4
  // change, giving 4, 5, 3, 1, 2. currentShip is then the new side1Count, here 2, and it is 0 when
  // nothing moves.
  const TeamsCase cases[] = {
      {5, 3, 2, 2, {"old 4", "old 5", "old 3", "old 1", "old 2"}, 2, 2, false},
      {5, 2, 2, 2, {"old 3", "old 4", "old 5", "old 2", "old 1"}, 3, 3, false},
      {5, 3, 1, 2, {"old 1", "old 2", "old 3", "old 4", "old 5"}, 3, 0, false},
      {5, 3, 1, 1, {"old 1", "old 2", "old 3", "old 4", "old 5"}, 3, 0, true},
      {2, 1, 2, 1, {"old 2", "old 1"}, 1, 1, true},
      {4, 1, 2, 3, {"old 2", "old 3", "old 4", "old 1"}, 3, 3, false},
  };
  for (const TeamsCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " ships, " << c.m << " first, human side " << int(c.humanSide)
                                    << ", opponent " << int(c.opponent));
    MakeBattle(c.n, c.m);
    GAMESETUP setup;
    setup.humanSide = c.humanSide;
    setup.opponent = c.opponent;
    SetupTeams(setup, kModeNewScenario);
    EXPECT_EQ(ShipHdr->side1Count, c.side1Count);
    EXPECT_EQ(Status->side1Ships, c.side1Count);
    EXPECT_EQ(Status->side2Ships, c.n - c.side1Count);
    EXPECT_EQ(Status->currentShip, c.currentShip);
    EXPECT_EQ(Status->opponent, c.opponent);
    for (int i = 0; i < c.n; ++i) {
      const SHIPCLASS* ship = ShipItem(ShipHdr.get(), i);
      EXPECT_EQ(ship->name, c.order[static_cast<size_t>(i)]) << "ship " << i;
      EXPECT_EQ(ship->side, i < c.side1Count ? 1 : 2) << "ship " << i;
      EXPECT_EQ(ship->aiControl, c.computerPlaysSide2 && i >= c.side1Count ? 7 : 0) << "ship " << i;
      // Each record keeps its own path, carrying the stones of the ship it now holds.
      ASSERT_TRUE(ship->path);
      // The path must point back at the record that holds it, even after the ship data has moved
      // to another place.
      EXPECT_EQ(ship->path->ship, ship);
      // Skips the four characters of "old " to get the ship's original number.
      EXPECT_EQ(ship->path->count, std::stoi(ship->name.substr(4)));
    }
  }
  ShipHdr.reset();
  Status.reset();
}

TEST(SetupTeams, OnlyANewScenarioIsArranged) {
  MakeBattle(3, 1);
  GAMESETUP setup;
  // Side 2 would bring "old 2" to the front in a new scenario, so an unchanged first name proves
  // that the mode prevented it.
  setup.humanSide = 2;
  SetupTeams(setup, kModeResume);
  EXPECT_EQ(ShipItem(ShipHdr.get(), 0)->name, "old 1");
  EXPECT_EQ(ShipItem(ShipHdr.get(), 2)->aiControl, 0);
  ShipHdr.reset();
  Status.reset();
}

TEST(SetupTeamsDeathTest, NeedsALoadedBattle) {
  GAMESETUP setup;
  // Both globals must be null here, which is why the other tests reset them at their end.
  EXPECT_EXIT(SetupTeams(setup, kModeNewScenario), testing::ExitedWithCode(1),
              "Trying to setup teams without creating ShipHdr/Status first!");
}

// Which of the program-wide objects a shut-down finds, as bits in the order they are deleted.
const char* const kCloseDownOrder[] = {"MsgFile", "SeaNet",  "Status", "GameSettings", "BuildScen", "GameWin",
                                       "GameSetup", "theSystem", "ShipHdr", "SoundSys", "CpuEval"};

// Bit n stands for entry n of kCloseDownOrder, so the two lists must stay in step. A value of 5,
// binary 101, creates MsgFile and Status.
void MakeObjects(unsigned present) {
  auto want = [present](int bit) { return (present >> bit) & 1; };
  if (want(0)) MsgFile = std::make_unique<Message>("English");
  if (want(1)) SeaNet = std::make_unique<SEANET>();
  if (want(2)) Status = std::make_unique<GAMESTATUS>();
  if (want(3)) GameSettings = std::make_unique<GAMESETTINGS>();
  if (want(4)) BuildScen = std::make_unique<BUILDSCEN>();
  if (want(5)) GameWin = std::make_unique<GAMEWIN>();
  if (want(6)) GameSetup = std::make_unique<GAMESETUP>();
  if (want(7)) theSystem = std::make_unique<System>();
  if (want(8)) ShipHdr = std::make_unique<SHIPCLASSHDR>(2);
  if (want(9)) SoundSys = std::make_unique<DWsound>();
  if (want(10)) CpuEval = std::make_unique<CPU_Eval>();
}

TEST(CloseDownSystem, DeletesWhateverExistsInItsOrder) {
  ScratchDir dir;
  std::vector<std::string> deleted;
  shell_for_test::TraceCloseDown([&](const char* name) { deleted.emplace_back(name); });
  // Runs through all 2048 combinations of the 11 objects, so a deletion that relies on another
  // object being there is caught.
  for (unsigned present = 0; present < (1u << 11); ++present) {
    MakeObjects(present);
    deleted.clear();
    CloseDownSystem();
    std::vector<std::string> expected;
    for (int bit = 0; bit < 11; ++bit)
      if ((present >> bit) & 1) expected.emplace_back(kCloseDownOrder[bit]);
    ASSERT_EQ(deleted, expected) << "objects present: " << present;
    ASSERT_FALSE(MsgFile || SeaNet || Status || GameSettings || BuildScen || GameWin || GameSetup ||
                 theSystem || ShipHdr || SoundSys || CpuEval);
    CloseDownSystem();  // a second run finds nothing and does nothing
    ASSERT_EQ(deleted, expected);
  }
  // The trace callback holds a reference to the local vector, so it is removed before that vector
  // goes away.
  shell_for_test::TraceCloseDown(nullptr);
}

TEST(CloseDownSystemDeathTest, AFatalErrorInBattleStillWritesThePreferences) {
  ScratchDir dir;
  // The statement runs in a child process, where exit calls the registered CloseDownSystem. The
  // battle has two ships, so asking for index 7 is fatal while the battle objects still exist.
  EXPECT_EXIT(
      {
        std::atexit(CloseDownSystem);
        GameSettings = std::make_unique<GAMESETTINGS>();
        std::snprintf(GameSettings->title, sizeof GameSettings->title, "%s", "Battle of the Nile");
        MakeBattle(2, 1);
        SeaNet = std::make_unique<SEANET>();
        GameWin = std::make_unique<GAMEWIN>();
        ShipItem(ShipHdr.get(), 7);  // out of scope: fatal
      },
      testing::ExitedWithCode(1), "Tried to access ShipItem element \\(7\\) out of scope!");
  // The parent never set this title, so it can only come from the preferences the child wrote in
  // the shared scratch directory.
  GAMESETTINGS written;
  EXPECT_STREQ(written.title, "Battle of the Nile");
}

}  // namespace

namespace {

// Loads a shipped scenario the way the new-scenario screen starts it, or a saved game made
// from it whose opponent is `savedOpponent`, and returns the game type a later save would use.
int8_t GameTypeAfterSetup(int mode, int8_t opponent, int8_t savedOpponent) {
  std::filesystem::create_directory("SCENARIO");
  std::filesystem::copy_file(std::string(TOLM_GAME_DIR) + "/SCENARIO/TOLM0000.scn", "SCENARIO/TOLM0000.scn",
                             std::filesystem::copy_options::overwrite_existing);
  GameSettings = std::make_unique<GAMESETTINGS>();
  GameSetup = std::make_unique<GAMESETUP>();
  std::snprintf(GameSettings->fileStem, sizeof GameSettings->fileStem, "%s", "TOLM0000");
  // A resumed game needs a save first: the scenario is loaded, given its opponent and saved under
  // another stem, which stays in GameSettings for SetupBoard.
  if (mode == kModeResume) {
    LoadTurn("TOLM0000");
    Status->opponent = savedOpponent;
    GameSetup->gameType = kGameSaved;
    std::snprintf(GameSettings->fileStem, sizeof GameSettings->fileStem, "%s", "TOLM0005");
    SaveTurn();
    // Dropping the battle makes the later check meaningful, since Status and ShipHdr can then only
    // come from SetupBoard.
    Status.reset();
    ShipHdr.reset();
  }
  GameSetup->mode = static_cast<int8_t>(mode);
  GameSetup->opponent = opponent;
  SeaNet = std::make_unique<SEANET>();
  SetupBoard(*GameSetup, mode);
  // Copied out now because GameSetup is freed before the return.
  const int8_t type = GameSetup->gameType;
  EXPECT_TRUE(Status && ShipHdr);
  EXPECT_EQ(SeaNet->NodeCount(), ShipHdr->count);
  Status.reset();
  ShipHdr.reset();
  SeaNet.reset();
  GameSetup.reset();
  GameSettings.reset();
  return type;
}

TEST(SetupBoard, ALaterSaveWritesAnEmailGameOnlyForAnEmailOpponent) {
  // In the resume rows the setup's opponent is the computer throughout, yet the expected type
  // follows the saved opponent. For a new scenario savedOpponent is unused and the setup's own
  // opponent decides.
  const struct {
    int mode;
    int8_t opponent, savedOpponent, gameType;
  } cases[] = {
      {kModeNewScenario, kOpponentComputer, 0, kGameSaved},
      {kModeNewScenario, kOpponentFaceToFace, 0, kGameSaved},
      {kModeNewScenario, kOpponentEmail, 0, kGameEmail},
      {kModeResume, kOpponentComputer, kOpponentEmail, kGameEmail},
      {kModeResume, kOpponentComputer, kOpponentFaceToFace, kGameSaved},
  };
  for (const auto& c : cases) {
    // A fresh directory for each case keeps one case's saved game from reaching the next.
    ScratchDir dir;
    EXPECT_EQ(GameTypeAfterSetup(c.mode, c.opponent, c.savedOpponent), c.gameType)
        << "mode " << c.mode << " opponent " << int(c.opponent) << " saved " << int(c.savedOpponent);
  }
}

}  // namespace
