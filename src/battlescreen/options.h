#pragma once
// The options dialog of the battle screen: the three volumes, the range grid, the map view's
// scroll speed and the plotting speed. Every change takes effect at once and is kept in
// GameSettings (so in tolm.prf at exit); the sound tick counter stands still while it is open.

// Runs the dialog titled `title` ("TOLM Options") until OK or Enter, then refreshes the
// board (side_screen_hooks.h).
void HandleOptions(const char* title);
