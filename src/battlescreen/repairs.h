#pragma once
// Repairs between turns: every ship of a side with at least 30% of its original crew on the
// repairs station mends one unit of one damaged item. One item is mended at once with a
// notice; with several, the repair screen lets the player pick one.

// The whole repair step of `side` (1 or 2), called when that side's orders phase begins.
// Status's current ship is left at the last ship of the side with enough men on repairs; when
// a ship was shown, the battle screen is composed again (side_screen_hooks.h) in palette 1.
void RepairResolution(int side);
