#pragma once
// All ships of the battle as nodes of one list ordered by position: north to south, and at the
// same latitude west to east. Ships move only through MoveShip, so the order always holds.
#include <cstdint>
#include <memory>

#include "battle/point.h"

struct SEAOBJECT {
  uint8_t ship = 255;  // index in the ship table, 255 for an unused node
  SEAOBJECT* next = nullptr;
};

class SEANET {
 public:
  SEANET() = default;
  SEANET(const SEANET&) = delete;
  SEANET& operator=(const SEANET&) = delete;
  ~SEANET();

  // One node per ship of the ship table, each inserted in order.
  void Build();
  // `n` unused nodes and an empty list (the scenario builder fills them one by one).
  void CreateNodes(int n);
  int NodeCount() const { return nodeCount_; }
  SEAOBJECT* Node(int i) { return i >= 0 && i < nodeCount_ ? &nodes_[static_cast<size_t>(i)] : nullptr; }
  SEAOBJECT* First() const { return first_; }

  void Insert(SEAOBJECT* node);
  // Unlinks the node; the node, or nullptr when it was not in the list.
  SEAOBJECT* Remove(SEAOBJECT* node);
  // Sets the ship's position and puts its node where it now belongs.
  void MoveShip(SEAOBJECT* node, int32_t x, int32_t y);
  // The node of a ship (-1: the current ship of Status); with `wantPrevious` also the node
  // before it, the last standing before the first.
  SEAOBJECT* FindShip(int ship, bool wantPrevious = false, SEAOBJECT** previous = nullptr) const;
  // The first ship after `startAfter` (255: from the first node), other than `leaveOut`, whose
  // full hull and the polygon overlap; -1 when none.
  int Collides(const Point* polygon, int count, int startAfter, int leaveOut) const;
  int ShipCollides(int ship) const;
  // The centre of the box around all ships; returns the box's diagonal in whole yards.
  int32_t Centre(Point& centre) const;

 private:
  std::unique_ptr<SEAOBJECT[]> nodes_;
  int nodeCount_ = 0;
  SEAOBJECT* first_ = nullptr;
};

// Orders of TurnShip with `relative`: 2 one point to port, 4 one to starboard, 8 three points
// clockwise, 16 four points, 32 three counter-clockwise. Without it a compass bit becomes the
// heading.
void TurnShip(SEAOBJECT* node, int order, bool relative);
