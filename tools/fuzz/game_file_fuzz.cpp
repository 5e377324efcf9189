// A game file of any bytes, loaded as every game type and listed by its header: either the
// battle comes in whole and sound, or the load ends as a damaged file with nothing changed.
// A battle that loads is sailed for a turn of default moves, since whatever the reader lets
// in, the rules must be able to play.
#include <sys/stat.h>

#include <cstring>

#include "battle/default_moves.h"
#include "battle/fire_arcs.h"
#include "battle/game_file.h"
#include "battle/game_file_codec.h"
#include "battle/globals.h"
#include "battle/hull.h"
#include "battle/turn.h"
#include "fuzz_file.h"

namespace {
void SailOneTurn() {
  static const bool tables = [] {
    BuildHullTables();
    BuildShortHullTables();
    InitDirectionTable();
    return true;
  }();
  (void)tables;
  AIPlaysAll = 7;
  SeaNet = std::make_unique<SEANET>();
  SeaNet->Build();
  uint8_t farApart = 0;
  AssignDefaultMoves();
  ExecuteTurn();
  GameOverTest(farApart);
  SeaNet.reset();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CatchFatalEnds();
  ::mkdir("SCENARIO", 0755);
  if (!GameSetup) GameSetup = std::make_unique<GAMESETUP>();
  for (int8_t type = kGameScenario; type <= kGameCampaign; ++type) {
    const std::string name = std::string("SCENARIO/FUZZ") + GameTypeExtension(type);
    FuzzInputFile(name.c_str(), data, size);
    GameSetup->gameType = type;
    Status.reset();
    ShipHdr.reset();
    if (EndsNormally([] { LoadTurn("FUZZ"); })) {
      if (!Status || !ShipHdr) std::abort();
      const int ships = Status->side1Ships + Status->side2Ships;
      if (ships < 1 || static_cast<size_t>(ships) != ShipHdr->ships.size()) std::abort();
      for (const SHIPCLASS& ship : ShipHdr->ships)
        if (!CheckShipValues(ship, ships).empty() || !ship.path) std::abort();
      if (strnlen(GameSettings->title, sizeof GameSettings->title) == sizeof GameSettings->title) std::abort();
      if (type == kGameScenario) EndsNormally(SailOneTurn);
    } else if (Status || ShipHdr) {
      std::abort();  // a refused file must leave the running game as it was
    }
  }
  for (const char* ext : {".res", ".pbe"}) {
    for (const FileListEntry& entry : FileList(CountFiles(ext), ext))
      if (strnlen(entry.title, sizeof entry.title) == sizeof entry.title) std::abort();
  }
  // The front end's lists read the header and the first record's nations, never fatally.
  for (int8_t type = kGameScenario; type <= kGameCampaign; ++type) {
    GameFileSummary summary;
    const std::string name = std::string("FUZZ") + GameTypeExtension(type);
    bool read = false;
    if (!EndsNormally([&] { read = ReadGameFileSummary(name, type, type != kGameCampaign, summary); })) std::abort();
    if (read && summary.title.size() > kListTitleRoom) std::abort();
  }
  Status.reset();
  ShipHdr.reset();
  return 0;
}
