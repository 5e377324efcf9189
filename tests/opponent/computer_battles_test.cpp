// Computer against computer in every shipped scenario, seeds 1 to 50: every battle runs to
// the end of the rules or to 200 turns without a fatal end, and every plan on the way stays
// within its path and its turn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battle/hull.h"
#include "opponent/computer_battle.h"
#include "opponent/helm.h"
#include "opponent_fixture.h"
#include "platform/backend.h"
#include "platform/host_files.h"

namespace {

constexpr int kTurns = 200;
constexpr int kSeeds = 50;

class ComputerBattles : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    platform::SetBackendForTest(platform::BackendKind::Headless);
    BuildHullTables();
    BuildShortHullTables();
    InitDirectionTable();
    LoadMovesDef((std::string(TOLM_GAME_DIR) + "/moves.def").c_str());
  }
  void TearDown() override {
    FreeMovesDef();
    DefinedMoves.reset();
    SeaNet.reset();
    ShipHdr.reset();
    Status.reset();
    AIPlaysAll = 0;
  }
};

// What every plan of a turn must be: within the path, with no time unaccounted for.
::testing::AssertionResult PlansAreSound() {
  for (int i = 0; i < ShipHdr->count; ++i) {
    SHIPCLASS& s = *ShipItem(ShipHdr.get(), i);
    if (!s.path) continue;
    if (s.path->count > Path::kCapacity) return ::testing::AssertionFailure() << "ship " << i << " overfills its path";
    AIMovement check(&s);
    if (std::isnan(check.PlannedTimeLeft())) return ::testing::AssertionFailure() << "ship " << i << " plans NaN seconds";
  }
  return ::testing::AssertionSuccess();
}

TEST_P(ComputerBattles, EveryBattleEndsWithoutAFatalError) {
  const std::string file = std::string(TOLM_GAME_DIR) + "/SCENARIO/" + GetParam();
  int undecided = 0;
  fatal::SetTerminateForTest(ThrowOnFatal);
  for (int seed = 1; seed <= kSeeds; ++seed) {
    std::string problem;
    ASSERT_TRUE(ReadBattleFile(file, problem)) << problem;
    SeedRandom(seed);
    ComputerPlaysAll();
    uint8_t farApart = 0;
    int played = 0;
    try {
      for (; played < kTurns && Status->running; ++played) {
        PlayComputerTurn(farApart);
        ASSERT_TRUE(PlansAreSound()) << "seed " << seed << " turn " << played + 1;
      }
    } catch (const FatalEnd&) {
      ADD_FAILURE() << "seed " << seed << " ended the program: " << fatal::LastFatalText();
    }
    if (Status->running) ++undecided;
  }
  fatal::SetTerminateForTest(nullptr);
  // Battles still running after 200 turns: becalmed spells and stern chases between
  // equally fast ships. They are reported, not failed.
  RecordProperty("undecided", undecided);
  std::printf("%s: %d of %d battles still running after %d turns\n", GetParam().c_str(), undecided, kSeeds, kTurns);
}

std::vector<std::string> ShippedScenarios() {
  std::vector<std::string> files;
  for (const std::string& name : platform::FindFiles(std::string(TOLM_GAME_DIR) + "/SCENARIO", "*.scn")) files.push_back(name);
  return files;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ComputerBattles, ::testing::ValuesIn(ShippedScenarios()),
                         [](const ::testing::TestParamInfo<std::string>& scenario) {
                           return scenario.param.substr(0, scenario.param.find('.'));
                         });

}  // namespace
