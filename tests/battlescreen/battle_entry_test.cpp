// The battle screen and its turn sequence rely on ships on both sides (the end screen, the
// repairs and the hand-over pick each side's first ship): a game file with an empty side is
// refused when it is loaded, before any battle starts.
#include <gtest/gtest.h>

#include <cstdio>

#include "battle/battle_support.h"
#include "battle/game_file.h"
#include "battle/globals.h"
#include "battle/sailing.h"

namespace {

TEST(BattleEntryTest, AGameFileWithAnEmptySideNeverReachesTheBattle) {
  for (const int8_t type : {kGameScenario, kGameSaved, kGameEmail}) {
    BattleScratch scratch;
    GameSetup = std::make_unique<GAMESETUP>();
    GameSettings = std::make_unique<GAMESETTINGS>();
    GameSetup->gameType = type;
    std::snprintf(GameSettings->fileStem, sizeof GameSettings->fileStem, "TOLM0200");
    std::snprintf(GameSettings->title, sizeof GameSettings->title, "One-sided");
    Status = std::make_unique<GAMESTATUS>();
    ShipHdr = std::make_unique<SHIPCLASSHDR>(2);
    for (int i = 0; i < 2; ++i) FitOut(ShipHdr->ships[static_cast<size_t>(i)], 5, {i * 500, 0}, NORTH, 1);
    ShipHdr->side1Count = 2;
    Status->side1Ships = 2;
    Status->side2Ships = 0;
    SaveTurn();
    Status.reset();
    ShipHdr.reset();
    const std::string fatal = FatalText([] { LoadTurn("TOLM0200"); });
    EXPECT_NE(fatal.find("ship counts 2/0"), std::string::npos) << int(type) << ": " << fatal;
    EXPECT_FALSE(Status) << "nothing of the battle was set up";
  }
}

}  // namespace
