#pragma once
// The state of the battle in progress, 13 bytes, the first item of every turn record.
#include <cstdint>

struct GAMESTATUS {
  int8_t currentShip = 0;  // ship whose orders are shown, -1 (255) none
  int8_t side = 1;         // side giving orders now
  int8_t opponent = 1;     // 1 computer, 2 face to face, 3 e-mail
  uint8_t running = 255;   // non-zero while the battle runs
  int8_t side1Ships = 0;
  int8_t side2Ships = 0;
  int8_t emailToggle = 1;       // set: the next End Turn hands an e-mail game over
  uint8_t helmMethod = 1;       // the computer helm's method
  int8_t windThreshold = 5;     // a die at or above it lets the wind change
  int8_t windStrength = 3;      // 0 Becalmed .. 7 Hurricane
  uint8_t windDirection = 4;    // compass bit the wind blows from
  int16_t turn = 1;
};

// Opponent kinds.
inline constexpr int8_t kOpponentComputer = 1;
inline constexpr int8_t kOpponentFaceToFace = 2;
inline constexpr int8_t kOpponentEmail = 3;
