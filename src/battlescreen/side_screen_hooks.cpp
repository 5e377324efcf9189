/*
 * Holds one shared set of battle-screen hooks, replaced whole on each install; a reference from
 * Hooks() therefore shows later installs, and unset hooks stay null for callers to test.
 */
#include "battlescreen/side_screen_hooks.h"

#include "platform/cursor.h"
#include "platform/input.h"

namespace side_screens {

namespace {
BattleScreenHooks installed;
}  // namespace

void InstallBattleScreenHooks(const BattleScreenHooks& hooks) { installed = hooks; }

const BattleScreenHooks& Hooks() { return installed; }

void SetCursor(Cursor cursor) {
  if (installed.setCursor) {
    installed.setCursor(cursor);
  } else if (cursor == Cursor::kArrow) {
    platform::SetCurrentCursor(platform::DefaultArrow());
  }
}

}  // namespace side_screens
