#pragma once
// The crew status screen: the current ship's crew on its four stations (guns, aloft,
// boarding party, repairs), its men out of action and its damage, where the player moves men
// between the stations. Opened from the battle screen (the crew area or its hot key) and from
// the captain's logbook.

inline constexpr int kCrewFromBattle = 1;
inline constexpr int kCrewFromLogbook = 2;

// Shows Status's current ship until the player leaves. Stepping through ships on the screen
// changes the current ship; the caller finds the last ship shown as current. From the battle
// the battle screen is composed again (side_screen_hooks.h) in palette 1; from the logbook the
// caller redraws itself.
void ShowCrewStatus(int mode);
