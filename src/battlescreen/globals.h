#pragma once
// The battle screen's program-wide object, made once per battle by the game loop.
#include <memory>

#include "battlescreen/gamewin.h"

extern std::unique_ptr<GAMEWIN> GameWin;
