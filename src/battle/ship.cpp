#include "battle/ship.h"

#include "services/error.h"

void SHIPCLASS::Copy(const SHIPCLASS& other) {
  const int32_t keepCritical = lastCritical;
  static_cast<SHIPFILESTRUCT&>(*this) = other;
  sailSetting = other.sailSetting;
  boardMarks = other.boardMarks;
  orders = other.orders;
  position = other.position;
  heading = other.heading;
  spare = other.spare;
  redraw = other.redraw;
  speedAdjust = other.speedAdjust;
  sailChangeDistance = other.sailChangeDistance;
  if (other.path) {
    if (!path) path = std::make_unique<Path>(this);
    *path = *other.path;
    path->ship = this;
  }
  classIndex = other.classIndex;
  lastTurnSide = other.lastTurnSide;
  lastMoveType = other.lastMoveType;
  helmFlag = other.helmFlag;
  SetName(other.name);
  side = other.side;
  aiControl = other.aiControl;
  state = other.state;
  selectedBroadside = other.selectedBroadside;
  loadsLeft = other.loadsLeft;
  grapplePending = other.grapplePending;
  grappleTarget = other.grappleTarget;
  grappleFailures = other.grappleFailures;
  fouledThisTurn = other.fouledThisTurn;
  fouledWith.reset();
  original = other.original;
  current = other.current;
  crewLossPct = other.crewLossPct;
  hullLossPct = other.hullLossPct;
  std::copy(std::begin(other.riggingLossPct), std::end(other.riggingLossPct), riggingLossPct);
  std::copy(std::begin(other.cannonLossPct), std::end(other.cannonLossPct), cannonLossPct);
  std::copy(std::begin(other.carronadeLossPct), std::end(other.carronadeLossPct), carronadeLossPct);
  std::copy(std::begin(other.stationMen), std::end(other.stationMen), stationMen);
  std::copy(std::begin(other.stationShare), std::end(other.stationShare), stationShare);
  ai.reset();
  port = other.port;
  starboard = other.starboard;
  sailOrder = other.sailOrder;
  sailOrderCrewPct = other.sailOrderCrewPct;
  sailOrderTurns = other.sailOrderTurns;
  speedChange = other.speedChange;
  sailChangeWait = other.sailChangeWait;
  lastCritical = keepCritical;
}

SHIPCLASSHDR::SHIPCLASSHDR(int n) {
  if (n >= 1) {
    ships.resize(static_cast<size_t>(n) + 1);
    count = static_cast<int8_t>(n);
  }
}

SHIPCLASS* ShipItem(SHIPCLASSHDR* table, int n) {
  if (!table || table->ships.empty()) ErrorExit(1, "Tried to access ShipItem before being allocated\n");
  if (static_cast<uint32_t>(n) > static_cast<uint32_t>(table->count) || static_cast<size_t>(n) >= table->ships.size())
    ErrorExit(1, "Tried to access ShipItem element (%d) out of scope!\n", n);
  return &table->ships[static_cast<size_t>(n)];
}
