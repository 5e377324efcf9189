/*
 * Sets up a new cruise in the global GameSettings, Status and ShipHdr objects and then saves it as
 * a turn. The title and file stem go in first, the battle status next and the one ship last, so
 * SaveTurn finds all three filled.
 */
#include "campaign/begin_cruise.h"

#include <algorithm>
#include <cstring>

#include "battle/game_file.h"
#include "battle/globals.h"
#include "services/error.h"
#include "services/globals.h"

bool BeginCruise(const READ_SHIPREF& ship, const std::string& captain) {
  if (captain.empty()) return false;
  if (!GameSettings) GameSettings.reset(MakeOr<GAMESETTINGS>("Unable to create Game Settings in Campaign!\n"));
  std::memset(GameSettings->title, 0, sizeof GameSettings->title);
  // Copying at most one byte less than the field keeps its zeroed last byte as the end of the
  // title.
  std::memcpy(GameSettings->title, captain.data(), std::min(captain.size(), sizeof GameSettings->title - 1));
  char stem[9] = {};
  if (!UniqueFileName(stem)) return false;
  std::memcpy(GameSettings->fileStem, stem, sizeof stem);

  Status.reset(MakeOr<GAMESTATUS>("Unable to create Status in Campaign!\n"));
  Status->currentShip = 0;
  Status->side = 1;
  Status->opponent = kOpponentComputer;
  Status->running = 1;
  Status->side1Ships = 1;
  Status->side2Ships = 0;
  Status->emailToggle = 1;
  Status->helmMethod = 1;
  Status->windThreshold = 5;
  Status->windStrength = 3;
  Status->windDirection = 16;
  Status->turn = 1;

  ShipHdr.reset(MakeOr<SHIPCLASSHDR>("Unable to create ShipHdr in Campaign!\n", 1));
  ShipHdr->side1Count = 1;
  AddRosterShip(ship, 0);
  // Side and victory points are set after AddRosterShip has filled slot 0, so these values are the
  // ones that stand.
  ShipHdr->ships[0].side = 1;
  ShipHdr->ships[0].victoryPoints = 0;
  SaveTurn();
  return true;
}
