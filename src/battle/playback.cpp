#include "battle/playback.h"

#include <algorithm>

#include "battle/battle_ui.h"
#include "battle/default_moves.h"
#include "battle/fire_arcs.h"
#include "battle/fouling.h"
#include "battle/globals.h"
#include "battle/gunnery.h"
#include "battle/rules_geometry.h"
#include "battle/sailing.h"
#include "platform/clock.h"
#include "platform/sound_timer.h"

int TPI_FACTOR = 20;
ANIMATOR* RunningAnimator = nullptr;

namespace {

constexpr float kStandsStill = 1e30f;  // the due time of a ship that makes no way
constexpr float kStopped = 100000.0f;  // the due time of a ship that has finished its path
constexpr uint32_t kSilentFrameMs = 10;  // one tick of the sound service
constexpr int kDriftKnots = 1;           // the speed of every drift leg

PlaybackView silentView;
PlaybackView* installedView = nullptr;

SHIPCLASS& Ship(int i) { return *ShipItem(ShipHdr.get(), i); }

int SpeedIndex() { return CpuEval ? CpuEval->speedIndex : 0; }

uint8_t ColumnOf(uint8_t heading) { return static_cast<uint8_t>(std::max(0, DirIndex(heading) - 1)); }

bool IsAxis(uint8_t heading) { return heading == NORTH || heading == EAST || heading == SOUTH || heading == WEST; }

// Moves one coordinate toward the stone's; true when it is reached. `left` is the move still
// to make on this axis and keeps the overshoot.
bool MoveAxis(int32_t& at, int32_t to, int32_t& left) {
  if (at == to) return true;
  if (at < to) {
    if (at + left >= to) {
      left -= to - at;
      at = to;
      return true;
    }
    at += left;
  } else {
    if (at - left <= to) {
      left -= at - to;
      at = to;
      return true;
    }
    at -= left;
  }
  left = 0;
  return false;
}

// A loaded broadside with an enemy in play within its reach: something the ship may yet fire at.
bool MayStillFire(SHIPCLASS& ship) {
  if (ship.state != 1 || !ShipHdr) return false;
  for (int side : {-1, 1}) {
    const BroadsideOrder& order = OrderOf(ship, side);
    if (!order.loaded) continue;
    const int32_t reach = std::max(order.range, order.maxRange);
    for (int i = 0; i < ShipHdr->count; ++i) {
      const SHIPCLASS& other = Ship(i);
      if (other.side != ship.side && other.state == 1 && Distance(ship.position, other.position) <= reach) return true;
    }
  }
  return false;
}

// Ticks between two looks along the guns of a ship that lies still: twenty a turn.
float WatchInterval() { return static_cast<float>(TPI_FACTOR) * 5.0f; }

void StopShip(OBJStruct& object, ANIMATOR& animator) {
  PlaceShip(object.ship, {object.x, object.y});
  object.due = kStopped;
  --animator.active;
}

// A ship that has come to rest (its path sailed, or becalmed) still has its guns: while a
// loaded broadside has an enemy within its reach it keeps looking along them for the rest of
// the turn, and only stops for good once it has nothing left to fire at.
void StopOrWatch(OBJStruct& object, ANIMATOR& animator) {
  SHIPCLASS& ship = Ship(object.ship);
  PlaceShip(object.ship, {object.x, object.y});
  if (MayStillFire(ship)) {
    CheckBroadsides(object.ship);
    if (MayStillFire(ship)) {
      object.watching = 1;
      object.due = static_cast<float>(animator.ticks) + WatchInterval();
      return;
    }
  }
  StopShip(object, animator);
}

void KeepWatch(OBJStruct& object, ANIMATOR& animator) {
  CheckBroadsides(object.ship);
  if (MayStillFire(Ship(object.ship))) {
    object.due += WatchInterval();
    return;
  }
  object.watching = 0;
  StopShip(object, animator);
}

// The ship object sails its next leg at that leg's speed.
void TakeLegSpeed(OBJStruct& object, const PathStone& stone) {
  if (stone.knots == 0) return;
  object.step = StepForKnots(stone.knots);
  object.interval = ComputeStepInterval(stone.knots, stone.heading, object.step);
}

// Moves a ship's object by as much as something moved its record.
void FollowRecord(ANIMATOR& animator, int ship, Point before) {
  const Point after = Ship(ship).position;
  for (OBJStruct* o = animator.first; o; o = o->next) {
    if (o->kind != kObjShip || o->ship != ship) continue;
    o->x += after.x - before.x;
    o->y += after.y - before.y;
  }
}

// Fouling or grappling at this step. A grapple brings the ships alongside by moving their
// records; their objects follow, or the end of the step would put the ships back where they
// were and they would end the turn apart, still grappled.
bool MakesContact(int shipIndex, ANIMATOR& animator) {
  if (FoulShips(shipIndex)) return true;
  const int target = ShipNumber(Ship(shipIndex).grappleTarget);
  const bool known = target != kNoShip && target < ShipHdr->count;
  const Point ownBefore = Ship(shipIndex).position;
  const Point targetBefore = known ? Ship(target).position : Point{};
  if (!TryGrapple(shipIndex)) return false;
  FollowRecord(animator, shipIndex, ownBefore);
  if (known) FollowRecord(animator, target, targetBefore);
  return true;
}

float SecondsLeft(const OBJStruct& object) {
  const float whole = static_cast<float>(TPI_FACTOR) * 100.0f;
  return std::clamp(180.0f - object.due / whole * 180.0f, 0.0f, 180.0f);
}

}  // namespace

void PlaybackView::ShowFrame() { platform::SleepMillis(kSilentFrameMs); }

PlaybackView& View() { return installedView ? *installedView : silentView; }
void InstallPlaybackView(PlaybackView* view) { installedView = view; }

OBJStruct::OBJStruct(int shipIndex, float dueAt, float every, int32_t yards, ObjectCallback act, uint8_t what,
                     Point position, uint8_t col, int32_t count, uint8_t hit, uint8_t target)
    : flag(hit), due(dueAt), interval(every), step(yards), ship(shipIndex), x(position.x), y(position.y),
      column(col), counter(count), drifted(target), kind(what), callback(act) {}

ANIMATOR::~ANIMATOR() {
  while (first) {
    OBJStruct* next = first->next;
    delete first;
    first = next;
  }
  last = nullptr;
}

void ANIMATOR::Insert(OBJStruct* object) {
  ++active;
  OBJStruct* after = first;
  while (after && after->y >= object->y) after = after->next;
  object->next = after;
  object->previous = after ? after->previous : last;
  if (object->previous)
    object->previous->next = object;
  else
    first = object;
  if (after)
    after->previous = object;
  else
    last = object;
}

void ANIMATOR::Remove(OBJStruct* object, bool destroy) {
  --active;
  if (object->previous)
    object->previous->next = object->next;
  else
    first = object->next;
  if (object->next)
    object->next->previous = object->previous;
  else
    last = object->previous;
  object->next = object->previous = nullptr;
  if (destroy) delete object;
}

void ANIMATOR::Reorder(OBJStruct* object) {
  Remove(object, false);
  Insert(object);
}

int ChooseTpiFactor(int ships, int speedClass) {
  static const int kTable[6][3] = {{21, 20, 18}, {25, 22, 20}, {30, 24, 21}, {33, 28, 25}, {41, 35, 30}, {50, 41, 35}};
  const int row = ships <= 3 ? 0 : ships <= 5 ? 1 : ships <= 7 ? 2 : ships <= 11 ? 3 : ships <= 15 ? 4 : 5;
  return kTable[row][std::clamp(speedClass, 0, 2)];
}

float ComputeStepInterval(float knots, uint8_t heading, int step) {
  if (knots <= 0) return kStandsStill;
  float interval = static_cast<float>(step) * static_cast<float>(TPI_FACTOR) / knots;
  if (!IsAxis(heading)) interval *= 1.414f;
  return interval;
}

int StepForKnots(int knots) {
  const int band = knots < 3 ? 3 : knots <= 5 ? 4 : knots <= 8 ? 5 : knots <= 10 ? 6 : 7;
  return band + SpeedIndex();
}

int StartingKnots(const SHIPCLASS& ship) {
  const int knots = ShipSpeed(ship, ship.heading, ship.sailSetting);
  if (knots > 0) return knots;
  // A ship that cannot sail (head to wind, dismasted, becalmed) is carried by its first leg,
  // usually its drift (which may follow a fall-off turn), at that leg's knot; a ship still
  // fouled drifts at the drift's knot. Without a speed the ship would never take a step, so
  // it would neither drift downwind nor check its broadsides all turn.
  if (IsFouled(ship)) return kDriftKnots;
  if (!ship.path) return 0;
  for (int k = 1; k < ship.path->count; ++k) {
    const PathStone& stone = ship.path->stones[k];
    if (stone.moveType == FORWARD) return stone.knots;
  }
  return 0;
}

int MoveShipStep(OBJStruct& object, ANIMATOR& animator) {
  const int shipIndex = object.ship;
  if (object.watching) {
    if (static_cast<float>(animator.ticks) >= object.due) KeepWatch(object, animator);
  } else if (static_cast<float>(animator.ticks) >= object.due) {
    SHIPCLASS& ship = Ship(shipIndex);
    object.due += object.interval;
    int32_t leftX = object.step, leftY = object.step;
    for (;;) {
      Path* path = ship.path.get();
      const int16_t stones = path ? path->count : 0;
      const int32_t from = object.counter;
      while (object.counter < stones && path->stones[object.counter].moveType == NO_MOVE) ++object.counter;
      if (object.counter >= stones) {
        if (!object.drifted && IsFouled(ship)) {
          // A ship still fouled from the last turn has no path of its own: its contact is
          // reported at its first step and it drifts with its group for the whole turn,
          // firing at the ships it is fouled with.
          DriftShip(shipIndex, static_cast<int>(SecondsLeft(object)), -1, {object.x, object.y});
          object.drifted = 1;
          object.counter = 1;
          if (ship.path && ship.path->count > 1) TakeLegSpeed(object, ship.path->stones[1]);
          leftX = leftY = object.step;
          CheckBroadsides(shipIndex);
          continue;
        }
        StopOrWatch(object, animator);
        return 0;
      }
      // Stones passed over (the NO_MOVE of a path extended from a carried-over leg) hand the
      // speed of the leg that follows them to the ship, as a reached stone does.
      if (object.counter != from) TakeLegSpeed(object, path->stones[object.counter]);
      const PathStone& stone = path->stones[object.counter];
      bool reached = true;
      if (stone.moveType == FORWARD) {
        const bool onX = MoveAxis(object.x, stone.position.x, leftX);
        const bool onY = MoveAxis(object.y, stone.position.y, leftY);
        reached = onX && onY;
      }
      if (reached) {
        ++object.counter;
        if (object.counter >= path->count || path->stones[object.counter].legState == CARRY_OVER) {
          StopOrWatch(object, animator);
          return 0;
        }
        const PathStone& next = path->stones[object.counter];
        ship.heading = next.heading;
        object.column = ColumnOf(next.heading);
        ship.redraw = 1;
        TakeLegSpeed(object, next);
      }
      CheckBroadsides(shipIndex);
      // The stones of one manoeuvre (a tack's turns through the wind) are passed at one point
      // in one step; testing contact between them would stop the ship in the middle of its
      // tack, pointing into the wind, and leave it there turn after turn.
      const bool midManoeuvre = reached && path->stones[object.counter].moveType != FORWARD;
      if (!object.drifted && !midManoeuvre && MakesContact(shipIndex, animator)) {
        DriftShip(shipIndex, static_cast<int>(SecondsLeft(object)), object.counter + 1, {object.x, object.y});
        object.drifted = 1;
        if (object.counter < path->count) path->stones[object.counter].position = {object.x, object.y};
      }
      if (!reached) break;
    }
    PlaceShip(shipIndex, {object.x, object.y});
    animator.Reorder(&object);
  }
  View().DrawShip(shipIndex, {object.x, object.y}, object.column);
  return 0;
}

void WalkObjects(ANIMATOR& animator) {
  // The walk goes on with whatever follows an object after its callback: callbacks move
  // themselves in the list and add new shot objects.
  for (OBJStruct* object = animator.first; object;) {
    const int finished = object->callback(*object, animator);
    OBJStruct* next = object->next;
    if (finished == 1) animator.Remove(object, true);
    if (animator.active == 0) break;
    object = next;
  }
}

void PlayTurnAnimation() {
  if (!ShipHdr) return;
  View().Begin();
  ANIMATOR animator;
  RunningAnimator = &animator;
  TPI_FACTOR = ChooseTpiFactor(ShipHdr->count, CpuEval ? CpuEval->speedClass : 2);
  for (int i = 0; i < ShipHdr->count; ++i) {
    SHIPCLASS& s = Ship(i);
    const int knots = StartingKnots(s);
    const int step = StepForKnots(knots);
    const float interval = ComputeStepInterval(static_cast<float>(knots), s.heading, step);
    // A ship that makes no way still takes its first step soon, to come to rest and man its guns.
    const float due = knots > 0 ? interval : WatchInterval();
    animator.Insert(new OBJStruct(i, due, interval, step, MoveShipStep, kObjShip, s.position, ColumnOf(s.heading), 1,
                                  0, 0));
    // The sail change ordered for this turn takes effect once: the playback uses it up.
    s.speedAdjust = static_cast<int8_t>(s.speedAdjust + s.speedChange);
    s.speedChange = 0;
    s.sailChangeDistance += s.sailChangeWait;
  }

  platform::SoundTimer& timer = platform::TheSoundTimer();
  timer.Stop();
  timer.Start(platform::kTickRateCode);
  const uint32_t start = timer.Ticks();
  const uint32_t end = start + static_cast<uint32_t>(TPI_FACTOR) * 100;
  uint32_t previous = start;
  for (;;) {
    const uint32_t now = timer.Ticks();
    if (now > end) break;
    animator.ticks += static_cast<int32_t>(now - previous);
    previous = now;
    View().HandleEvent();
    if (animator.active < 1) break;
    View().DrawSea();
    WalkObjects(animator);
    View().ShowFrame();
  }

  for (int i = 0; i < ShipHdr->count; ++i)
    if (Ship(i).path) Ship(i).path->Truncate(2);
  RunningAnimator = nullptr;
  View().End();
  Ui().RefreshBoard();
}
