/*
 * Plots a ship's course for the coming turn and draws the planned paths. Plotting sails the real
 * ship ahead on the board, spending timeLeft and turnWait and leaving stones in its path, so the
 * starting place is kept and restored when the ship is stored. Load rebuilds the plot from the
 * stones already laid, and Store writes it back, so one must follow the other when the current
 * ship changes. Wheel input arrives in HandleWheel, which checks the mask of allowed orders before
 * passing them to ExtendForward or AddManoeuvre. Preview computes the end points and tack times
 * that both the orders and the drawing use.
 */
#include "battlescreen/assign_move.h"

#include <cmath>

#include "battle/globals.h"
#include "battle/path.h"
#include "battle/sailing.h"
#include "battle/seanet.h"
#include "battle/ship.h"
#include "platform/input.h"
#include "services/error.h"
#include "services/globals.h"
#include "services/palette_tables.h"
#include "toolkit/control.h"

namespace {

PlotView& SilentView() {
  static PlotView silent;
  return silent;
}

bool IsStraight(uint8_t heading) { return heading == NORTH || heading == EAST || heading == SOUTH || heading == WEST; }

float Yards(const Point& a, const Point& b) {
  // The coordinates are widened before subtracting, so the difference of distant points cannot
  // overflow an int.
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

int ForwardStep(int rate) {
  Point offset;
  return ForwardStepOffset(rate, NORTH, offset);
}

bool IsTackType(int16_t type) { return type == TACK135 || type == TACK180 || type == TACK225; }

}  // namespace

// Speed 9 gives 9 * 100 / 180 = 5 yards per second. Heading 0 is handed to ShipSpeed as 255; the
// plotter passes 0 when it wants the speed on the ship's present course.
float ShipSpeedYps(const SHIPCLASS& ship, uint8_t heading) {
  return static_cast<float>(ShipSpeed(ship, heading == 0 ? 255 : heading, -1)) * 100.0f / 180.0f;
}

float ShipIndexSpeedYps(int ship, uint8_t heading) {
  SHIPCLASS* s = ShipItem(ShipHdr.get(), ship);
  return s ? ShipSpeedYps(*s, heading) : 0.0f;
}

// Moves the point along one of the eight headings and returns the yards covered. On a diagonal the
// length is split over both axes: 100 yards give e = 70 and a true step of about 98.99. Length 0
// means one plotting step, where stepsPerPass is applied in full to both axes, so 3 becomes about
// 4.24 yards. An unknown heading moves nothing and returns 0.
float StepFromPoint(Point& point, float budget, float speed, int length, uint8_t heading, int stepsPerPass) {
  int e = 0;
  if (length == 0) {
    length = stepsPerPass;
    e = stepsPerPass;
  } else {
    const int64_t square = static_cast<int64_t>(length) * length;
    e = static_cast<int>(std::sqrt(static_cast<double>(square >> 1)));
  }
  const float stepLength = IsStraight(heading) ? static_cast<float>(length)
                                               : static_cast<float>(std::sqrt(2.0 * e * e));
  // The budget is in seconds. With 0.1 seconds left at 5 yards per second, a 1-yard step exceeds
  // the 0.5 yards in reach and returns -1 with the point unmoved. Callers must test for the
  // negative value before using the step as a distance.
  if (budget != kUnlimitedBudget && stepLength > budget * speed) return -1.0f;
  switch (heading) {
    case NORTH: point.y += length; break;
    case NORTH_EAST: point.x += e, point.y += e; break;
    case EAST: point.x += length; break;
    case SOUTH_EAST: point.x += e, point.y -= e; break;
    case SOUTH: point.y -= length; break;
    case SOUTH_WEST: point.x -= e, point.y -= e; break;
    case WEST: point.x -= length; break;
    case NORTH_WEST: point.x -= e, point.y += e; break;
    default: return 0.0f;
  }
  return stepLength;
}

uint8_t StoneKnots(float yardsPerSecond, bool forTack) {
  // Works back from yards per second to knots: 5 * 18 is 90 tenths, or 9 knots. The added 0.1
  // keeps a float just under a whole knot from being cut down to the knot below; tack stones go
  // without it.
  const float tenths = yardsPerSecond * 18.0f + (forTack ? 0.0f : 0.1f);
  return static_cast<uint8_t>(static_cast<int>(tenths) / 10);
}

int16_t WheelManoeuvre(int order) {
  // The table is indexed by the order's distance from kWheelAhead, so its entries must stay in the
  // sequence of the wheel regions.
  static constexpr int16_t kTypes[] = {FORWARD, STBD_TURN, BACK_SAIL, TACK135, TACK180, TACK225, UNBACK_SAIL, PORT_TURN};
  return order >= kWheelAhead && order <= kWheelPortTurn ? kTypes[order - kWheelAhead] : NO_MOVE;
}

int ScrollCode(uint8_t heading) {
  switch (heading) {
    case NORTH: return 50;
    case NORTH_EAST: return 55;
    case EAST: return 52;
    case SOUTH_EAST: return 57;
    case SOUTH: return 51;
    case SOUTH_WEST: return 56;
    case WEST: return 53;
    case NORTH_WEST: return 54;
    default: return 0;
  }
}

// A stored speed other than 1 or 2 is set back to 0 in the settings, which plots one step per
// pass.
ASSIGN_MOVE::ASSIGN_MOVE(PlotView* view) : view_(view) {
  const uint8_t pref = GameSettings ? GameSettings->plotSpeed : 0;
  if (pref == 1) {
    stepsPerPass = 2;
  } else if (pref == 2) {
    stepsPerPass = 3;
  } else {
    stepsPerPass = 1;
    if (GameSettings) GameSettings->plotSpeed = 0;
  }
}

// Since plotting moves the real ship, an unfinished plot has to be undone here, or the ship would
// stay at the plotted spot.
ASSIGN_MOVE::~ASSIGN_MOVE() {
  // The battle's ship table may be gone before the plotter (the game loop frees the battle
  // first): only a ship that is still in the table is put back.
  const bool inTable = ShipHdr && shipIndex >= 0 && static_cast<size_t>(shipIndex) < ShipHdr->ships.size() &&
                       &ShipHdr->ships[static_cast<size_t>(shipIndex)] == ship;
  if (ship && inTable) MoveShipTo(savedPosition, savedHeading);
}

void ASSIGN_MOVE::SetView(PlotView* view) { view_ = view; }

PlotView& ASSIGN_MOVE::View() const { return view_ ? *view_ : SilentView(); }

uint8_t ASSIGN_MOVE::CurrentHeading() const { return ship ? ship->heading : NO_DIRECTION; }

bool ASSIGN_MOVE::ShipChanged() const { return Status && Status->currentShip != shipIndex; }

bool ASSIGN_MOVE::IsFouled() const { return ship && ship->fouledWith; }

// A ship with a node in the sea net is moved through the net, so that node and ship agree. Without
// one the fields are written directly. TurnShip takes an absolute heading here because its last
// argument is false; AddManoeuvre passes true with a turn type.
void ASSIGN_MOVE::MoveShipTo(Point at, uint8_t heading) {
  if (!ship) return;
  SEAOBJECT* node = SeaNet ? SeaNet->FindShip(shipIndex) : nullptr;
  if (node) {
    SeaNet->MoveShip(node, at.x, at.y);
    TurnShip(node, heading, false);
  } else {
    ship->position = at;
    ship->heading = heading;
  }
}

// The point is taken by value, so the caller's copy stays put. With an unlimited budget the step
// is not refused for want of time.
Point ASSIGN_MOVE::Ahead(Point from, int yards, uint8_t heading) const {
  StepFromPoint(from, kUnlimitedBudget, speed, yards, heading, stepsPerPass);
  return from;
}

// Lays one stone at the present speed, or returns false with the path unchanged when it is absent
// or too full. A tack asks for room for the largest order, since AddManoeuvre may go on to split
// it. The position is kept for FORWARD stones and dropped for the others.
bool ASSIGN_MOVE::AddStone(int16_t type, std::optional<Point> at, uint8_t legState, uint8_t tackSide) {
  if (!ship || !ship->path) return false;
  Path& path = *ship->path;
  const int needed = IsTackType(type) ? Path::kLargestOrder : 1;
  if (!path.HasRoom(needed)) return false;
  const bool tack = IsTackType(type);
  path.AddMove(type, StoneKnots(speed, tack), type == FORWARD ? at : std::nullopt, tackSide, legState);
  return true;
}

// Ends an open leg with a stone at the plotted point, then puts the ship back where the turn
// began. A negative sail wait is stored as 0, which Load reads as a sail change being allowed.
void ASSIGN_MOVE::Store() {
  if (!ship) return;
  if (aheadOpen) AddStone(FORWARD, plotted, LEG_NEW);
  aheadOpen = 0;
  MoveShipTo(savedPosition, savedHeading);
  ship->redraw = 1;
  ship->sailChangeWait = sailChangeWait < 0 ? 0.0f : sailChangeWait;
  ship->speedChange = speedChange;
}

// Takes up the current ship and rebuilds the plotting state from its path. With no valid current
// ship it leaves ship null, which the other methods test for.
void ASSIGN_MOVE::Load() {
  ship = nullptr;
  shipIndex = -1;
  if (!Status || !ShipHdr || Status->currentShip < 0 || Status->currentShip >= ShipHdr->count) return;
  shipIndex = Status->currentShip;
  ship = ShipItem(ShipHdr.get(), shipIndex);
  if (!ship->path) ship->CreatePath();
  if (!View().IsShipInView(shipIndex)) {
    View().CenterOnShip(shipIndex);
    View().RefreshBoard();
  }
  speedChange = ship->speedChange;
  sailChangeWait = ship->sailChangeWait;
  sailChangeAllowed = sailChangeWait <= 0 ? 1 : 0;
  suffix = " (" + std::to_string(speedChange) + ")";
  shipScreenPoint = View().ShipScreenPoint(shipIndex);
  CheckWindSides();
  legStoned = 0;
  aheadOpen = 0;
  // The start must be saved before the resumed plot below moves the ship to its last stone,
  // because Store and the destructor return the ship to it.
  savedPosition = ship->position;
  savedHeading = ship->heading;

  const Path& path = *ship->path;
  // Counts the finished stones at the head of the path. Three or more resume an existing plot; two
  // mean a leg whose end sets the wait before turning; none starts afresh. A single one is treated
  // as a fatal error.
  int old = 0;
  while (old < path.count && path.stones[static_cast<size_t>(old)].legState == LEG_DONE) ++old;
  if (old == 1) ErrorExit(1, "\n ** One CarryOver node\n");
  carryOverPoint = {};
  if (old >= 3) {
    // The time left is worked out again from the legs: 200 yards at 9 knots, or 5 yards per
    // second, take 40 seconds off the turn. The length of a leg is held by the stone before it,
    // except for the first, which is measured from the ship. Stones with no speed cost no time.
    timeLeft = kTurnSeconds;
    for (int i = 0; i < path.count; ++i) {
      const PathStone& stone = path.stones[static_cast<size_t>(i)];
      if (stone.moveType != FORWARD) continue;
      const float leg = i == 0 ? Yards(ship->position, stone.position)
                               : std::trunc(path.stones[static_cast<size_t>(i - 1)].distanceToNext);
      const float stoneSpeed = static_cast<float>(stone.knots) * 100.0f / 180.0f;
      if (stoneSpeed > 0) timeLeft -= leg / stoneSpeed;
    }
    const PathStone last = path.Last();
    legStart = last.position;
    MoveShipTo(last.position, last.heading);
    ship->redraw = 1;
    plotted = legStart;
    speed = ShipSpeedYps(*ship, 0);
    turnWait = static_cast<float>(ForwardStep(ship->rate));
    turnPoint = Ahead(plotted, static_cast<int>(turnWait), ship->heading);
    endPoint = Ahead(plotted, static_cast<int>(speed * timeLeft), ship->heading);
    return;
  }
  legStart = plotted = endPoint = ship->position;
  timeLeft = kTurnSeconds;
  speed = ShipSpeedYps(*ship, 0);
  // Here the ship must first reach the second stone, so that distance replaces the usual forward
  // step as the wait before a turn.
  if (old == 2)
    turnWait = std::trunc(Yards(ship->position, path.stones[1].position));
  else
    turnWait = static_cast<float>(ForwardStep(ship->rate));
  turnPoint = Ahead(plotted, static_cast<int>(turnWait), ship->heading);
  endPoint = Ahead(plotted, static_cast<int>(speed * kTurnSeconds), ship->heading);
}

void ASSIGN_MOVE::SelectShip() {
  // Store has to run first, because Load overwrites the ship, the saved position and the sail
  // state that Store writes back.
  Store();
  Load();
}

void ASSIGN_MOVE::CheckWindSides() {
  portTackPossible = stbdTackPossible = 0;
  if (!ship || !Status) return;
  const int d = DirIndex(ship->heading);
  const int w = DirIndex(Status->windDirection);
  if (d == 0 || w == 0) return;
  // Counts eighths of a turn clockwise from the heading to the wind direction, kept within 0 to 7.
  // With d = 7 and w = 2 the difference of -5 becomes 3, which allows a starboard tack. At 4 both
  // sides are open, and at 0, 1 or 7 neither is.
  const int relative = ((w - d) % 8 + 8) % 8;
  if (relative == 4) portTackPossible = stbdTackPossible = 1;
  if (relative == 2 || relative == 3) stbdTackPossible = 1;
  if (relative == 5 || relative == 6) portTackPossible = 1;
}

// Begins a new leg at the ship's present place. A turn or tack also starts a fresh wait of one
// forward step before the next turn, while a sail change leaves the wait running. The range test
// relies on the turn and tack types lying between PORT_TURN and TACK225.
void ASSIGN_MOVE::StartPath(int16_t moveType) {
  if (!ship) return;
  CheckWindSides();
  speed = ShipSpeedYps(*ship, 0);
  legStart = plotted = ship->position;
  if (moveType >= PORT_TURN && moveType <= TACK225) {
    legStoned = 0;
    turnWait = static_cast<float>(ForwardStep(ship->rate));
    turnPoint = Ahead(plotted, static_cast<int>(turnWait), ship->heading);
  } else if (moveType == FORWARD) {
    AddStone(FORWARD, plotted, LEG_NEW);
    legStoned = 1;
  }
  carryOverPending = 0;
}

uint16_t ASSIGN_MOVE::AllowedOrders() {
  if (!ship) return allowedMask = 0;
  // A path that cannot take the largest order takes none, so no order can overfill it.
  if (!ship->path || !ship->path->HasRoom(kMostStonesOfOneOrder)) return allowedMask = 0;
  MoveState state;
  state.Init(*ship, kTurnSeconds, static_cast<int16_t>(ship->stationShare[2] / 10), 0, 1);
  allowedMask = AllAllowedMoves(state);
  return allowedMask;
}

int ASSIGN_MOVE::StepsPerPass(int buttons) const {
  const uint8_t pref = GameSettings ? GameSettings->plotSpeed : 0;
  int steps = pref == 1 ? 2 : pref == 2 ? 3 : 1;
  // The right button doubles the pace, so preference 2 gives 3 * 2 = 6 steps.
  if (buttons == platform::kRightButton) steps *= 2;
  return steps;
}

// Storing and loading the same ship passes the new stones through Load, which recomputes the time
// left and the end points. Load does not touch carryOverPending, so it is cleared here.
void ASSIGN_MOVE::CommitPlot() {
  SelectShip();
  carryOverPending = 0;
  View().UpdateInfo(-1, 0);
  View().DrawHeading();
  View().RefreshBoard();
}

void ASSIGN_MOVE::ClearOrders() {
  if (!ship) return;
  // The turn starts with no sail change ordered; the playback has applied the last one.
  speedChange = 0;
  sailChangeWait = ship->sailChangeDistance;
  if (ship->path) ship->path->Truncate(1);
  // Must be cleared before CommitPlot, or Store would add a stone at the old plotted point to the
  // path just cut back to its first stone.
  aheadOpen = 0;
  CommitPlot();
}

// Finishes the leg with what the ship can still sail this turn. With a carry-over pending it lays
// two stones: the point reached at the turn's end, and the turn point marked CARRY_OVER for the
// rest. The ship and its path must exist. When two stones do not fit, none is laid but the leg is
// still closed.
void ASSIGN_MOVE::CloseLegAtTurnEnd() {
  const float distanceLeft = timeLeft * speed;
  float length = 0;
  Path& path = *ship->path;
  if (path.HasRoom(2)) {
    if (carryOverPending) {
      AddStone(FORWARD, carryOverPoint, LEG_NEW);
      AddStone(FORWARD, endPoint, CARRY_OVER);
      length = Yards(plotted, carryOverPoint);
    } else {
      endPoint = Ahead(plotted, static_cast<int>(distanceLeft), ship->heading);
      AddStone(FORWARD, endPoint, LEG_NEW);
      length = Yards(plotted, endPoint);
    }
  }
  sailChangeWait -= length;
  timeLeft = 0;
  // The end stone is already laid, so the leg is closed before CommitPlot to keep Store from
  // adding another.
  aheadOpen = 0;
  CommitPlot();
}

// Advances the open leg and moves the ship with it. Mode 0 takes one plotting step, mode 1 jumps
// to the previewed end of the turn, and mode 2 jumps to the point where turning becomes possible.
void ASSIGN_MOVE::ExtendForward(int mode) {
  if (!ship) return;
  float moved = 0;
  if (mode == 0) {
    Point next = ship->position;
    const float step = StepFromPoint(next, timeLeft, speed, 0, ship->heading, stepsPerPass);
    if (step < 0) {
      CloseLegAtTurnEnd();
      return;
    }
    // A full path ends the leg where it stands instead of taking another stone.
    if (!legStoned && turnWait - step < 0 && !ship->path->HasRoom(1)) {
      CloseLegAtTurnEnd();
      return;
    }
    turnWait -= step;
    sailChangeWait -= step;
    bool changed = false;
    // The forward step has just been completed. StartPath lays its stone at the ship's place
    // before this step, since the ship is moved at the end of the method.
    if (!legStoned && turnWait < 0) {
      StartPath(FORWARD);
      AllowedOrders();
      changed = true;
    }
    if (!sailChangeAllowed && sailChangeWait < 0) {
      sailChangeAllowed = 1;
      changed = true;
    }
    if (changed) View().RefreshWheel();
    if (speed > 0) timeLeft -= step / speed;
    plotted = next;
    moved = step;
  } else if (mode == 1) {
    moved = Yards(plotted, endPoint);
    sailChangeWait -= moved;
    if (!carryOverPending) plotted = endPoint;
    timeLeft = 0;
    aheadOpen = 0;
  } else if (mode == 2) {
    // Reaching the turn point uses up the wait, so AddManoeuvre will now accept a turn or tack.
    turnWait = 0;
    moved = Yards(plotted, turnPoint);
    sailChangeWait -= moved;
    if (speed > 0) timeLeft -= moved / speed;
    plotted = turnPoint;
  }
  MoveShipTo(plotted, ship->heading);
  View().FollowShip(ScrollCode(ship->heading), moved, shipScreenPoint);
}

void ASSIGN_MOVE::AddManoeuvre(int16_t type, int buttons) {
  if (!ship) return;
  SEAOBJECT* node = SeaNet ? SeaNet->FindShip(shipIndex) : nullptr;
  // Shared ending of turns and tacks. It runs after the ship has its new heading, because
  // StartPath takes speed, wind sides and turn point from that heading.
  auto turned = [&] {
    ship->redraw = 1;
    View().DrawHeading();
    View().DrawPanel();
    View().UpdateInfo(-1, 1);
    View().RefreshBoard();
    StartPath(type);
  };
  if (type == PORT_TURN || type == STBD_TURN) {
    if (turnWait > 0) return;
    View().PlayEffect(type == PORT_TURN ? 12 : 13);
    View().ProhibitionCursor();
    stepsPerPass = static_cast<int8_t>(StepsPerPass(buttons));
    // The leg sailed so far is closed at the plotted point first, as the turn's own stone is given
    // no position.
    AddStone(FORWARD, plotted, LEG_NEW);
    AddStone(type, std::nullopt, LEG_NEW);
    if (node) {
      TurnShip(node, type, true);
    } else {
      ship->heading = TurnDirection(ship->heading, type == PORT_TURN ? -1 : 1);
    }
    turned();
    return;
  }
  if (IsTackType(type)) {
    if (turnWait > 0) return;
    View().PlayEffect(11);
    View().ProhibitionCursor();
    // Fills in the tack times read below. It has to run while the ship still has its old heading
    // and the leg is open, since Preview does nothing otherwise.
    Preview(type == TACK135 ? kWheelTack135 : type == TACK180 ? kWheelTack180 : kWheelTack225);
    AddStone(FORWARD, plotted, LEG_NEW);
    // When the wind allows both sides, the left button tacks to port and any other to starboard.
    // With one side open, the button does not matter.
    const bool port = (portTackPossible && stbdTackPossible && buttons == platform::kLeftButton) ||
                      (portTackPossible && !stbdTackPossible);
    const uint8_t side = port ? PORT_TURN : STBD_TURN;
    if (!AddStone(type, std::nullopt, LEG_NEW, side)) return;
    const float* times = port ? portTackTimes : stbdTackTimes;
    const float cost = times[0] + times[1] + times[2];
    Path& path = *ship->path;
    int endStone = path.count - 1;
    if (timeLeft >= cost) {
      timeLeft -= cost;
    } else {
      // The turn ends in the middle of the tack, so find the phase and the time left within it.
      // With phases of 20, 30 and 40 seconds, 60 seconds left end in the third (code 2, 10 left),
      // 40 in the second (code 5, 20 left) and 15 in the first (code 7, 15 left).
      int code = 2;
      if (times[0] > timeLeft) {
        code = 7;
      } else if (times[0] + times[1] > timeLeft) {
        code = 5;
        timeLeft -= times[0];
      } else {
        timeLeft -= times[0] + times[1];
      }
      const int split = path.InsertTack(code, timeLeft);
      if (split >= 0) endStone = split;
      aheadOpen = 0;
      timeLeft = 0;
    }
    // The ship goes to the end of the tack, or to the split stone if the turn runs out on the way.
    const PathStone& end = path.stones[static_cast<size_t>(endStone)];
    MoveShipTo(end.position, end.heading);
    turned();
    return;
  }
  if (type == BACK_SAIL || type == UNBACK_SAIL) {
    if (sailChangeWait > 0) return;
    // Room is checked before any state changes, so a full path refuses the order whole rather than
    // after the speed change has been counted.
    if (!ship->path->HasRoom(kMostStonesOfOneOrder)) return;
    if (type == BACK_SAIL && ShipSpeed(*ship) <= 1) return;
    if (type == UNBACK_SAIL && ship->speedAdjust >= 0) return;
    View().PlayEffect(9);
    View().ProhibitionCursor();
    speedChange = static_cast<int8_t>(speedChange + (type == BACK_SAIL ? -1 : 1));
    suffix = " (" + std::to_string(speedChange) + ")";
    // Another sail change has to wait until the ship has sailed three forward steps.
    sailChangeWait = 3.0f * static_cast<float>(ForwardStep(ship->rate));
    sailChangeAllowed = 0;
    AddStone(type, std::nullopt, LEG_NEW);
    // The speed is read again between the two stones, so the FORWARD stone carries the knots found
    // after the sail change.
    speed = ShipSpeedYps(*ship, 0);
    AddStone(FORWARD, plotted, LEG_NEW);
    endPoint = Ahead(plotted, static_cast<int>(timeLeft * speed), ship->heading);
    View().UpdateInfo(-1, 1);
    View().RefreshBoard();
    StartPath(type);
  }
}

// Works out the three phases of a tack, at 1, 2 and 4 eighths from the present heading, negative
// to port. Each phase adds a forward step to the point before it, and its time is length over
// speed: 100 yards at 5 yards per second take 20 seconds. Both sides write the same tackPoints, so
// the last call's points are the ones left.
void ASSIGN_MOVE::TackPreview(bool port) {
  static constexpr int kPoints[3] = {1, 2, 4};
  Point at = turnWait > 0 ? turnPoint : plotted;
  float* times = port ? portTackTimes : stbdTackTimes;
  float previousSpeed = speed;
  for (int k = 0; k < 3; ++k) {
    const uint8_t heading = TurnDirection(ship->heading, port ? -kPoints[k] : kPoints[k]);
    Point offset;
    const int length = ForwardStepOffset(ship->rate, heading, offset);
    at = Point{at.x + offset.x, at.y + offset.y};
    tackPoints[k] = at;
    float phaseSpeed = speed;
    if (!port) {
      phaseSpeed = ShipSpeedYps(*ship, heading);
      // A starboard heading that gives no speed borrows that of the phase before it, which also
      // keeps the division below away from 0.
      if (phaseSpeed == 0) phaseSpeed = previousSpeed;
    }
    previousSpeed = phaseSpeed;
    // A ship that makes no way never finishes the phase within the turn.
    times[k] = phaseSpeed > 0 ? static_cast<float>(length) / phaseSpeed : kTurnSeconds + 1;
    tackLength += length;
  }
}

void ASSIGN_MOVE::Preview(int order) {
  if (!ship || !aheadOpen) return;
  if (order == kWheelAhead || order == kWheelStbdTurn || order == kWheelPortTurn) {
    const uint8_t heading = order == kWheelAhead      ? ship->heading
                            : order == kWheelStbdTurn ? TurnDirection(ship->heading, 1)
                                                      : TurnDirection(ship->heading, -1);
    const int dNew = static_cast<int>(ShipSpeedYps(*ship, heading) * timeLeft);
    const int dOwn = static_cast<int>(speed * timeLeft);
    endPoint = plotted;
    if (turnWait > 0) {
      endPoint = turnPoint;
      // The turn point can be reached this turn, so the rest is sailed on the new heading. With 60
      // seconds left, 5 yards per second now, 4 after turning and a wait of 100, dOwn is 300 and
      // the end lies 240 - 100 = 140 yards past the turn point.
      if (static_cast<float>(dOwn) > turnWait) {
        endPoint = Ahead(turnPoint, dNew - static_cast<int>(turnWait), heading);
      } else if (!carryOverPending) {
        // The turn point lies in the next turn: this turn ends short of it, and the rest of
        // the leg, up to the turn point, is carried over.
        carryOverPoint = Ahead(plotted, dOwn, ship->heading);
        carryOverPending = 1;
      }
    } else {
      endPoint = Ahead(plotted, dNew, heading);
    }
    return;
  }
  if (order == kWheelTack135 || order == kWheelTack180 || order == kWheelTack225) {
    // TackPreview adds to this total for each side it works out, so it must start from 0.
    tackLength = 0;
    if (portTackPossible) TackPreview(true);
    if (stbdTackPossible) TackPreview(false);
  }
}

// Turns a click on the wheel or the Esc key into an order. Orders need a ship of the side to move
// that is in play, not fouled and still has rigging; otherwise they are ignored.
void ASSIGN_MOVE::HandleWheel(const WinEvent& event, int hoveredRegion) {
  const bool mayOrder = ship && Status && ship->side == Status->side && !ship->fouledWith &&
                        ship->current.riggingTotal != 0 && ship->state == 1;
  int order = 0;
  int buttons = event.buttons;
  if (event.buttons && hoveredRegion >= kWheelAhead && hoveredRegion <= kWheelCancel) order = hoveredRegion;
  // Esc replaces whatever the mouse chose and counts as a left click, so it cancels the plot
  // rather than dragging the wheel.
  if (event.key == 27 && mayOrder) {
    order = kWheelCancel;
    buttons = platform::kLeftButton;
  }
  if (order >= kWheelAhead && order <= kWheelPortTurn) {
    if (!mayOrder) return;
    // The mask is renewed before the order is tested, since the ship may have moved since it was
    // last computed, and again afterwards to match the new state.
    AllowedOrders();
    switch (order) {
      case kWheelAhead:
        if (!(allowedMask & FORWARD)) break;
        View().PlayEffect(10);
        View().WaitForRelease();
        stepsPerPass = static_cast<int8_t>(StepsPerPass(buttons));
        // Ahead has three stages. The first click drops the old plan and opens a leg, a click
        // before the leg has its stone jumps to the turn point, and one after that sails to the
        // end of the turn and commits.
        if (!aheadOpen) {
          ClearOrders();
          AddStone(NO_MOVE, std::nullopt, LEG_NEW);
          aheadOpen = 1;
        } else if (legStoned) {
          // Preview must set endPoint first, because ExtendForward(1) jumps to it. That call also
          // closes the leg, so CommitPlot adds no second stone.
          Preview(kWheelAhead);
          ExtendForward(1);
          AddStone(FORWARD, plotted, LEG_NEW);
          View().RefreshBoard();
          CommitPlot();
        } else {
          ExtendForward(2);
          AddStone(FORWARD, plotted, LEG_NEW);
          View().RefreshBoard();
        }
        break;
      default: {
        // Turns and tacks need their bit in the mask; Back and UnBack have their own rules.
        const int16_t type = WheelManoeuvre(order);
        const bool sailChange = type == BACK_SAIL || type == UNBACK_SAIL;
        if (sailChange || (allowedMask & type)) AddManoeuvre(type, buttons);
        break;
      }
    }
    AllowedOrders();
    return;
  }
  if (order == kWheelCancel) {
    // Handled ahead of the mayOrder test, so the wheel can be dragged even when the ship cannot
    // take orders.
    if (buttons == platform::kRightButton) {
      if (View().MapOnlyView()) View().DragWheel();
      return;
    }
    if (!mayOrder) return;
    View().WaitForRelease();
    ClearOrders();
    if (!View().IsShipInView(shipIndex)) View().CenterOnShip(shipIndex);
  }
}

// Joins the FORWARD stones with dashed lines, starting from the first stone whatever its type.
// Turn and sail stones are passed over, so a leg runs straight to the next FORWARD stone.
void DrawPath(const SHIPCLASS& ship, PathPainter& painter) {
  if (!ship.path || ship.path->count == 0) return;
  const Path& path = *ship.path;
  Point from = painter.ToScreen(path.stones[0].position);
  for (int i = 1; i < path.count; ++i) {
    const PathStone& stone = path.stones[static_cast<size_t>(i)];
    if (stone.moveType != FORWARD) continue;
    const Point to = painter.ToScreen(stone.position);
    const int ink = stone.legState == LEG_NEW ? colour::kMarkInk : 12;
    painter.DashedLine(from, to, 0x6666, ink);
    painter.Circle(to, 3, ink);
    from = to;
  }
}

// Draws the stored paths of the side to move, then the open leg and a preview of the hovered
// order. Drawing is not passive: Preview and TackPreview rewrite the plotter's end point,
// carry-over and tack figures.
void DrawPlannedPaths(ASSIGN_MOVE& plotter, PathPainter& painter) {
  if (!plotter.ship || !Status || !ShipHdr || plotter.ship->side != Status->side) return;
  for (int i = 0; i < ShipHdr->count; ++i) {
    const SHIPCLASS& s = *ShipItem(ShipHdr.get(), i);
    if (s.side == Status->side && s.path && s.path->count > 0) DrawPath(s, painter);
  }
  // The current ship's path is drawn once more so that it lies over the others.
  DrawPath(*plotter.ship, painter);
  if (!plotter.aheadOpen) return;
  const Path& path = *plotter.ship->path;
  const Point last = painter.ToScreen(path.count > 0 ? path.Last().position : plotter.legStart);
  const Point legStart = painter.ToScreen(plotter.legStart);
  const Point plotted = painter.ToScreen(plotter.plotted);
  painter.DashedLine(last, legStart, 0x6666, 7);
  painter.DashedLine(legStart, plotted, 0x6666, 7);
  const int order = plotter.hoveredOrder;
  plotter.Preview(order);
  const int16_t type = WheelManoeuvre(order);
  const bool allowed = type != BACK_SAIL && type != UNBACK_SAIL && (plotter.allowedMask & type) != 0;
  Point from = plotted;
  if (plotter.turnWait > 0) {
    const Point turn = painter.ToScreen(plotter.turnPoint);
    // The turn point is out of reach this turn: the stretch from the carry-over point to it gets
    // its own dash pattern, and the stretch before it is drawn as usual.
    if (plotter.carryOverPending && allowed) {
      const Point carry = painter.ToScreen(plotter.carryOverPoint);
      painter.DashedLine(turn, carry, 0xDDDD, 12);
      painter.DashedLine(carry, plotted, 0x6666, 11);
    } else {
      painter.DashedLine(turn, plotted, 0x6666, 11);
    }
    from = turn;
  }
  if (!allowed) return;
  if ((order == kWheelAhead || order == kWheelStbdTurn || order == kWheelPortTurn) && !plotter.carryOverPending) {
    painter.DashedLine(from, painter.ToScreen(plotter.endPoint), 0x6666, 255);
  } else if (order >= kWheelTack135 && order <= kWheelTack225) {
    // The plotter keeps the points of one side at a time: draw each possible side in turn.
    for (const bool port : {true, false}) {
      if (port ? !plotter.portTackPossible : !plotter.stbdTackPossible) continue;
      plotter.TackPreview(port);
      // Each side starts from the same place as TackPreview does: the turn point while there is a
      // wait, otherwise the plotted point. The two tests must stay alike, or the drawn line would
      // not join its first corner correctly.
      Point a = from;
      for (const Point& corner : plotter.tackPoints) {
        const Point b = painter.ToScreen(corner);
        painter.DashedLine(a, b, 0x6666, 255);
        a = b;
      }
    }
  }
}
