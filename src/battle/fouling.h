#pragma once
// Fouling and grappling: ships whose hulls touch, or that grapple, form groups in which every
// member's fouled-with set holds the whole group; at the end of a turn groups may come apart.
#include <string>
#include <vector>

#include "battle/ship.h"

// A ship is fouled while its set holds anybody.
bool IsFouled(const SHIPCLASS& ship);
// Whether the ship's set holds `index`; with a negative index, whether it is fouled at all.
int IsFouledWith(int ship, int index);
// 0 when not fouled, else 1 for a ship of its own side in the set plus 2 for one of the other.
int FouledSides(int ship);
// Whether the computer may choose `other` as a target that is not tied up in a melee.
int IsFreeTarget(int ship, int other);
// The groups of the battle by their lowest ship index, in index order.
std::vector<int> FindFouledGroups();
// True when the ship is or becomes fouled with the first ship its hull touches.
bool FoulShips(int ship);
// True when the ship is fouled or has just grappled its grapple target.
bool TryGrapple(int ship);
// One grapple attempt of s on t; 1 on success.
int HullsTouch(int s, int t);
// " X, the Y, and the Z": the names of the ship's group in index order.
std::string JoinShipNames(int ship);
// Joins names as the notices and the melee report list them: " X, and the Y".
std::string JoinNames(const std::vector<int>& ships, bool leadingBlank = true);
// Every group may come apart at the end of the turn.
void ResolveUnfouling();
// Pushes every member but the lowest-indexed one clear of all other ships and ends the group.
void UnfoulGroup(int first);
