#pragma once
// The hull and sea-net geometry the battle rules work with, by ship index.
#include "battle/point.h"

// A hull corner (0 stern-port, 1 bow-port, 2 bow-starboard, 3 stern-starboard) of the full
// hull, and of the hull shortened for the fields of fire.
Point HullCorner(int ship, int corner);
Point ShortHullCorner(int ship, int corner);
// The first ship after `startAfter` in sea-net order (255: from the first) other than
// `leaveOut` whose hull and the polygon overlap; -1 when none.
int FirstCollision(const Point* polygon, int points, int startAfter, int leaveOut);
// The first ship in sea-net order whose hull overlaps the ship's own; -1 when none.
int FirstContact(int ship);
// Whether the two ships' hulls overlap.
bool HullsOverlap(int ship, int other);
// -1 when the point is at least as far from the bow-starboard corner as from the bow-port
// corner, else 1.
int FacingSide(int ship, const Point& point);
// Moves a ship and keeps the sea net in order.
void PlaceShip(int ship, const Point& at);
