/*
 * Defines the shared game state; the pointers start out null.
 */
#include "battle/globals.h"

std::unique_ptr<GAMESETUP> GameSetup;
std::unique_ptr<GAMESTATUS> Status;
std::unique_ptr<SHIPCLASSHDR> ShipHdr;
std::unique_ptr<SEANET> SeaNet;
int32_t RandomSeed = 0;
uint8_t AIPlaysAll = 0;
