#pragma once
// A small battle for the rules' tests: ships of two sides on the sea, hull tables, the
// direction table and the battle status; everything is torn down after each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_ui.h"
#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battle/hull.h"
#include "battle/sailing.h"
#include "services/notice.h"
#include "services/random.h"

struct ShipAt {
  int side = 1;
  Point position;
  uint8_t heading = NORTH;
  int rate = 3;
};

// Records what the rules ask of the screen.
class RecordingUi : public BattleUi {
 public:
  void RefreshBoard() override { ++refreshes; }
  void RedrawWind() override { ++windRedraws; }
  void PlayEffect(int effect) override { effects.push_back(effect); }
  void CriticalHit() override { ++criticalHits; }
  int refreshes = 0, windRedraws = 0, criticalHits = 0;
  std::vector<int> effects;
};

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildHullTables();
    BuildShortHullTables();
    InitDirectionTable();
    Status = std::make_unique<GAMESTATUS>();
    InstallUi(&ui);
    notice::ClearRecorded();
    SeedRandom(1);
  }
  void TearDown() override {
    // The screen is a member of this fixture, so it is uninstalled before the fixture object goes
    // away.
    InstallUi(nullptr);
    SeaNet.reset();
    ShipHdr.reset();
    Status.reset();
    GameSetup.reset();
    AIPlaysAll = 0;
    random_for_test::Script({});
    notice::ClearRecorded();
  }

  // Side 1's ships must come first.
  void MakeBattle(const std::vector<ShipAt>& ships) {
    ShipHdr = std::make_unique<SHIPCLASSHDR>(static_cast<int>(ships.size()));
    int side1 = 0;
    for (size_t i = 0; i < ships.size(); ++i) {
      SHIPCLASS& s = Ship(static_cast<int>(i));
      const ShipAt& at = ships[i];
      if (at.side == 1) ++side1;
      s.side = static_cast<int8_t>(at.side);
      s.position = at.position;
      s.heading = at.heading;
      s.rate = static_cast<int16_t>(at.rate);
      s.sailRate = 2;
      s.nation = 1;
      s.crewQuality = 3;
      s.sailSetting = 1;
      s.SetName("S" + std::to_string(i));
      ShipStrength strength;
      strength.crew = 300;
      strength.hull = 50;
      // Totals are set by hand and must match their parts: three rigging sections of 10 make 30,
      // two broadsides of 12 make 24.
      strength.rigging[0] = strength.rigging[1] = strength.rigging[2] = 10;
      strength.riggingTotal = 30;
      strength.cannon[0] = strength.cannon[1] = 12;
      strength.cannonTotal = 24;
      s.original = strength;
      s.current = strength;
      // The four stations share out the whole crew: 150 + 50 + 60 + 40 = 300.
      s.stationMen[0] = 150;
      s.stationMen[1] = 50;
      s.stationMen[2] = 60;
      s.stationMen[3] = 40;
      UpdateCrewPctg(s);
      s.CreatePath();
    }
    ShipHdr->side1Count = static_cast<uint8_t>(side1);
    Status->side1Ships = static_cast<int8_t>(side1);
    // Every ship not on side 1 counts here, so sides 1, 1, 2 give 2 and 1.
    Status->side2Ships = static_cast<int8_t>(ships.size() - static_cast<size_t>(side1));
    SeaNet = std::make_unique<SEANET>();
    SeaNet->Build();
  }

  // The item is dereferenced unchecked, so MakeBattle must have run and the index must be below
  // the ship count.
  static SHIPCLASS& Ship(int i) { return *ShipItem(ShipHdr.get(), i); }

  // Foul the listed ships together as one group.
  static void FoulGroup(const std::vector<int>& members) {
    // Each member gets its own set holding the whole group, itself included: for {0, 2}, ships 0
    // and 2 both hold bits 0 and 2. An earlier set is replaced, not merged.
    for (int i : members) {
      Ship(i).fouledWith = std::make_unique<bitVector>(static_cast<uint32_t>(ShipHdr->count));
      for (int j : members) Ship(i).fouledWith->Set(static_cast<uint32_t>(j));
    }
  }

  RecordingUi ui;
};
