#include "frontend/screens.h"

#include "battle/globals.h"

void SCREENS::Run() {
  // The captain's cabin and the screens behind it are not built yet: the front end quits.
  state = kScreenQuit;
  if (GameSetup) GameSetup->mode = kModeQuit;
}
