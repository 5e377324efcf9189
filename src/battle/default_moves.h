#pragma once
// Moves the rules give ships: a straight run for ships without orders, a drift downwind for
// ships that cannot sail or have fouled another, and the fall-off of ships a wind change
// leaves pointing into the wind.
#include "battle/point.h"

// Gives default moves to every ship that needs them.
void AssignDefaultMoves();
// Cuts the ship's path (cut -1: all of it, else keeps that many stones) and adds a drift leg
// downwind for the given seconds of the turn, starting at `from`.
void DriftShip(int ship, int seconds, int cut, Point from);
// Ships heading straight into the wind fall off one point at random.
void ResolveTakenAback();
// Drift in whole yards for a part of the turn in the present wind.
int DriftDistance(int seconds);
