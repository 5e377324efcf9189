#pragma once
// The computer opponent's turn: once per turn it gives every ship under computer control its
// crew stations, grapple order, sail order, loading and fire orders and movement plan.
#include <cstdint>
#include <memory>

#include "battle/point.h"
#include "toolkit/vector.h"

struct SHIPCLASS;
struct CrewPool;

class AIManager {
 public:
  AIManager();
  ~AIManager();

  // The whole turn's work.
  void HandleAssignOrders();

  void RecomputeShips();
  void EvaluateShips();
  // Ships of the side in play; those under computer gunnery are set in `set`.
  int16_t CountPlayableShips(int side, bitVector& set);
  void HandleGroupGrapple();
  void AddGroupMembers(const bitVector& set);
  void CompareGroups(int side);
  void AssignAIOrders();

  std::unique_ptr<bitVector> hasaicontrol;
  std::unique_ptr<bitVector> aicombatable;
  std::unique_ptr<bitVector> propGroup;
  std::unique_ptr<bitVector> HasGrappleOrder;
  int32_t groupTurnLimit = 0;
};

// The turns a ship needs to reach a point.
int EstTurns(const SHIPCLASS& ship, const Point& point);

void SetGrappleAction(SHIPCLASS& ship);
void PrecedenceChart(SHIPCLASS& ship, CrewPool& pool, int pass);
int MeleeCrewForTargets(const SHIPCLASS& ship, int percent);
int MeleeCrewNeeded(const SHIPCLASS& ship, const SHIPCLASS& enemy, int percent);
