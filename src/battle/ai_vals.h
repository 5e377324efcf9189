#pragma once
// The computer opponent's record of one ship. The ship record owns it; the game file stores
// its MoveMemory for every ship under computer control. The opponent's rules that fill it
// live in src/opponent/.
#include <cstdint>
#include <memory>

#include "battle/point.h"

struct SHIPCLASS;

// 11 bytes in a game file: how many samples, then two (target ship, distance in yards).
struct MoveMemory {
  // Notes the distance between the two plan ends; a new target starts the memory afresh,
  // and with two samples the older one gives way.
  void Record(int target, const Point& own, const Point& other);
  // The mean of the samples, 0 without any.
  float MeanDistance() const;

  uint8_t samples = 0;
  struct Sample {
    uint8_t target = 255;
    float distance = 0;
  } sample[2];
};

// Crew stations as the computer opponent addresses them.
inline constexpr int STATION_GUNS = 1;
inline constexpr int STATION_MELEE = 2;
inline constexpr int STATION_SAILS = 4;
inline constexpr int STATION_REPAIRS = 8;

// Computer-control bits of a ship.
inline constexpr uint8_t AI_GUNNERY = 1;
inline constexpr uint8_t AI_HELM = 2;
inline constexpr uint8_t AI_REPAIR = 4;
inline constexpr uint8_t AI_ALL = 7;

// The men of a ship not yet placed on a station while its orders are made.
struct CrewPool {
  explicit CrewPool(SHIPCLASS* owner = nullptr);
  // Empties the stations that the computer controls and counts their men as free.
  void Release();
  // Adds men to a station until it holds `first` (or `second`) percent of the original crew;
  // returns whether it then holds at least `first` percent.
  int EnsurePctg(int station, int first, int second);

  int16_t freeCrew = 0;
  SHIPCLASS* ship = nullptr;
};

// Men still needed on a station for `percent` of the original crew: 0 when it has them, -1
// when the pool holds too few.
int NeedToAddForPctg(CrewPool& pool, int station, int percent);
// Moves n men (-1 or -2: every free man) from the pool to a station: 1 done, 0 empty pool,
// -1 too few men.
int AddCrewMembers(CrewPool& pool, int station, int n);

// Up to three enemies of one computer ship, best first.
struct TargetEntry {
  int16_t ship = -1;
  int16_t distance = 0;
  int16_t turns = 0;
};

using CompareTargetsFn = int (*)(const TargetEntry& a, const TargetEntry& b, int rate);

// -1 when a goes before b for a searching ship of `rate`, 1 after, 0 equal.
int CompareTargets(const TargetEntry& a, const TargetEntry& b, int rate);

class TargetList {
 public:
  static constexpr int kRoom = 3;
  void Add(int index, int distance, int turns, int rate);

  TargetEntry entry[kRoom];
  int16_t count = 0;
  CompareTargetsFn compare = nullptr;
};

// Fire-at codes and shots of a combat order.
inline constexpr uint8_t FIRE_NOTHING = 0;
inline constexpr uint8_t FIRE_RIGGING = 1;
inline constexpr uint8_t FIRE_HULL = 2;

// What the two broadsides of a computer ship should do this turn.
struct AICombatOrder {
  explicit AICombatOrder(SHIPCLASS* owner = nullptr) : ship(owner) {}
  void Clear();

  uint8_t pFireAtWhat = 0, sFireAtWhat = 0;
  uint8_t pShot = 0, sShot = 0;  // 1 round, 2 double, 3 chain, 4 grape, 0 no order
  uint8_t pTarget = 255, sTarget = 255;
  int16_t pFireDist = 0, sFireDist = 0;
  SHIPCLASS* ship = nullptr;
};

// aiFlags
inline constexpr uint8_t AIF_GRAP_FRIEND = 1;
inline constexpr uint8_t AIF_GRAP_ENEMY = 2;
inline constexpr uint8_t AIF_TARGETABLE = 4;
// Actions
inline constexpr uint8_t ACT_CHANGE_SAILS = 1;
inline constexpr uint8_t ACT_MELEE = 2;
inline constexpr uint8_t ACT_REPAIR = 4;
inline constexpr uint8_t ACT_COMBAT = 8;
inline constexpr uint8_t ACT_MOVEMENT = 16;
// SailReason
inline constexpr uint8_t SAIL_REASON_WEATHER = 1;
inline constexpr uint8_t SAIL_REASON_ENEMY = 2;
// MeleeAction
inline constexpr uint8_t MELEE_BREAK_AWAY = 1;
inline constexpr uint8_t MELEE_CREW = 4;
inline constexpr uint8_t MELEE_CREW_COMBAT = 8;
inline constexpr uint8_t MELEE_150 = 16;
// GrappleAction
inline constexpr uint8_t GRAPPLE_BREAK_AWAY = 1;
inline constexpr uint8_t GRAPPLE_AVOID = 2;
inline constexpr uint8_t GRAPPLE_AVOID_AVOID = 3;
inline constexpr uint8_t GRAPPLE_GRAPPLE = 4;
inline constexpr uint8_t GRAPPLE_MERCHANT = 77;
// MovementAction
inline constexpr uint8_t MOVE_BREAK_AWAY = 1;
inline constexpr uint8_t MOVE_AVOID_CHARGE = 2;
inline constexpr uint8_t MOVE_CHARGE_AVOID = 3;
inline constexpr uint8_t MOVE_CHARGE_CHARGE = 4;

struct AI_VALS {
  // A new record empties the stations the ship's computer-control bits hand to the computer.
  explicit AI_VALS(SHIPCLASS* owner = nullptr);
  ~AI_VALS();
  AI_VALS(const AI_VALS&) = delete;
  AI_VALS& operator=(const AI_VALS&) = delete;

  void ResetTargets();
  // These are the opponent's rules (src/opponent/).
  void BuildTargetList();
  void Evaluate();
  void CreateCombatOrder();
  void AssignOrders();

  uint8_t aiFlags = 0;
  uint8_t actions = 0;
  uint8_t sailReason = 0;
  uint8_t sailSetting = 0;  // the setting to order: 1, 2 or 4, 0 none
  uint8_t meleeAction = 0;
  uint8_t grappleAction = 0;
  uint8_t movementAction = 0;
  CrewPool crewPool;
  MoveMemory moveMemory;
  TargetList targets;
  std::unique_ptr<AICombatOrder> combatOrder;
  SHIPCLASS* ship = nullptr;
};
