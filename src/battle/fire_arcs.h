#pragma once
// Fields of fire and targeting: the area a broadside can reach, the ships inside it, which
// ships a ship may fire at, and the target, range and aim of a broadside order.
#include <cstdint>

#include "battle/point.h"
#include "battle/ship.h"

// "No ship" in every ship-valued result of the rules.
inline constexpr int kNoShip = 255;

// Unit pushes by hull orientation (0 North/South, 1 NorthEast/SouthWest, 2 East/West,
// 3 SouthEast/NorthWest) and hull corner, each pointing away from the hull.
extern Point DirectionOffsets[4][4];

// Fills DirectionOffsets; the program's start calls it once.
void InitDirectionTable();
// Moves `point` n yards along the corner's push for the heading. A heading of no direction
// leaves the point where it is.
void PushPoint(int n, uint8_t heading, Point& point, int corner);
// How far a broadside's field of fire reaches: the order's maximum range on every heading.
int GetRangeOffset(const BroadsideOrder& order, uint8_t heading);
// The four points of one broadside's field of fire: side -1 port, anything else starboard.
void GetFiringArc(int ship, int side, Point arc[4]);
// The nearest ship in the field of fire, or kNoShip when there is none or it is a friend or
// out of play.
int NearestInArc(int ship, int side);
// The nearest enemy in play in the field of fire that the ship may fire at, or kNoShip.
int ChooseArcTarget(int ship, int side);
// Fouled ships may fire only into their own group; nobody fires into a group that holds a
// ship of the firing ship's side.
int CanFireAt(int ship, int other);
// The nearest ship in play of the other side (or of the own side, the ship included),
// optionally only ships it may fire at; kNoShip when none. Ties keep the lower index.
int FindNearestShip(int ship, bool fireableOnly, bool otherSide);
// The player's target pick for the selected broadside; true when accepted.
bool SetBroadsideTarget(int ship, int target);
// Range and aim of an order from the distance to its target.
void SetFireAim(BroadsideOrder& order, int nation, int ship);
// Aim from the order's range: rigging from 1200 yards, hull within 200.
void SetAimByRange(BroadsideOrder& order);
// The player's grapple pick; true when accepted.
bool SetGrappleTarget(int ship, int target);
// Over the ships of the side opposite to `side`: -(index + 1) when exactly one is in play,
// else how many are.
int CountActiveShips(int side);
// Which broadsides have guns that reach the point (2000 yards without one): 1 starboard only,
// -1 port only, -2 both, 0 none.
int ReadyBroadside(int ship, const Point* point);
// Clears target, maximum range, aim, active flag and range of both orders.
void ClearFireOrders(int ship);

// The order of a broadside: side -1 port, anything else starboard.
BroadsideOrder& OrderOf(SHIPCLASS& ship, int side);
// A ship-index field of a record (stored as a signed byte) as a ship number, 255 for none.
inline int ShipNumber(int8_t field) { return static_cast<uint8_t>(field); }
