/*
 * Turns a click or key on the command panel into changes in the current ship's record.
 * HandlePanelOrder finds the ship through Status, checks who may give the order, then passes it to
 * the handler for grapple, sails, broadside, shot, aim or range. The handlers share per-broadside
 * orders, the ship's count of loads, and mark bits on target ships, so a target change must update
 * the old and new ships together. RangeEntry and DraggedRange stand apart and only compute range
 * values.
 */
#include "battlescreen/order_handlers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battle/ship.h"
#include "platform/input.h"
#include "services/notice.h"

namespace {

constexpr int kNationBritish = 1;
constexpr int kKeyEnter = 13, kKeyEsc = 27;
// These keys have their code in the high byte and zero in the low one, so they cannot be confused
// with characters such as 13 and 27.
constexpr int kKeyUp = 0x4800, kKeyPgUp = 0x4900, kKeyDown = 0x5000, kKeyPgDn = 0x5100;

// Returns null without a battle or when currentShip is outside the list, so callers must test the
// result.
SHIPCLASS* CurrentShip() {
  if (!Status || !ShipHdr || Status->currentShip < 0 || Status->currentShip >= ShipHdr->count) return nullptr;
  return ShipItem(ShipHdr.get(), Status->currentShip);
}

// Does no range check; the caller must already have a valid ship number and a loaded ShipHdr.
SHIPCLASS& ShipAt(int i) { return *ShipItem(ShipHdr.get(), i); }

// Takes the "targeted" mark off a broadside's target; true when a mark changed.
bool Unmark(const BroadsideOrder& order) {
  // The order itself keeps its target; only the ship on the board loses the mark.
  const int target = ShipNumber(order.target);
  if (target == kNoShip || target >= ShipHdr->count) return false;
  ShipAt(target).redraw = 1;
  // Clears bit 0 alone, because bit 1 of the same byte is the grapple mark.
  ShipAt(target).boardMarks &= static_cast<uint8_t>(~1u);
  return true;
}

// Gives the order the nearest enemy the ship may fire at; true when one was found.
bool SeekTarget(int ship, BroadsideOrder& order) {
  // When no ship is found the order is left as it was, including any earlier target.
  const int target = FindNearestShip(ship, true, true);
  if (target == kNoShip) return false;
  order.target = static_cast<int8_t>(target);
  // SetFireAim receives only the order, the nation and the firing ship, so the target must be
  // stored in the order first.
  SetFireAim(order, ShipAt(ship).nation, ship);
  ShipAt(target).boardMarks |= 1;
  ShipAt(target).redraw = 1;
  return true;
}

int ParsedValue(const std::string& text) { return text.empty() ? 0 : std::atoi(text.c_str()); }

}  // namespace

int16_t ShotRange(int shotType) {
  switch (shotType) {
    case 1: return 2000;
    case 2: case 4: return 200;
    case 3: return 600;
    default: return 0;
  }
}

// Status needs no test of its own here, since a non-null ship means CurrentShip found it set.
bool OrdersAllowed() {
  const SHIPCLASS* ship = CurrentShip();
  return ship && Status->running && ship->side == Status->side;
}

// Any value other than 1 counts as port; the handlers write -1 for it.
BroadsideOrder& ActiveOrder(SHIPCLASS& ship) { return ship.selectedBroadside == 1 ? ship.starboard : ship.port; }

void ToggleGrapple(int ship, OrdersView& view) {
  SHIPCLASS& s = ShipAt(ship);
  // The pending case must be tested first, because starting a grapple sets both this flag and bit
  // 1 of orders. Cancelling at this stage touches no target ship.
  if (s.grapplePending) {
    s.grapplePending = 0;
    s.orders &= static_cast<uint8_t>(~2u);
    view.ShowGrappleButton(false);
    return;
  }
  if (s.orders & 2) {
    view.ShowGrappleButton(false);
    s.orders &= static_cast<uint8_t>(~2u);
    const int target = ShipNumber(s.grappleTarget);
    if (target != kNoShip && target < ShipHdr->count) {
      ShipAt(target).redraw = 1;
      ShipAt(target).boardMarks &= static_cast<uint8_t>(~2u);
      if (view.IsShipInView(target)) view.RefreshBoard();
    }
    // Reset only now, since the old target was needed above to clear its mark.
    s.grappleTarget = -1;
    return;
  }
  s.orders |= 2;
  view.ShowGrappleButton(true);
  int candidate = ship;
  const int active = CountActiveShips(s.side);
  // A negative count carries a ship number instead: -1 gives ship 0, -4 gives ship 3. Otherwise
  // the nearest ship is used, or the ship itself when there is none.
  if (active < 0) {
    candidate = -active - 1;
  } else {
    const int nearest = FindNearestShip(ship, false, true);
    if (nearest != kNoShip) candidate = nearest;
  }
  s.grapplePending = 1;
  // The board is moved before the pointer, which needs the candidate to be in view.
  if (!view.IsShipInView(candidate)) {
    view.CenterOnShip(candidate);
    view.RefreshBoard();
  }
  view.PointAtShip(candidate);
}

// The settings are 1, 2 and 4 for the top, middle and bottom buttons, and one order moves only to
// a neighbour, so going from 1 to 4 takes two orders. While an order is pending, the only click
// that acts is the one on the present setting, which cancels it.
void SetSails(SHIPCLASS& ship, int id, OrdersView& view) {
  view.WaitForRelease();
  // Station shares are in tenths of a percent, so 199 becomes 19 and falls short of the 20
  // required below.
  const int aloft = ship.stationShare[2] / 10;
  const int setting = ship.sailSetting;
  int ordered = 0;
  bool cancel = false;
  if (ship.sailOrder == -1) {
    if (setting == 1 && id == kIdMidSail) ordered = 2;
    if (setting == 2 && id == kIdTopSail) ordered = 1;
    if (setting == 2 && id == kIdBotSail) ordered = 4;
    if (setting == 4 && id == kIdMidSail) ordered = 2;
  } else {
    const int pending = ship.sailOrder;
    // With setting 2 and order 4 pending, the middle button cancels; the top button does nothing
    // until then.
    cancel = ((pending == 1 || pending == 4) && setting == 2 && id == kIdMidSail) ||
             (pending == 2 && setting == 1 && id == kIdTopSail) || (pending == 2 && setting == 4 && id == kIdBotSail);
  }
  if (cancel) {
    ship.sailOrder = -1;
    ship.sailOrderCrewPct = 20;
    ship.sailOrderTurns = 0;
    return;
  }
  if (ordered == 0) return;
  // Tested after the cancel branch, so an order can be withdrawn whatever the crew aloft.
  if (aloft < 20) {
    view.ArrowCursor();
    ShowMessage("Sail Configuration",
                "You must have at least 20%% of the original crew assigned to rigging to perform this action.  "
                "Currently %d%% are working the rigging.",
                aloft);
    return;
  }
  view.PlayEffect(7);
  ship.sailOrder = static_cast<int8_t>(ordered);
  ship.sailOrderCrewPct = static_cast<uint8_t>(aloft);
  ship.sailOrderTurns = 1;
}

int SelectBroadside(int ship, int id, OrdersView& view) {
  view.WaitForRelease();
  SHIPCLASS& s = ShipAt(ship);
  const bool port = id == kIdPortGun;
  BroadsideOrder& chosen = port ? s.port : s.starboard;
  BroadsideOrder& other = port ? s.starboard : s.port;
  const bool otherActive = port ? s.selectedBroadside == 1 : s.selectedBroadside != 1;
  // The side must be loaded and not already active; otherwise nothing changes and 0 is returned.
  if (!chosen.loaded || !otherActive) return 0;
  s.selectedBroadside = port ? -1 : 1;
  bool marks = false;
  if (chosen.target == -1 && Status->running) marks = SeekTarget(ship, chosen);
  // Unmark stands first so that it still runs when marks is already true.
  marks = Unmark(other) || marks;
  if (marks) view.RefreshBoard();
  return 1;
}

// Steps the shot type of one broadside and makes that side active. While newLoad is set, a shot is
// paid for from loadsLeft and type 0 gives it back; without newLoad, changing the shot costs a
// turn of reloading but no load.
void SelectShot(int ship, int id, int buttons, OrdersView& view) {
  view.WaitForRelease();
  SHIPCLASS& s = ShipAt(ship);
  const bool port = id == kIdPortShot;
  BroadsideOrder& order = port ? s.port : s.starboard;
  BroadsideOrder& other = port ? s.starboard : s.port;
  s.selectedBroadside = port ? -1 : 1;
  bool marks = Unmark(other);

  const int old = order.shotType;
  const bool british = s.nation == kNationBritish;
  int t = old;
  if (buttons == platform::kLeftButton) {
    // The left button goes 0, 1, 2, 3, 4, 0 and the right one backwards. British ships skip 3, so
    // 2 leads to 4 and back. Without newLoad the empty step 0 is skipped too: left from 4 gives 1,
    // right from 1 gives 4.
    t = old == 4 ? 0 : (old == 2 && british) ? 4 : old + 1;
    if (t == 0 && !order.newLoad) t = 1;
  } else if (buttons == platform::kRightButton) {
    t = old == 0 ? 4 : (old == 4 && british) ? 2 : old - 1;
    if (t == 0 && !order.newLoad) t = 4;
  }

  bool failed = false;
  if (t != 0) {
    if (order.newLoad) {
      // The guns' present load is given back before a new one is begun.
      if (old != 0) ++s.loadsLeft;
      // Because of the load given back, changing from 1 to 2 with loadsLeft at 0 counts 0, 1, 0
      // and succeeds. Only guns that held nothing can fail here.
      if (s.loadsLeft != 0) {
        order.active = 1;
        --s.loadsLeft;
        // Type 2 needs one turn before it is loaded, except on turn 1; the others are ready at
        // once.
        const bool slowLoad = t == 2 && Status->turn != 1;
        order.loaded = slowLoad ? 0 : 1;
        order.reloadTurns = slowLoad ? 1 : 0;
      } else {
        failed = true;
      }
    } else {
      order.active = 1;
      // Returning to the shot already in the guns makes them ready again without a wait.
      const bool same = t == order.loadedShot;
      order.loaded = same ? 1 : 0;
      order.reloadTurns = same ? 0 : 1;
    }
  } else {
    order.active = 1;
    order.loaded = 0;
    order.reloadTurns = 0;
    ++s.loadsLeft;
    // Unmark reads the target, so it must come before the target is set to -1.
    marks = Unmark(order) || marks;
    order.target = -1;
  }

  if (failed) {
    // Setting t to 0 skips the target search below and lets the active side pass to the other
    // broadside; shotType is not written.
    t = 0;
    order.loaded = 0;
    order.reloadTurns = 0;
  } else {
    order.shotType = static_cast<int8_t>(t);
    static constexpr int kShotEffects[] = {0, 17, 15, 14, 16};
    if (t >= 1 && t <= 4) view.PlayEffect(kShotEffects[t]);
    order.maxRange = ShotRange(t);
    // Follows the new maxRange, so that a kept target is aimed at with the new shot's limit.
    if (order.target != -1) SetFireAim(order, s.nation, ship);
  }
  if (t != 0 && order.target == -1) marks = SeekTarget(ship, order) || marks;
  if (t == 0) {
    // An emptied side hands over to the other only if that one is loaded. The else keeps a switch
    // to starboard from being undone at once.
    if (s.selectedBroadside != 1 && s.starboard.loaded) s.selectedBroadside = 1;
    else if (s.selectedBroadside == 1 && s.port.loaded) s.selectedBroadside = -1;
  }
  if (marks) view.RefreshBoard();
}

void SetAim(SHIPCLASS& ship, int id, OrdersView& view) {
  view.WaitForRelease();
  BroadsideOrder& order = ActiveOrder(ship);
  // The aim can be chosen only for ranges 201 to 1199; at 200 or 1200 the order stays unchanged.
  if (!order.loaded || order.range <= 200 || order.range >= 1200) return;
  order.aim = id == kIdHullAim ? 2 : 1;
  view.ShowAimPicture(order.aim);
}

void HandlePanelOrder(int id, int buttons, int key, OrdersView& view) {
  SHIPCLASS* ship = CurrentShip();
  if (!ship) return;
  const int index = Status->currentShip;
  // Bit 0 of aiControl gives gunnery to the computer and bit 1 the helm; each blocks the player's
  // matching orders.
  const bool gunneryFree = !(ship->aiControl & 1);
  switch (id) {
    case kIdGunneryControl:
    case kIdHelmControl:
      if (OrdersAllowed() && view.ButtonFires(id, key)) ship->aiControl ^= id == kIdGunneryControl ? 1 : 2;
      break;
    case kIdRake:
      // A standing order to rake: only the flag and its button change here.
      if (!OrdersAllowed() || !view.ButtonFires(id, key)) break;
      ship->orders ^= 1u;
      view.ShowRakeButton((ship->orders & 1) != 0);
      break;
    case kIdGrapple:
      if (!OrdersAllowed() || !gunneryFree) break;
      ToggleGrapple(index, view);
      view.WaitForRelease();
      break;
    case kIdPortShot:
    case kIdStbdShot: {
      UpdateCrewPctg(*ship);
      if (!OrdersAllowed() || !gunneryFree) break;
      const int side = id == kIdPortShot ? 0 : 1;
      // One working cannon or carronade on the side is enough to go on.
      if (ship->current.cannon[side] == 0 && ship->current.carronades[side] == 0) {
        ShowMessage("Shot Selection", id == kIdPortShot
                                          ? "Unable to load.  All Port side cannon and carronade are damaged!"
                                          : "Unable to load.  All Starboard side cannon and carronade are damaged!");
        break;
      }
      // The share is in tenths of a percent, so 59 gives 5 and is refused while 60 passes.
      if (ship->stationShare[0] / 10 < 6) {
        ShowMessage("Shot Selection",
                    "More than 5%% of the original crew must be assigned to the cannons to perform this action.  "
                    "Currently %.1f%% are assigned.",
                    ship->stationShare[0] * 0.1);
        break;
      }
      SelectShot(index, id, buttons, view);
      view.UpdateInfo(-1, 0);
      break;
    }
    case kIdPortGun:
    case kIdStbdGun:
      // Does not ask for a running battle as OrdersAllowed would, so the side can be switched then
      // too; SelectBroadside seeks no target in that case.
      if (ship->side != Status->side || !gunneryFree || buttons != platform::kLeftButton) break;
      if (SelectBroadside(index, id, view) == 1) view.UpdateInfo(-1, 0);
      break;
    case kIdHullAim:
    case kIdRiggingAim:
      if (OrdersAllowed() && gunneryFree && buttons == platform::kLeftButton) SetAim(*ship, id, view);
      break;
    case kIdRangeBall:
    case kIdRangeText:
      if (!OrdersAllowed() || !gunneryFree || !ActiveOrder(*ship).loaded) break;
      if (id == kIdRangeBall) {
        view.DragGunRange();
      } else {
        view.EnterGunRange();
        view.UpdateInfo(-1, 1);
      }
      break;
    case kIdTopSail:
    case kIdMidSail:
    case kIdBotSail:
      if (!OrdersAllowed() || (ship->aiControl & 2) || ship->sailSetting == 0) break;
      SetSails(*ship, id, view);
      view.UpdateInfo(-1, 1);
      break;
    default:
      break;
  }
}

RangeEntry::RangeEntry(int16_t range, int16_t maxRange)
    : start(range), max(maxRange), value(range), text(std::to_string(range)) {}

// Enter takes the typed text and Esc restores the starting value. Other keys first limit the text
// to max, then step from that number, so text and value agree afterwards unless the text is empty
// or not plain digits.
bool RangeEntry::RangeKey(int key) {
  if (key == kKeyEnter) {
    // The cap of 9999 keeps the number within int16_t; empty text leaves the last value standing.
    if (!text.empty()) value = static_cast<int16_t>(std::min(ParsedValue(text), 9999));
    return true;
  }
  if (key == kKeyEsc) {
    value = start;
    return true;
  }
  int typed = std::min(ParsedValue(text), 9999);
  if (typed > max) {
    typed = max;
    text = std::to_string(typed);
  }
  value = static_cast<int16_t>(typed);
  int stepped = value;
  if (key == kKeyUp) stepped = std::min<int>(value + 1, max);
  // Near the ends the ten-step stops at the limit: with max 600, 595 goes to 600, and on page down
  // 8 goes to 0.
  if (key == kKeyPgUp) stepped = value > max - 10 ? max : value + 10;
  if (key == kKeyDown) stepped = std::max(value - 1, 0);
  if (key == kKeyPgDn) stepped = value <= 10 ? 0 : value - 10;
  if (stepped != value) {
    value = static_cast<int16_t>(stepped);
    text = std::to_string(value);
  }
  return false;
}

void RangeEntry::ClickOutside() {
  if (!text.empty()) value = static_cast<int16_t>(std::min(ParsedValue(text), 9999));
}

// Enter and ClickOutside may leave a value up to 9999, so callers should read the range here,
// where max is applied.
int16_t RangeEntry::Result() const { return std::min(value, max); }

int16_t DraggedRange(int x, int16_t maxRange) {
  const int d = 572 - x;
  const int k = maxRange / 90;
  const double f = maxRange == 600 ? 0.6 : 0.2;
  // Rounds to a multiple of 5. For maxRange 600 at x 522, d is 50, k is 6 and f is 0.6, giving
  // 330.5, then 66, then 330. For 2000 at x 481 the sum gives 2020, which the clamp brings down to
  // 2000; x beyond 572 gives 0.
  const int range = 5 * static_cast<int>((d * k + d * f + 0.5) * 0.2);
  return static_cast<int16_t>(std::clamp(range, 0, static_cast<int>(maxRange)));
}
