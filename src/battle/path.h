#pragma once
// A ship's planned movement for one turn: a chain of path stones from where the plan starts
// to where it ends. Game files store every path whole (all 161 stones).
#include <cstdint>
#include <optional>
#include <vector>

#include "battle/point.h"

struct SHIPCLASS;

// Leg states of a stone.
inline constexpr uint8_t LEG_NEW = 1;
inline constexpr uint8_t CARRY_OVER = 2;
inline constexpr uint8_t LEG_DONE = 4;

// One stone, 18 bytes in a game file.
struct PathStone {
  uint8_t knots = 0;         // speed on the straight leg that ends here
  uint8_t legState = 0;      // LEG_NEW, CARRY_OVER or LEG_DONE; 0 past the count
  int16_t moveType = 0;      // manoeuvre code of this stone
  uint8_t lastTurnSide = 0;  // 2 port, 4 starboard: side of the latest turn so far
  uint8_t heading = 0;       // compass bit after this stone's manoeuvre
  Point position;
  float distanceToNext = 0;  // yards to the next stone
  bool operator==(const PathStone&) const = default;
};

class Path {
 public:
  static constexpr int16_t kCapacity = 161;
  // The most stones one order lays (a tack).
  static constexpr int kLargestOrder = 8;

  explicit Path(SHIPCLASS* owner = nullptr) : stones(kCapacity), ship(owner) {}

  // Count 0, capacity 161, the owner; the stones are kept (all zero when new).
  void Create(SHIPCLASS* owner);
  void Reset(SHIPCLASS* owner);

  // A copy of the last stone, an all-zero stone when the path is empty.
  PathStone Last() const;
  // Appends a copy; its index, or -1 when the path is full.
  int Push(const PathStone& stone);
  // Appends the stones of one order (see the manoeuvre codes in sailing.h). 1, or -1 for a
  // type that is no manoeuvre code. The first call on an empty path lays the origin only.
  int AddMove(int16_t type, uint8_t knots, std::optional<Point> end, uint8_t tackSide, uint8_t legState);
  // The movement type (2 or 4) of the latest turn stone, else the ship's stored side.
  uint8_t LastTurn() const;
  // Takes the other path's owner, stones in use, capacity and count (a ship copying a path
  // sets itself as the owner again).
  void Copy(const Path& other);
  // 0 empties the path; 1 keeps the leading LEG_DONE stones; 2 makes the carry-over part
  // the start of the next turn.
  void Truncate(int mode);
  // Splits the straight leg `stonesBack` stones from the end where `secondsLeft` run out;
  // everything after the split is carried over. The index of the split stone.
  int InsertTack(int stonesBack, float secondsLeft);
  // Appends a listing to the text file "paths" (debug builds only).
  void Dump() const;
  // Whether `n` more stones fit.
  bool HasRoom(int n) const { return count + n <= capacity; }

  std::vector<PathStone> stones;  // always kCapacity long
  int16_t capacity = kCapacity;
  int16_t reserved = 0;
  SHIPCLASS* ship = nullptr;  // the owner
  int16_t count = 0;          // stones in use
};

namespace path_dump {
// Whether Path::Dump writes its listing (on in debug builds).
void Enable(bool on);
}  // namespace path_dump

// Completes `stone` against the path's last stone: moves it for FORWARD, turns it for the
// two turns. Only Path::AddMove calls it.
void GetMoveEnd(Path& path, PathStone& stone, std::optional<Point> end, bool speedCheck);
// Cuts the ship's path after its leading CARRY_OVER stones.
void KeepCarryOverStones(SHIPCLASS& ship);
// Percent of the original crew the plotted path needs aloft: 20, 10, 5 or 0.
int RatePathTurns(const SHIPCLASS& ship);
