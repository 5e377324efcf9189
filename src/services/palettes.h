#pragma once
// The palette services. theSystem keeps a copy of the current palette, which only
// SetPalette changes; the fades and the dimming read that copy and load the display colours
// step by step, one display refresh a step. A screen change fades out, composes the new
// screen, selects its palette and fades in.
#include <cstdint>

// Copies built-in palette `number` (0..10) into the current palette; the display does not
// change. Any other number ends the program.
void SetPalette(int number);
// Fades colours first..first+count-1 of the current palette in (levels 1..steps) or out
// (levels steps-1..0), each value v x level / steps. Steps of 0 or less load the end at once.
int FadePalette(int fadeIn, int first, int count, int steps);
// Dims a range to 20/30 of the current palette in ten loads, or restores it in eleven.
void DimPalette(int restore, int first, int count);
// Loads black into all 256 display colours.
void BlackPalette();
// Loads the gun-flash table into all display colours, then the battle table.
void FlashPalette();

// Writes the screen with the display palette to "TOLM__00.PCX" .. "TOLM__99.PCX" in turn,
// replacing a file of that name; a failed write is not reported.
void ScreenShot();
// The name the next screenshot takes.
const char* NextScreenShotName();

namespace screenshot_for_test {
void ResetCounter();
}
