#pragma once
#include <cstdint>

// Turn resolution: once all orders are given the turn is played out in a fixed order, and
// every fifth turn the wind may change.

// Melees, the playback, unfouling and every ship's end-of-turn steps.
void ExecuteTurn();
// The random wind change: how many of strength and direction changed (0, 1 or 2).
int ChangeWind();
// End-of-turn steps of one ship.
void CheckMastLoss(int ship);
void UpdateReloading(int ship);
void UpdateSailChange(int ship);
// The weather's risk to the ship's masts in percent, as the computer rates it.
int WeatherSailRisk(int ship);
// The sail setting the weather calls for (1 or 2), or 0.
int NeedsSailReduction(int ship);
// The sail order that takes ship a one step toward ship b's pending order, or 0.
int MatchSailOrder(int a, int b);
// The chance in percent that the ship loses a mast at the end of a turn in this wind.
int MastLossChance(int rate, int sailSetting, int windStrength);

// The end-of-battle test after each resolved turn. The battle ends when a side has no ship
// in play (both sides too), or at the third successive turn end with the sides too far apart.
// `farApartTurns` counts those turn ends (it starts at 0 with each battle). True when this
// test ended the battle or it had already ended.
bool GameOverTest(uint8_t& farApartTurns);
