#pragma once
// Where a ship's plan ends, and the guards every planner shares.
#include <cstdint>

#include "battle/path.h"
#include "battle/point.h"
#include "battle/ship.h"

// Seconds in one turn.
inline constexpr float kTurnSeconds = 180.0f;
// The helm plans at knots x 1.8 yards a second; the playback sails at knots x 5/9.
inline constexpr float kPlanYardsPerKnotSecond = 1.8f;
inline constexpr float kSailYardsPerKnotSecond = 5.0f / 9.0f;

// The ship's index in the ship table.
int IndexOf(const SHIPCLASS& ship);
// The ship's path, made when it has none.
Path& PathOf(SHIPCLASS& ship);
// The heading and position of the path's last stone, or the ship's own when the path is empty.
uint8_t PlanEndHeading(const SHIPCLASS& ship);
Point PlanEndPosition(const SHIPCLASS& ship);
// Lays the origin stone of an empty path.
void StartPlan(Path& path);
// A point moved `yards` along a compass heading; diagonals move yards x 0.7071067 on both
// axes, each move truncated to whole yards.
Point MovedAlong(const Point& from, uint8_t heading, float yards);
