#pragma once
// Battle rules the opponent needs that the battle library does not offer (yet).
#include <cstdint>

// Maximum range in yards of a shot type: round 2000, double and grape 200, chain 600, else 0.
int16_t RangeOfShot(int shot);
