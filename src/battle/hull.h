#pragma once
// Hull corners by rate and heading: the full hull and the hull shortened for the fields of
// fire. Corners are numbered 0 stern-port, 1 bow-port, 2 bow-starboard, 3 stern-starboard.
#include <cstdint>

#include "battle/point.h"

struct SHIPCLASS;

// Half-length and half-beam of the full hull, yards, by rate 1..7 (0 otherwise).
int HullHalfLength(int rate);
int HullHalfBeam(int rate);
// How far any corner of the full hull can lie from the ship's position along either axis, on
// any heading, yards, by rate 1..7 (0 otherwise). Read from the built table.
int HullReach(int rate);

void BuildHullTables();
void BuildShortHullTables();

// The table offset of a corner; false (and (0, 0)) for a rate outside 1..7, a heading that is
// not one compass bit or a corner outside 0..3.
bool HullCornerOffset(bool shortened, int rate, uint8_t heading, int corner, Point& offset);

// The ship's position plus the corner's offset. False when the record cannot have an
// outline (see HullCornerOffset); the corner is then the ship's position.
bool GetShipCorner(const SHIPCLASS& ship, Point& corner, int number);
bool GetShortShipCorner(const SHIPCLASS& ship, Point& corner, int number);
// All four full-hull corners in their order.
bool GetShipOutline(const SHIPCLASS& ship, Point outline[4]);

// Whether a point lies inside a polygon: even-odd, with points on an edge counted inside.
bool PointInPolygon(const Point& p, const Point* polygon, int count);

// Whether the two hulls overlap: a corner of either lies inside the other's outline.
bool ShipsOverlap(const SHIPCLASS& ship, const SHIPCLASS& other);
// -1 (port) when the point is at least as far from the bow-starboard corner as from the
// bow-port corner, else 1 (starboard).
int SideFacing(const SHIPCLASS& ship, const Point& point);
