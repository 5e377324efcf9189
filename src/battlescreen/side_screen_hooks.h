#pragma once
// What the side screens (crew, repairs, options, end of battle) need from the battle screen,
// reached through hooks that the battle screen installs when it is built. With no hook
// installed (the logbook, the developer tools, tests) the side screens draw nothing of the
// battle screen and leave its state alone.
namespace side_screens {

// The mouse-cursor shapes of the battle screen that the side screens show, by role.
enum class Cursor { kArrow, kFilledCross, kThreeSails, kSailor, kProhibition };

struct BattleScreenHooks {
  // Composes the whole battle screen into the battle window's buffer and copies it to the
  // screen: board centred on Status's current ship, then (withInfoPanel) the information
  // panel of that ship. Called between the fade out and the fade in, palette 1 selected.
  void (*composeBattleScreen)(bool withInfoPanel) = nullptr;
  // Redraws the board on the screen after the options dialog (grid on or off).
  void (*refreshBoard)() = nullptr;
  // The shapes of the battle screen's cursors; the arrow is also set without a hook.
  void (*setCursor)(Cursor cursor) = nullptr;
  // The map view's edge-scroll step in pixels (12, 20, 32), at once.
  void (*setScrollStep)(int pixels) = nullptr;
  // The movement-order plotter's steps per pass (1, 2, 3), at once.
  void (*setPlotSteps)(int steps) = nullptr;
};

// Replaces every hook; an empty BattleScreenHooks{} removes them.
void InstallBattleScreenHooks(const BattleScreenHooks& hooks);
const BattleScreenHooks& Hooks();

// Sets a cursor by role: through the hook, or the plain arrow for kArrow without one.
void SetCursor(Cursor cursor);

}  // namespace side_screens
