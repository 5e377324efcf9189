#pragma once
// A battle with the computer at every helm, turn by turn in the battle screen's order, for
// the developer tools, the benchmarks and the whole-battle tests.
#include <cstdint>
#include <string>

#include "battle/battle_file.h"

// Puts every ship under computer control, as "AI plays all" does.
void ComputerPlaysAll();
// One turn: default moves, the computer's orders, default moves again, the turn itself, the
// end-of-battle test, and when the battle goes on the next turn number and the wind.
void PlayComputerTurn(uint8_t& farApartTurns);
// Plays turns until the battle is over or `turns` have passed; the number played.
int PlayComputerBattle(int turns);
