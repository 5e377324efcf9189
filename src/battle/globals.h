#pragma once
// The battle's program-wide objects. Each lives for one battle (or one builder run) and is
// deleted by the game loop, the screen manager or the exit handler.
#include <cstdint>
#include <memory>

#include "battle/game_setup.h"
#include "battle/game_status.h"
#include "battle/seanet.h"
#include "battle/ship.h"
#include "services/globals.h"

extern std::unique_ptr<GAMESETUP> GameSetup;
extern std::unique_ptr<GAMESTATUS> Status;
extern std::unique_ptr<SHIPCLASSHDR> ShipHdr;
extern std::unique_ptr<SEANET> SeaNet;
extern int32_t RandomSeed;
extern uint8_t AIPlaysAll;  // 7 while the computer plays every ship, else 0
