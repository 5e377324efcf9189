// The cursors of the command panel's regions and of the ships' click regions on the board.
#include "battle/globals.h"
#include "battlescreen/cursors.h"
#include "battlescreen/gamewin.h"
#include "battlescreen/world.h"
#include "toolkit/window.h"

namespace {
const SHIPCLASS* CurrentShip() {
  if (!Status || !ShipHdr || Status->currentShip < 0 || Status->currentShip >= ShipHdr->count) return nullptr;
  return &ShipHdr->ships[static_cast<size_t>(Status->currentShip)];
}

BattleCursor PanelCursor(int id) {
  if (id >= gw::kPtShot && id <= gw::kStGun) return BattleCursor::kCannon;
  if (id == gw::kHull || id == gw::kRigging) return BattleCursor::kCrosshair;
  if (id == gw::kBall) return BattleCursor::kCannonBall;
  if (id == gw::kCrewArea) return BattleCursor::kSailor;
  if (id >= gw::kTopSail && id <= gw::kBotSail) return BattleCursor::kSails;
  return BattleCursor::kFilledCross;
}
}  // namespace

int PanelHover(Region* region, int leaving) {
  if (!region) return 1;
  const SHIPCLASS* ship = CurrentShip();
  const bool ours = ship && Status && ship->side == Status->side;
  // The orders of the side not giving them are not for the taking; the crew and the rope are.
  if (ours || region->id == gw::kCrewArea) SetBattleCursor(leaving ? BattleCursor::kArrow : PanelCursor(region->id));
  if (region->id == gw::kRope) SetBattleCursor(leaving ? BattleCursor::kArrow : BattleCursor::kRopeArrow);
  return 1;
}

int ShipHover(Region* region, int leaving) {
  if (!region) return 1;
  if (!leaving && World) {
    const int ship = region->id - gw::kShipRegionBase;
    if (ShipHdr && ship >= 0 && ship < ShipHdr->count) World->shipUnderCursor = static_cast<int8_t>(ship);
  }
  const SHIPCLASS* current = CurrentShip();
  if (current && current->grapplePending) return 1;
  SetBattleCursor(leaving ? BattleCursor::kArrow : BattleCursor::kSails);
  return 1;
}
