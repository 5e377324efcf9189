#pragma once
// The side screens under test: a scratch game directory with the generated pictures, fonts
// and messages, the headless screen, the game's services, and a small battle in memory whose
// ships the tests damage and man as they need.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/globals.h"
#include "battlescreen/side_screen_hooks.h"
#include "support/temp_dir.h"

namespace side_test {

// A ship of 200 men, all on the guns, undamaged: hull 20, rigging 10/10/8, cannon 12 a side,
// carronades 4 a side.
void FitOut(SHIPCLASS& ship, const std::string& name, int side, int nation);

// A battle of the given ships per side (side 1 giving orders, ship 0 current).
void MakeBattle(int side1Ships, int side2Ships);

class SideScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static SHIPCLASS& Ship(int index) { return *ShipItem(ShipHdr.get(), index); }
  // Runs `show` with an input script.
  static void Script(const std::string& text);
  // Compares the screen shot `name`.pcx with the checked-in golden frame (or writes it with
  // TOLM_UPDATE_GOLDEN=1).
  static void CheckGolden(const std::string& name);

  std::vector<side_screens::Cursor> cursors_;  // every cursor the screens set
  int composed_ = 0;                           // battle-screen compositions
  bool composedWithInfo_ = false;
  ScratchDir dir_;
};

}  // namespace side_test
