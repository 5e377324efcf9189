#pragma once
// A battle in its orders phase for the turn sequence and battle loop tests: the ships on the
// sea, the battle running with side 1 giving orders for ship 0, and the turn's plotter.
#include <vector>

#include "battle/rules_fixture.h"
#include "battlescreen/assign_move.h"

class OrdersPhaseTest : public RulesTest {
 protected:
  void BeginOrders(const std::vector<ShipAt>& ships) {
    GameSetup = std::make_unique<GAMESETUP>();
    GameSetup->mode = kModeNewScenario;
    MakeBattle(ships);
    Status->running = 1;
    Status->side = 1;
    Status->currentShip = 0;
    Status->turn = 1;
    plotter = new ASSIGN_MOVE;
    plotter->SelectShip();
  }
  void TearDown() override {
    delete plotter;
    plotter = nullptr;
    RulesTest::TearDown();
  }

  ASSIGN_MOVE* plotter = nullptr;
};
