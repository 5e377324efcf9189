#pragma once
// The SDL2 backend: a window showing the screen through the display palette.
#include "platform/display.h"

struct SDL_Window;

namespace platform::sdl {

DisplayBackend& TheSdlBackend();
// The game window while it is open (tests look at it), else nullptr.
SDL_Window* GameWindow();
// Leaves SDL altogether (after the window and the audio are closed).
void QuitSdl();

// Where a 640x480 picture goes in a window of w x h pixels: 4:3 kept, the largest whole
// multiple when at least one fits, else the largest fractional scale; centred.
struct Placement {
  int x = 0, y = 0, w = 0, h = 0;
};
Placement PlaceScreen(int windowW, int windowH);

}  // namespace platform::sdl
