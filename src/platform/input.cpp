/*
 * Holds the key queue and the virtual mouse in one shared state. The backend, when polled, feeds
 * it through PushKey, SetMousePosition and SetMouseButtons, and the game takes the results out
 * through KeyWaiting, ReadKey and MouseGetState. MouseButtons and MousePosition return the state
 * as it stands, without a poll. The pointer is kept inside the confinement by passing new
 * positions through Clamp.
 */
#include "platform/input.h"

#include <algorithm>
#include <deque>

#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/display.h"

namespace platform {
namespace {

constexpr Rect kWholeScreen{0, kScreenWidth - 1, 0, kScreenHeight - 1};

struct InputState {
  std::deque<KeyStroke> keys;
  Point mouse{kScreenWidth / 2, kScreenHeight / 2};
  int buttons = 0;
  bool visible = false;
  Rect confine = kWholeScreen;
  bool missing = false;
};

InputState& State() {
  // Never destroyed: the exit handler still uses it after main has returned.
  static InputState& state = *new InputState;
  return state;
}

Point Clamp(Point p) {
  const Rect& c = State().confine;
  // std::clamp is undefined when its upper bound is below the lower one, so the upper bound is
  // raised to at least the lower.
  return Point{std::clamp(p.x, c.minx, std::max(c.minx, c.maxx)),
               std::clamp(p.y, c.miny, std::max(c.miny, c.maxy))};
}

}  // namespace

void PollInput() {
  NotePoll();
  Backend().Poll();
}

bool KeyWaiting() {
  PollInput();
  return !State().keys.empty();
}

KeyStroke ReadKey() {
  while (State().keys.empty()) PollInput();
  const KeyStroke k = State().keys.front();
  State().keys.pop_front();
  return k;
}

void PushKey(KeyStroke k) {
  if (static_cast<int>(State().keys.size()) < kKeyBufferSize) State().keys.push_back(k);
}

void ClearKeys() { State().keys.clear(); }

int MouseInit() {
  if (State().missing) return -1;
  // Position, confinement and visibility survive this reset.
  State().buttons = 0;
  return 3;
}

void MouseShow(int on) { State().visible = on != 0; }
bool MouseVisible() { return State().visible; }

void MouseGetState(int& x, int& y, int& buttons) {
  PollInput();
  x = State().mouse.x;
  y = State().mouse.y;
  buttons = State().buttons;
}

void MouseMove(int x, int y) { State().mouse = Clamp(Point{x, y}); }

void MouseConfine(const Rect& area) {
  // The corners may come in either order: minx 50 and maxx 10 become 10..50 on a screen that wide.
  Rect r = area;
  r.minx = std::clamp(std::min(area.minx, area.maxx), 0, kScreenWidth - 1);
  r.maxx = std::clamp(std::max(area.minx, area.maxx), 0, kScreenWidth - 1);
  r.miny = std::clamp(std::min(area.miny, area.maxy), 0, kScreenHeight - 1);
  r.maxy = std::clamp(std::max(area.miny, area.maxy), 0, kScreenHeight - 1);
  State().confine = r;
  // The pointer may now lie outside the new area, so it is pulled in at once.
  State().mouse = Clamp(State().mouse);
}

void MouseRelease() { State().confine = kWholeScreen; }
Rect MouseConfinement() { return State().confine; }

void MouseSetCursor(const uint16_t masks[32], int hotX, int hotY) {
  CursorShape shape;
  for (int i = 0; i < 16; ++i) {
    shape.screenMask[i] = masks[i];
    shape.cursorMask[i] = masks[16 + i];
  }
  shape.hotX = hotX;
  shape.hotY = hotY;
  SetCurrentCursor(shape);
}

void MouseShutdown() { State().visible = false; }

void SetMousePosition(int x, int y) { State().mouse = Clamp(Point{x, y}); }
void SetMouseButtons(int buttons) { State().buttons = buttons & 7; }
int MouseButtons() { return State().buttons; }
Point MousePosition() { return State().mouse; }

void SetMouseMissingForTest(bool missing) { State().missing = missing; }

void ResetInputForTest() {
  State() = InputState{};
  // The cursor shape is not part of InputState and has to be put back separately.
  SetCurrentCursor(DefaultArrow());
}

}  // namespace platform
