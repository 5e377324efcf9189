#include "battlescreen/gamewin.h"

#include "battle/globals.h"

WORLD* World = nullptr;

void GAMEWIN::Init() {}

void GAMEWIN::Run() {
  if (GameSetup) GameSetup->mode = kModeFrontEnd;
}
