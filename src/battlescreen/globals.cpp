/*
 * Defines the pointer that owns the battle screen, null at start.
 */
#include "battlescreen/globals.h"

std::unique_ptr<GAMEWIN> GameWin;
