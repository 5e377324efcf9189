#pragma once
// Melee: fouled groups that hold both sides fight hand to hand when the turn is resolved.
#include <cstdint>
#include <string>
#include <vector>

// The ships of one melee: the group's lowest-indexed ship first, then the others in index
// order (side 1's ships therefore come first).
struct MELEESHIPS {
  uint8_t side1Count = 0;
  uint8_t total = 0;
  std::vector<int16_t> ships;

  // Fills the record from the first ship's fouled-with set; 1 when both sides are present.
  int Collect(int first);
  // Fights the melee; the winning side (1 or 2), or 255 when neither won.
  int Resolve();
  // Loss percentages of the stronger and the weaker side for a melee total; 100 is captured.
  static void CasualtyPcts(int total, int& stronger, int& weaker);
  // Takes the percentage of the ship's crew; the men lost.
  static int ApplyLosses(int ship, int percent);
};

// Resolves every melee of the battle.
void ResolveMelees();
// A ship's strength in a melee: its boarders count full, the rest of its crew half.
int32_t MeleeStrength(int ship);
