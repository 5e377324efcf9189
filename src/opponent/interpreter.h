#pragma once
// The interpreter of the predefined moves: it appends stones to a ship's path while the
// planned turn has seconds left.
#include <cstdint>

struct SHIPCLASS;
struct MoveState;

// Sail-crew bits of the helm: enough men aloft to back the sails, to turn twice to one side,
// to tack.
inline constexpr int CREW_BACK_SAILS = 2;
inline constexpr int CREW_DOUBLE_TURN = 1;
inline constexpr int CREW_TACK = 4;

// Moves calling moves (directly or through the turn tables) stop this deep.
inline constexpr int kMaxMoveDepth = 16;

// Runs predefined move `move` for `ship` against `target` (which may be none). With force
// off nothing runs once the state's seconds are used up.
void PPM(int move, SHIPCLASS& ship, SHIPCLASS* target, int sailCrewBits, MoveState& state, int force);
// Performs one instruction given directly.
void PPMCommand(int command, SHIPCLASS& ship, SHIPCLASS* target, int sailCrewBits, MoveState& state, int force);
// Appends one straight leg of up to `yards` along the plan's last heading, as far as the
// seconds reach at the planning rate, and takes its time from `seconds`.
void MoveAhead(SHIPCLASS& ship, int32_t yards, float& seconds);
