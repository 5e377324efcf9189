// tolm-sim --cruise --seed S [--captain NAME] [--ship N] [--days D]: a cruise from the game
// directory with the logbook's answers scripted (approach every sail, offer battle to every
// enemy) and every battle fought by the computer on both sides. Prints each log entry and each
// battle's result; the campaign's files are left in SCENARIO/ as the game leaves them.
#include <cstdio>
#include <string>

#include "battle/game_file.h"
#include "battle/game_setup.h"
#include "battle/globals.h"
#include "campaign/begin_cruise.h"
#include "campaign/calendar.h"
#include "campaign/cruise.h"
#include "commands.h"
#include "opponent/computer_battle.h"
#include "opponent/moves_def.h"
#include "services/globals.h"
#include "services/message.h"
#include "services/random.h"

namespace {

constexpr int kBattleTurns = 200;

// Keeps what the page shows until the step is printed.
struct PrintingView : LogView {
  void ClearUpper() override { upper.clear(); }
  void ClearLower() override { lower.clear(); }
  void PostUpper(const std::string& text) override { upper += text; }
  void PostLower(const std::string& text) override { lower += text; }
  std::string upper, lower;
};

// The page after a step: its date and both messages, each once.
void PrintPage(const Cruise& cruise, PrintingView& view) {
  std::printf("%s\n", FormatDate(cruise.date).c_str());
  if (!view.upper.empty()) std::printf("    %s\n", view.upper.c_str());
  if (!view.lower.empty()) std::printf("    %s\n", view.lower.c_str());
  view.upper.clear();
  view.lower.clear();
}

// The battle the logbook left for, fought to its end from the campaign file, then saved
// again and read back as the logbook finds it when the battle screen returns.
void FightBattle() {
  const std::string stem = GameSettings->fileStem;
  LoadTurn(stem.c_str());
  for (SHIPCLASS& s : ShipHdr->ships)
    if (!s.path) s.CreatePath();
  SeaNet = std::make_unique<SEANET>();
  SeaNet->Build();
  ComputerPlaysAll();
  const int turns = PlayComputerBattle(kBattleTurns);
  Status->running = 0;  // a battle the rules leave undecided is broken off
  SaveTurn();
  SeaNet.reset();
  LoadTurn(stem.c_str());
  int struck = 0;
  for (int i = 1; i < ShipHdr->count; ++i) struck += ShipHdr->ships[static_cast<size_t>(i)].state != 1;
  std::printf("  battle: %d turns, %d of %d British ships struck or taken, the %s %s\n", turns, struck,
              ShipHdr->count - 1,
              ShipHdr->ships[0].name.c_str(), ShipHdr->ships[0].state == 1 ? "in play" : "lost");
}

}  // namespace

int RunCruise(const SimArgs& args) {
  long long seed = 0, ship = 0, days = 730;
  std::string captain = "Isaac Hull";
  FlagText(args, "--captain", captain);
  if (!FlagNumber(args, "--seed", seed) || (FindFlag(args, "--ship") && !FlagNumber(args, "--ship", ship)) ||
      (FindFlag(args, "--days") && !FlagNumber(args, "--days", days)) || ship < 0 || ship >= kUsRosterSize ||
      days < 0) {
    std::fputs("usage: tolm-sim --cruise --seed S [--captain NAME] [--ship 0..15] [--days D]\n", stderr);
    return 2;
  }
  PrepareHeadlessRules();
  LoadMovesDef("moves.def");
  GameSettings = std::make_unique<GAMESETTINGS>();
  GameSetup = std::make_unique<GAMESETUP>();
  GameSetup->gameType = kGameCampaign;
  SeedRandom(static_cast<int32_t>(seed));

  const std::vector<READ_SHIPREF> us = LoadShipRoster(kRosterUs);
  if (!BeginCruise(us[static_cast<size_t>(ship)], captain)) {
    std::fputs("tolm-sim: the cruise could not begin\n", stderr);
    return 1;
  }
  std::printf("cruise of the %s under Captain %s, file %s\n", ShipHdr->ships[0].name.c_str(), captain.c_str(),
              GameSettings->fileStem);
  Message messages("CAMPAIGN");
  PrintingView view;
  Cruise cruise(view, [&](int n) { return messages.Get(n * 257L); });
  cruise.british = LoadShipRoster(kRosterBritish);
  cruise.FirstEntry();
  PrintPage(cruise, view);
  int battles = 0;
  while (cruise.state.turn * 2 <= days) {
    const uint8_t before = cruise.state.state;
    if (before == stID_CRUISE_OVER || before == stID_CRUISE_LOST) {
      cruise.Ok();
      break;
    }
    if (before == stID_SIGHTING || before == stID_CONTACT) {
      cruise.Accept();
    } else if (cruise.Ok()) {
      ++battles;
      FightBattle();
      if (MessageNumber(cruise.current.messageId) == 13) cruise.ReadLogRecord(cruise.state.logCount - 1);
      cruise.ProcessBattleEnd();
    }
    PrintPage(cruise, view);
  }
  cruise.SaveHdr();
  std::printf("end: state=%d turn=%d entries=%d battles=%d beaten=%d points=%d\n", cruise.state.state,
              cruise.state.turn, cruise.state.logCount, battles, cruise.state.beatenCount,
              ShipHdr->ships[0].victoryPoints);
  SeaNet.reset();
  ShipHdr.reset();
  Status.reset();
  FreeMovesDef();
  return 0;
}
