#pragma once
// What a computer ship does this turn when it plans by manoeuvres: a move of the decision
// tables or one of the longer procedures (-3 to -6), by order mode, distance, bearing and
// headings, all seen with the wind turned to blow from the North.
#include <cstdint>

struct SHIPCLASS;
struct MoveState;

// Results of ChooseManoeuvre besides the moves 21..27.
inline constexpr int kNoChoice = -1;
inline constexpr int kBecalmed = -2;
inline constexpr int kSpecialProc3 = -3;
inline constexpr int kSpecialProc4 = -4;
inline constexpr int kSpecialProc5 = -5;
inline constexpr int kSpecialProc6 = -6;

// Order modes of the helm.
inline constexpr int MODE_KEEP_AWAY = 1;
inline constexpr int MODE_CLOSE = 2;
inline constexpr int MODE_CLOSE_FAST = 3;

int ChooseManoeuvre(int mode, const SHIPCLASS& ship, const SHIPCLASS& target, int flag);

// The sector (1..8, clockwise from North) of a bearing in whole degrees counter-clockwise
// from East.
int BearingSector(int degrees);

// The decision tables; key is the own rotated heading bit x 256 plus the target's.
int ManoeuvreTable1Near(int key, int sector, int flag);
int ManoeuvreTable1Far(int key, int sector, int flag);
int ManoeuvreTable2Near(int key, int sector, int flag);
int ManoeuvreTable2Mid(int key, int sector, int flag);

// Plans by loops of predefined moves and straight runs, while the state has seconds left.
void SpecialProc3(SHIPCLASS& ship, SHIPCLASS& target, int sailCrewBits, MoveState& state);
void SpecialProc4(SHIPCLASS& ship, SHIPCLASS& target, int sailCrewBits, MoveState& state);
void SpecialProc5(SHIPCLASS& ship, SHIPCLASS& target, int sailCrewBits, MoveState& state);
void SpecialProc6(SHIPCLASS& ship, SHIPCLASS& target, int sailCrewBits, MoveState& state);
