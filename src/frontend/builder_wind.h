#pragma once
// The builder's wind panel: the wind's strength, the direction it blows from and how readily
// it changes, each stepped through its names by a click.
#include <cstdint>

struct GAMESTATUS;

class WINDCOND {
 public:
  static constexpr int kLastVelocity = 7;
  static constexpr int kLastDirection = 7;
  static constexpr int kLastChange = 5;

  // The indices of a status, each brought into its table first: a scenario file may hold
  // any strength, a threshold below 2 or a wind byte that is not one compass bit.
  void FromStatus(const GAMESTATUS& status);
  // Stores the indices into the status the way a saved scenario keeps them.
  void ToStatus(GAMESTATUS& status) const;

  // The next index up (the last wraps to 0) or down (0 wraps to the last).
  static int Step(bool up, int value, int last);

  static const char* VelocityName(int index);
  static const char* DirectionName(int index);
  static const char* ChangeName(int index);

  int velocity = 3;   // 0 Becalmed .. 7 Hurricane
  int direction = 2;  // 0 North .. 7 NorthWest; the wind bit is 1 << direction
  int change = 3;     // 0..5; the threshold is change + 1
};
