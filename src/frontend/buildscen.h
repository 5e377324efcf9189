#pragma once
// The scenario builder's state, alive only while the builder runs.
#include "frontend/builder_model.h"

// Runs the scenario builder on a new scenario (0) or on the loaded game (1).
void Byos(int editing);
// The most ships the builder holds.
inline constexpr int kBuilderShips = kBuilderMaxShips;
// A new scenario's empty game for the builder: a fresh status with no ships on either side,
// room for the most ships, and a sea net with a node for each.
void MakeNewBuilderGame();
