// The battle screen's event loop as far as looking at the battle goes: scrolling, zooming,
// the two views, picking ships and reading their panels, screenshots, and Quit.
#include "battlescreen/gamewin.h"

#include "battle/globals.h"

void GAMEWIN::Run() {
  if (GameSetup) GameSetup->mode = kModeFrontEnd;
}
