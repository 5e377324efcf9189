#pragma once
// A game file read from any host path, outside the game directory's SCENARIO folder: the
// developer tools, tests and benchmarks load battles this way to play them headless.
#include <string>

// Reads the newest turn record of the file into new Status and ShipHdr, gives every ship a
// path and builds SeaNet. False, with what went wrong in `problem`, for a missing or damaged
// file (nothing is changed then).
bool ReadBattleFile(const std::string& path, std::string& problem);
