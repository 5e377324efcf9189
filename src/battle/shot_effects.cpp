/*
 * Animates a broadside as a chain of objects: each gun flash starts a ball, and the ball ends in
 * an explosion or a splash. StartBroadsideAnimation inserts the flashes, and every later stage is
 * inserted by the callback of the one before. A callback returns 0 while its object has more to
 * show and 1 when it is done. The stages share OBJStruct but use its fields differently, so what
 * `step`, `counter` and `interval` mean depends on the callback.
 */
#include "battle/shot_effects.h"

#include "battle/battle_ui.h"
#include "battle/globals.h"
#include "battle/rules_geometry.h"
#include "battle/sailing.h"
#include "services/random.h"

namespace {

constexpr int kEffectFrameTicks = 16;
constexpr int kEffectHalf = 19;  // half the 39-pixel effect buffer
// A flash keeps its side in `interval`, which it does not need for timing; these values tell the
// sides apart.
constexpr float kPortMark = -1.0f;
constexpr float kStarboardMark = -2.0f;

SHIPCLASS& Ship(int i) { return *ShipItem(ShipHdr.get(), i); }

Point Here(const OBJStruct& o) { return {o.x, o.y}; }

}  // namespace

int SmokeColumn(uint8_t heading, int side) {
  const int number = DirIndex(heading);
  // The two sides lie four of the eight columns apart. Heading number 1 gives column 2 to
  // starboard and, through 1 - 3 + 8, column 6 to port.
  if (side == 1) return (number + 1) % 8;
  const int column = number - 3;
  return column < 0 ? column + 8 : column;
}

Point FlashPosition(int ship, int side, int s) {
  // A place is a hull corner and an offset from it, where `s` is the way along the side. dy counts
  // southward, so it is subtracted at the end.
  struct Place {
    int corner, dx, dy;
  };
  // By heading number - 1, port then starboard.
  const Place table[8][2] = {
      {{1, -15, s}, {2, 0, s}},
      {{1, -7 - s, s}, {2, 5 - s, s}},
      {{1, -s, 0}, {2, -s, 15}},
      {{0, s + 5, s + 8}, {3, s - 7, s + 8}},
      {{0, 0, s}, {3, -15, s}},
      {{0, 5 - s, s}, {3, -7 - s, s}},
      {{0, -s, 15}, {3, -s, 0}},
      {{1, s - 7, s + 8}, {2, s + 5, s + 8}},
  };
  const int row = DirIndex(Ship(ship).heading) - 1;
  // A heading without a number has no table row, so the ship's own position stands in.
  if (row < 0) return Ship(ship).position;
  const Place& p = table[row][side == 1 ? 1 : 0];
  const Point corner = HullCorner(ship, p.corner);
  return {corner.x + p.dx, corner.y - p.dy};
}

void StartBroadsideAnimation(int ship, int target, int side, bool hit) {
  ANIMATOR* animator = RunningAnimator;
  if (!animator) return;
  const SHIPCLASS& s = Ship(ship);
  const int flashes = s.rate > 4 ? 6 : 8;
  const int column = SmokeColumn(s.heading, side);
  const int length = Distance(HullCorner(ship, 2), HullCorner(ship, 3));
  // The flashes cover the second quarter of the hull length. For a length of 160 and 8 flashes the
  // spacing is 5, and the steps run from 45 to 80.
  const int spacing = static_cast<int>(length * 0.25 / flashes);
  for (int i = 1; i <= flashes; ++i) {
    // A random delay for each flash makes the guns fire raggedly instead of all at once.
    const float due = static_cast<float>(animator->ticks + RandomMod(280));
    animator->Insert(new OBJStruct(ship, due, side == 1 ? kStarboardMark : kPortMark, length / 4 + i * spacing,
                                   GunFlashCallback, kObjGunFlash, s.position, static_cast<uint8_t>(column), 0,
                                   hit ? 1 : 0, static_cast<uint8_t>(target)));
  }
}

int GunFlashCallback(OBJStruct& flash, ANIMATOR& animator) {
  if (static_cast<float>(animator.ticks) < flash.due) return 0;
  // The place is worked out when the gun fires, not when it was ordered, and is kept in the object
  // because the ball later starts from it.
  if (flash.counter == 0) {
    const int sound = animator.ticks % 3;
    Ui().PlayEffect(sound);
    if (sound == 0) View().FlashPalette();
    const Point at = FlashPosition(flash.ship, flash.interval == kStarboardMark ? 1 : -1, flash.step);
    flash.x = at.x;
    flash.y = at.y;
  }
  View().DrawEffect(kObjGunFlash, flash.column, flash.counter, Here(flash));
  ++flash.counter;
  if (flash.counter < 3) return 0;

  const SHIPCLASS& target = Ship(flash.drifted);
  Point aim = target.position;
  uint8_t hits = 0;
  // Even a broadside that hits loses about one ball in six to the water. A miss is pushed off the
  // target's position by at least 1 yard in y and 5 in x.
  if (flash.flag && RandomMod(6) != 0) {
    hits = 1;
  } else {
    const int offY = 1 + RandomMod(40);
    aim.y += (RandomMod(2) & 1) ? -offY : offY;
    const int offX = 5 + RandomMod(40);
    aim.x += (RandomMod(2) & 1) ? -offX : offX;
  }
  // The ball carries its aim in borrowed fields: x in `step` and y in `counter`, while its own x
  // and y stay at the gun.
  animator.Insert(new OBJStruct(flash.ship, flash.due, 0.25f, aim.x, ShotFlightCallback, kObjBall, Here(flash), 0,
                                aim.y, hits, flash.drifted));
  return 1;
}

int ShotFlightCallback(OBJStruct& ball, ANIMATOR& animator) {
  const float t = ball.interval;
  // The whole coordinate is truncated, not just the way flown: a ball flying west or south
  // lies a yard further on than a truncated offset would put it.
  const auto along = [t](int32_t from, int32_t to) {
    return static_cast<int32_t>(static_cast<double>(from) + (static_cast<double>(to) - from) * t);
  };
  const Point at = {along(ball.x, ball.step), along(ball.y, ball.counter)};
  View().DrawBall(at);
  // Quarters are exact in a float, so the ball is drawn at 0.25, 0.5, 0.75 and exactly 1, where it
  // reaches its aim.
  if (t < 1.0f) {
    ball.interval = t + 0.25f;
    return 0;
  }
  const float due = static_cast<float>(animator.ticks + kEffectFrameTicks);
  if (ball.flag) {
    Ui().PlayEffect(3);
    const Point target = Ship(ball.drifted).position;
    animator.Insert(new OBJStruct(ball.ship, due, 0, 0, ExplosionCallback, kObjExplosion,
                                  {target.x - kEffectHalf, target.y - kEffectHalf}, 0, 0, 1, ball.drifted));
  } else {
    Ui().PlayEffect(4);
    animator.Insert(new OBJStruct(ball.ship, due, 0, 0, SplashCallback, kObjSplash, at, 0, 0, 0, ball.drifted));
  }
  return 1;
}

int ExplosionCallback(OBJStruct& explosion, ANIMATOR& animator) {
  // The target's position is read again on each call, so the explosion stays on a ship that moves.
  const Point target = Ship(explosion.drifted).position;
  explosion.x = target.x - kEffectHalf;
  explosion.y = target.y - kEffectHalf;
  View().DrawEffect(kObjExplosion, 0, explosion.counter, Here(explosion));
  if (static_cast<float>(animator.ticks) >= explosion.due) {
    // The next due time builds on the last one, not on the current tick, so a late call does not
    // stretch the whole effect. Five frames of 16 ticks make 80.
    explosion.due += kEffectFrameTicks;
    ++explosion.counter;
  }
  return explosion.counter >= 5 ? 1 : 0;
}

int SplashCallback(OBJStruct& splash, ANIMATOR& animator) {
  View().DrawEffect(kObjSplash, 0, splash.counter, Here(splash));
  // The splash keeps the place where the ball fell and runs one frame longer than the explosion,
  // 96 ticks in all.
  if (static_cast<float>(animator.ticks) >= splash.due) {
    splash.due += kEffectFrameTicks;
    ++splash.counter;
  }
  return splash.counter >= 6 ? 1 : 0;
}
