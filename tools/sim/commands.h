#pragma once
// The commands of tolm-sim, each in its own file. A command gets the arguments after the
// program name and returns the exit code.
#include <cstdint>
#include <string>
#include <vector>

using SimArgs = std::vector<std::string>;

// --seed S --draws N: the first N draws of the generator for seed S.
int RunDraws(const SimArgs& args);
// --info FILE: the title, status and ships of a game file's newest turn.
int RunInfo(const SimArgs& args);
// --scenario FILE --seed S --turns N: plays the battle of FILE with default moves, one line a
// turn, then the result.
int RunPlay(const SimArgs& args);
// --scenario FILE --seed S --ai [--turns N]: the computer plays every ship until the battle
// ends (at most N turns, 200 unless given), one line a turn, then the result.
int RunAi(const SimArgs& args);
// --battle FILE [--seed S] [--opponent 1|2|3] [--side 1|2]: the battle screen on a game file of
// SCENARIO/ in the current game directory, until the battle ends or is left; then the
// transcript line of the last turn and the result.
int RunBattle(const SimArgs& args);

// --scenario FILE --seed S --screen [--side 1|2] [--opponent computer|face|email]: the battle
// screen over the game file set up as a new scenario, run from the game directory.
int RunScreen(const SimArgs& args);

// --scenario FILE --seed S --board OUT.png [--zoom -2..2] [--3d] [--birdseye] [--turns N]:
// plays N turns of default moves (0 unless given), then composes the sea board centred on the
// first ship and writes it as a 640x480 PNG. Run from the game directory (the board's pictures).
int RunBoard(const SimArgs& args);

// Plays `turns` turns of default moves (fewer when the battle ends), each line printed when asked.
void PlayDefaultTurns(long long turns, bool print);


// --scenario FILE --seed S --side-screen crew|repairs|options|endgame [--turns N]: opens one
// side screen of the battle (in a game directory, headless with an input script).
int RunSideScreen(const SimArgs& args);

// --cruise --seed S [--captain NAME] [--ship N] [--days D]: a whole cruise with scripted
// answers and computer-fought battles, from the game directory.
int RunCruise(const SimArgs& args);

// --zsend FILE, --zrecv DIR: ZModem on standard input and output.
int RunZmodemSend(const SimArgs& args);
int RunZmodemReceive(const SimArgs& args);

// The start-up tables of the rules, with the clock virtual.
void PrepareHeadlessRules();

// Loads the newest turn of a game file (any of the four kinds, by its extension) as the
// battle in progress: Status, ShipHdr, paths and SeaNet, with the start-up tables built and
// the clock virtual. False, with a message, when it cannot be read.
bool LoadBattleFile(const std::string& path);

// The transcript of a battle: one line per resolved turn (wind, and per ship its position,
// heading, hull, rigging, crew, guns and state), then each side's result.
void PrintBattleTurn(int turn);
void PrintBattleResult();

// Reads the value after `flag`; false when the flag is absent. A flag without a number is a
// usage error reported by the caller.
bool FindFlag(const SimArgs& args, const std::string& flag);
bool FlagNumber(const SimArgs& args, const std::string& flag, long long& value);
bool FlagText(const SimArgs& args, const std::string& flag, std::string& value);
