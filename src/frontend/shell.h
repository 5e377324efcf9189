#pragma once
// The program's spine between the front end and the battles.
#include <functional>

class GAMESETUP;

// Loads the chosen game for the battle of this mode, arranges the sides and builds the sea net.
void SetupBoard(GAMESETUP& setup, int mode);
// Arranges the sides of a new scenario (mode 1): the human always commands side 1.
void SetupTeams(GAMESETUP& setup, int mode);
void FreeSeaNet();
// The exit handler: deletes every program-wide object that exists, in a fixed order.
void CloseDownSystem();

namespace shell_for_test {
// Called with the name of each object the exit handler deletes, in order.
void TraceCloseDown(std::function<void(const char*)> trace);
}
