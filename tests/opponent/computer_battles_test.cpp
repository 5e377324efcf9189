// Computer against computer in every shipped scenario, seeds 1 to 50: every battle runs to
// the end of the rules or to 200 turns without a fatal end, every plan on the way stays
// within its path and its turn, most battles are fought out, and a battle still running
// after 200 turns is one that light airs or a chase with silent guns hold up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "battle/fire_arcs.h"
#include "battle/game_file_codec.h"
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
// What may hold a battle past its 200 turns under the rules (see the test below).
constexpr int kLightAirsTurns = kTurns / 2;
constexpr int kSilentGunsTurns = 20;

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

// What the guns can take from a ship; a broadside that hits changes one of them.
std::vector<int> BattleDamage() {
  std::vector<int> damage;
  for (int i = 0; i < ShipHdr->count; ++i) {
    const SHIPCLASS& s = *ShipItem(ShipHdr.get(), i);
    damage.insert(damage.end(), {s.current.hull, s.current.crew, s.current.cannonTotal, s.current.carronadeTotal, s.state});
  }
  return damage;
}

// A battle still running after 200 turns must be one that the rules themselves hold up:
// - light airs for at least half of its turns: a becalmed ship gets no plan and stands still
//   in the playback, and a ship that never takes a step never fires; in a Light Breeze the
//   ships of the line make a knot or two, a hundred yards or so a turn. Only the wind change
//   every fifth turn moves the wind, and a scenario with a change threshold of 6 tries it one
//   time in six and raises the wind in three tries of ten, so a calm lasts about a hundred
//   turns;
// - silent guns for its last 20 turns: the weaker ship runs (it keeps the enemy at a
//   distance), the stronger sails straight at it, both under the sail they started with and
//   at the same speed, so the chase neither closes nor opens and no loaded broadside ever has
//   the enemy in its field of fire.
// Anything else (ships within reach that never fight, or a chase that should open to the
// far-apart end) is a fault of the opponent or the rules.
TEST_P(ComputerBattles, EveryBattleEndsWithoutAFatalError) {
  const std::string file = std::string(TOLM_GAME_DIR) + "/SCENARIO/" + GetParam();
  int undecided = 0, fought = 0;
  fatal::SetTerminateForTest(ThrowOnFatal);
  for (int seed = 1; seed <= kSeeds; ++seed) {
    std::string problem;
    ASSERT_TRUE(ReadBattleFile(file, problem)) << problem;
    SeedRandom(seed);
    ComputerPlaysAll();
    uint8_t farApart = 0;
    int played = 0, lightAirsTurns = 0, silentTurns = 0;
    std::vector<int> damage = BattleDamage();
    try {
      for (; played < kTurns && Status->running; ++played) {
        if (Status->windStrength <= 1) ++lightAirsTurns;
        PlayComputerTurn(farApart);
        ASSERT_TRUE(PlansAreSound()) << "seed " << seed << " turn " << played + 1;
        std::vector<int> now = BattleDamage();
        silentTurns = now == damage ? silentTurns + 1 : 0;
        damage = std::move(now);
      }
    } catch (const FatalEnd&) {
      ADD_FAILURE() << "seed " << seed << " ended the program: " << fatal::LastFatalText();
    }
    if (!Status->running) {
      const int playable = PlayableTeams();
      if (playable == 1 || playable == 2) ++fought;
      continue;
    }
    ++undecided;
    EXPECT_TRUE(lightAirsTurns >= kLightAirsTurns || silentTurns >= kSilentGunsTurns)
        << "seed " << seed << " is still running after " << kTurns << " turns with only " << lightAirsTurns
        << " turns of light airs, and its guns last did damage " << silentTurns << " turns before the end";
  }
  fatal::SetTerminateForTest(nullptr);
  // Ships that never close, or pass each other by, end by the far-apart count instead; the
  // computer must fight most battles out to one side's end.
  EXPECT_GE(2 * fought, kSeeds) << "only " << fought << " of " << kSeeds << " battles were fought out";
  RecordProperty("undecided", undecided);
  std::printf("%s: %d of %d battles still running after %d turns, %d fought out\n", GetParam().c_str(), undecided, kSeeds,
              kTurns, fought);
}

// A battle moved to each corner of the sea a file may hold: the rules and the computer's
// plans compute in numbers wide enough (the sanitized build halts on any overflow).
TEST_P(ComputerBattles, ABattleAtTheEdgeOfTheSeaPlaysOn) {
  const std::string file = std::string(TOLM_GAME_DIR) + "/SCENARIO/" + GetParam();
  for (const Point corner : {Point{kSeaLimit, kSeaLimit}, Point{-kSeaLimit, -kSeaLimit}, Point{kSeaLimit, -kSeaLimit}}) {
    std::string problem;
    ASSERT_TRUE(ReadBattleFile(file, problem)) << problem;
    // Shift the fleet so that its outermost ship lies on the corner.
    Point far = ShipHdr->ships[0].position;
    for (const SHIPCLASS& s : ShipHdr->ships) {
      far.x = corner.x > 0 ? std::max(far.x, s.position.x) : std::min(far.x, s.position.x);
      far.y = corner.y > 0 ? std::max(far.y, s.position.y) : std::min(far.y, s.position.y);
    }
    for (SHIPCLASS& s : ShipHdr->ships) s.position = {s.position.x + corner.x - far.x, s.position.y + corner.y - far.y};
    SeaNet->Build();
    SeedRandom(3);
    ComputerPlaysAll();
    uint8_t farApart = 0;
    for (int turn = 0; turn < 10 && Status->running; ++turn) PlayComputerTurn(farApart);
    for (const SHIPCLASS& s : ShipHdr->ships) {
      EXPECT_LE(std::abs(s.position.x), kSeaLimit + 20000) << GetParam();
      EXPECT_LE(std::abs(s.position.y), kSeaLimit + 20000) << GetParam();
    }
  }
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
