#pragma once
// A new cruise for a captain and a US ship: the battle status of the cruise, the ship alone in
// its ship table, and the campaign file under a new stem. The logbook then writes the first
// entry (the header and log do not exist yet).
#include <string>

#include "campaign/roster.h"

// False when the captain has no name (nothing is made). The captain's name becomes the title.
bool BeginCruise(const READ_SHIPREF& ship, const std::string& captain);
