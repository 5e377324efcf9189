/*
 * Works on the global ship list and battle status, which must be set up first; the turn number and
 * the wind move on only while the battle is still running.
 */
#include "opponent/computer_battle.h"

#include "battle/default_moves.h"
#include "battle/globals.h"
#include "battle/turn.h"
#include "opponent/manager.h"

void ComputerPlaysAll() {
  AIPlaysAll = AI_ALL;
  for (SHIPCLASS& s : ShipHdr->ships) s.aiControl = AIPlaysAll;
}

void PlayComputerTurn(uint8_t& farApartTurns) {
  AssignDefaultMoves();
  {
    // The manager exists only while orders are given and is gone before the second default pass.
    AIManager manager;
    manager.HandleAssignOrders();
  }
  AssignDefaultMoves();
  ExecuteTurn();
  GameOverTest(farApartTurns);
  if (!Status->running) return;
  ++Status->turn;
  if (Status->turn % 5 == 0 && ChangeWind() > 0) ResolveTakenAback();
}

int PlayComputerBattle(int turns) {
  uint8_t farApart = 0;
  int played = 0;
  for (; played < turns && Status->running; ++played) PlayComputerTurn(farApart);
  return played;
}
