#pragma once
// Which predefined move turns a ship from one heading to another, and the reverse course.
#include <cstdint>

struct SHIPCLASS;

// Turns three compass values together so that the first points North (nothing when it
// already does or is no direction); a third value of 0 stays 0.
void RotateHeadings(uint8_t& first, uint8_t& second, uint8_t& third);
// The move (30..41) that turns from `heading` to `wanted` without passing the wind, or -1.
int GTT(uint8_t heading, uint8_t wanted);
// The same for a crew that can tack (moves 30..53); a few cells pick at random.
int GTT2(uint8_t heading, uint8_t wanted);
// The manoeuvre move for the mirror-image bearing: 21..27 paired about 24, else -1.
int MirrorMove(int move);
// The move (12..18) that brings the ship onto its reverse course.
int PickReverseMove(const SHIPCLASS& ship);
