#pragma once
// The computer helm: plans one computer ship's movement for the turn, appending stones to
// its path until the turn's 180 seconds are planned.
#include <cstdint>

#include "battle/point.h"
#include "battle/sailing.h"

struct SHIPCLASS;

class AIMovement {
 public:
  explicit AIMovement(SHIPCLASS* planned) : ship(planned) {}

  // Seconds of the turn not yet taken by the path's committed legs (at the playback's rate).
  float TimeLeft() const;
  // Seconds not yet taken by the path's legs at the helm's own planning rate.
  float PlannedTimeLeft() const;
  // The order mode from the ship's MovementAction.
  void SetOrderMode();
  // The next value of the ship's straight-run countdown.
  int RunCountdown();
  int EnemyStaysClose() const;
  int SailCrewBits() const;
  void SelectPlan();
  void BreakOff();
  void Pursue();
  // Steps and turns to one side until the plan heads `heading` (never into the wind).
  void TurnTo(uint8_t heading, int side);

  uint8_t closeRange = 0;
  uint8_t sailCrewBits = 0;
  int32_t orderMode = 0;
  float timeLeft = 0;
  MoveState state{};
  SHIPCLASS* ship = nullptr;
  SHIPCLASS* target = nullptr;
};

// Results of HM.
inline constexpr int HM_PLANNED = 0;
inline constexpr int HM_NO_HELM = -1;
inline constexpr int HM_OUT_OF_PLAY = -2;
inline constexpr int HM_BECALMED = -3;
inline constexpr int HM_INTO_WIND = -4;

int HM(AIMovement& movement);
// Plans by the decision tables; 0 when they gave nothing to run.
int aiHDM(AIMovement& movement);

// Where a ship is expected to be at the end of its plan.
Point PredictPosition(const SHIPCLASS& ship);
// The heading to steer from the ship's plan end toward a point, 0 when already on it.
// `chosen` keeps a dead-astern choice between calls.
uint8_t CourseToTarget(const SHIPCLASS& ship, const Point& aim, int& side, int& count, uint8_t& chosen);
// The heading to steer for `wanted` from `from` and the side of the turn (2 port,
// 4 starboard, 0 none), never through the wind.
uint8_t CourseToHeading(uint8_t from, uint8_t wanted, int& side, int& count, uint8_t& chosen, int angle);
