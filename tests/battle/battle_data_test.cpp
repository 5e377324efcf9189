// The generated ship.ref and scenarios of the game directory: every value inside its field's
// limits, and laid out the way the scenario builder and the campaign read them.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "battle_support.h"
#include "battle/battle_file.h"
#include "battle/game_file.h"
#include "battle/globals.h"
#include "battle/sailing.h"
#include "battle/ship_ref.h"
#include "platform/host_files.h"

namespace {

const std::string kGameDir = TOLM_GAME_DIR;

// EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value; after a
// failed read the tests go on with whatever the record list holds.
ShipRefFile LoadRef() {
  ShipRefFile file;
  std::string problem;
  EXPECT_TRUE(ReadShipRef(kGameDir + "/ship.ref", file, problem)) << problem;
  return file;
}

// Keeps file order, which matters because a scenario's classIndex counts along this list, campaign
// records left out. The pointers lead into file.records, so the file object must outlive the
// result.
std::vector<const ShipRefRecord*> BuilderClasses(const ShipRefFile& file) {
  std::vector<const ShipRefRecord*> classes;
  for (const ShipRefRecord& r : file.records)
    if (r.data.kind != 'C') classes.push_back(&r);
  return classes;
}

TEST(ShipRefData, EveryRecordFitsItsFields) {
  const ShipRefFile file = LoadRef();
  EXPECT_EQ(file.campaignCount, 50u);
  for (const ShipRefRecord& r : file.records) {
    EXPECT_EQ(CheckShipRefRecord(r), "");
    const SHIPFILEFORMAT& d = r.data;
    EXPECT_LE(d.hull, 127);
    EXPECT_LE(d.rigging[0] + d.rigging[1] + d.rigging[2], 127) << r.name;
    EXPECT_LE(d.victoryPoints, 255) << r.name;
    EXPECT_GE(d.crew, 1) << r.name;
    EXPECT_LE(d.hull, 35) << r.name;  // the crew screen's hull icons
  }
}

TEST(ShipRefData, BuilderClassesComeInEraAndCountryRuns) {
  const ShipRefFile shipRef = LoadRef();
  const std::vector<const ShipRefRecord*> classes = BuilderClasses(shipRef);
  // classes.size() stands for not found yet, so only the first 'R' is taken and the ASSERT below
  // catches a list without one. The loop after it allows a single switch: N N R R passes with
  // eraTwo = 2, while N R N fails at index 2.
  size_t eraTwo = classes.size();
  for (size_t i = 0; i < classes.size(); ++i)
    if (classes[i]->data.kind == 'R' && eraTwo == classes.size()) eraTwo = i;
  ASSERT_LT(eraTwo, classes.size());
  for (size_t i = 0; i < classes.size(); ++i) EXPECT_EQ(classes[i]->data.kind == 'R', i >= eraTwo) << classes[i]->name;

  // Walk each nation's list as the builder does: from the era's start to the first other
  // country after the first match. It must hold exactly that nation's classes of the era.
  for (size_t start : {size_t{0}, eraTwo}) {
    const size_t end = start == 0 ? eraTwo : classes.size();
    for (int nation = 0; nation < 4; ++nation) {
      const std::string country = NationName(nation);
      size_t listed = 0;
      bool begun = false;
      // The walk runs to the end of the whole list and not to the era's end, so a country that
      // closes the first era and opens the second is caught by the EXPECT_LT.
      for (size_t i = start; i < classes.size(); ++i) {
        if (classes[i]->country == country) {
          begun = true;
          ++listed;
          EXPECT_LT(i, end) << country << " list runs into the next era";
          EXPECT_GE(BuilderShipType(classes[i]->className), 0) << classes[i]->className;
        } else if (begun) {
          break;
        }
      }
      const auto inEra = std::count_if(classes.begin() + static_cast<long>(start), classes.begin() + static_cast<long>(end),
                                       [&](const ShipRefRecord* r) { return r->country == country; });
      EXPECT_GT(inEra, 0) << country << " in era starting at " << start;
      // A broken run shows up here: for countries A A B A the walk stops at B with 2 listed, while
      // the count gives 3.
      EXPECT_EQ(static_cast<long>(listed), inEra) << country;
    }
  }
}

TEST(ShipRefData, CampaignRostersSuitTheirReaders) {
  const ShipRefFile file = LoadRef();
  std::map<int, const ShipRefRecord*> us, british;
  for (const ShipRefRecord& r : file.records) {
    if (r.data.kind != 'C') continue;
    auto& roster = r.country[0] == 'A' ? us : british;
    if (r.country[0] == 'A') {
      EXPECT_TRUE(british.empty()) << r.name << ": US records come first";
    }
    EXPECT_TRUE(roster.emplace(r.data.costOrSlot, &r).second) << r.name << " shares a slot";
    EXPECT_LE(r.name.size() + 3, 24u) << r.name;
  }
  ASSERT_EQ(us.size(), 16u);
  ASSERT_EQ(british.size(), 34u);
  // With 16 and 34 distinct slots, a highest of 15 and 33 means the numbering has no holes, as
  // long as none is negative. The british[slot] lookups below depend on that, since operator[] on
  // a map would add a null pointer for a missing slot.
  EXPECT_EQ(us.rbegin()->first, 15);
  EXPECT_EQ(british.rbegin()->first, 33);
  std::set<std::string> prefixes, usNames;
  for (auto& [slot, r] : us) EXPECT_TRUE(usNames.insert(r->name).second) << r->name;
  for (auto& [slot, r] : british) {
    EXPECT_TRUE(prefixes.insert(r->name.substr(0, 3)).second) << r->name;
    const int type = CampaignShipType(r->className);
    // Slots 0 to 27 hold the warships, with one-word class names and types 0 to 5; 28 to 33 hold
    // the merchantmen.
    if (slot < 28) {
      EXPECT_EQ(r->className.find(' '), std::string::npos) << r->name;
      EXPECT_TRUE(type >= 0 && type <= 5) << r->name;
    } else {
      EXPECT_GE(type, 6) << r->name << " must read as a merchantman";
      // Gun count, class and name share 21 characters: a two-digit gun count leaves 19 for the
      // other two.
      EXPECT_LE(std::to_string(r->data.guns).size() + r->className.size() + r->name.size(), 21u) << r->name;
    }
  }
  // A small US ship meets these slots most often: they must be brigs and sloops.
  for (int slot : {0, 1, 2, 12, 13, 14, 15, 25, 26, 27}) EXPECT_GE(british[slot]->data.rate, 6) << slot;
  // A lower rate is a larger ship, so these slots are held to the big ones.
  for (int slot : {3, 11, 16, 17, 21, 23}) EXPECT_LE(british[slot]->data.rate, 3) << slot;
}

// Ships are matched by country and name between the 'C' and 'N' records. A campaign ship without a
// builder twin is skipped, so the minimum at the end keeps the test from passing with hardly
// anything compared.
TEST(ShipRefData, BuilderAndCampaignShareOneScale) {
  const ShipRefFile file = LoadRef();
  std::map<std::string, const ShipRefRecord*> builder;
  for (const ShipRefRecord& r : file.records)
    if (r.data.kind == 'N') builder[r.country + "/" + r.name] = &r;
  int compared = 0;
  for (const ShipRefRecord& r : file.records) {
    if (r.data.kind != 'C') continue;
    auto it = builder.find(r.country + "/" + r.name);
    if (it == builder.end()) continue;
    const SHIPFILEFORMAT &a = r.data, &b = it->second->data;
    EXPECT_TRUE(a.rate == b.rate && a.hull == b.hull && a.crew == b.crew && a.guns == b.guns &&
                a.victoryPoints == b.victoryPoints && a.cannonPort == b.cannonPort &&
                a.carronadesPort == b.carronadesPort)
        << r.name;
    ++compared;
  }
  EXPECT_GE(compared, 8);
}

// The crew and repair screens show one icon per point in areas of fixed room: 30 hull icons,
// one row of 10 a mast, 28 cannon and 12 carronades a side. Every ship must fit them.
struct TallyRoom {
  int hull = 30, mast = 10, cannon = 28, carronades = 12;
};

// Collects every excess instead of stopping at the first, and returns an empty string for a ship
// that fits. Hull 32 with masts 10, 11, 9 on a ship X gives "X: hull 32 mast 11". Guns are judged
// per side, so 28 cannon on each side still pass.
std::string OutOfRoom(const std::string& name, int hull, const int8_t (&masts)[3], int cannonA, int cannonB,
                      int carronadesA, int carronadesB) {
  const TallyRoom room;
  std::string why;
  if (hull > room.hull) why += " hull " + std::to_string(hull);
  for (int m : masts)
    if (m > room.mast) why += " mast " + std::to_string(m);
  for (int c : {cannonA, cannonB})
    if (c > room.cannon) why += " cannon " + std::to_string(c);
  for (int c : {carronadesA, carronadesB})
    if (c > room.carronades) why += " carronades " + std::to_string(c);
  return why.empty() ? "" : name + ":" + why;
}

TEST(ShipRefData, EveryShipFitsTheCrewAndRepairScreens) {
  const ShipRefFile file = LoadRef();
  for (const ShipRefRecord& r : file.records) {
    const SHIPFILEFORMAT& d = r.data;
    // OutOfRoom takes a reference to exactly three int8_t, hence the copy. The narrowing relies on
    // the limit of 127 on the masts' sum, tested in EveryRecordFitsItsFields.
    const int8_t masts[3] = {static_cast<int8_t>(d.rigging[0]), static_cast<int8_t>(d.rigging[1]),
                             static_cast<int8_t>(d.rigging[2])};
    EXPECT_EQ(OutOfRoom(r.name, d.hull, masts, d.cannonPort, d.cannonStarboard, d.carronadesPort,
                        d.carronadesStarboard),
              "");
  }
  // The largest ships still stand apart from the smallest, and from each other.
  std::set<int> hulls;
  for (const ShipRefRecord& r : file.records) hulls.insert(r.data.hull);
  // The top hull must fill the room exactly and 15 or more different values must remain, so
  // shrinking the ships to fit cannot flatten them into one size.
  EXPECT_EQ(*hulls.rbegin(), 30);
  EXPECT_GE(hulls.size(), 15u);
}

TEST(ScenarioData, EveryShippedScenarioFitsTheCrewAndRepairScreens) {
  for (const std::string& name : platform::FindFiles(kGameDir + "/SCENARIO", "*.scn")) {
    std::string problem;
    ASSERT_TRUE(ReadBattleFile(kGameDir + "/SCENARIO/" + name, problem)) << problem;
    for (const SHIPCLASS& s : ShipHdr->ships) {
      const ShipStrength& o = s.original;
      EXPECT_EQ(OutOfRoom(name + " " + s.name, o.hull, o.rigging, o.cannon[0], o.cannon[1], o.carronades[0],
                          o.carronades[1]),
                "");
    }
    // The battle state is global; dropping it here keeps one scenario's ships from still being
    // there when the next is read.
    SeaNet.reset();
    ShipHdr.reset();
    Status.reset();
  }
}

TEST(ScenarioData, ShippedScenariosLoadAndHoldWhatTheBuilderWouldWrite) {
  BattleScratch scratch;
  const ShipRefFile shipRef = LoadRef();
  const std::vector<const ShipRefRecord*> classes = BuilderClasses(shipRef);
  const std::vector<std::string> files = platform::FindFiles(kGameDir + "/SCENARIO", "TOLM*.scn");
  ASSERT_GE(files.size(), 8u);
  GameSetup = std::make_unique<GAMESETUP>();
  GameSettings = std::make_unique<GAMESETTINGS>();
  int singleShip1812 = 0, french = 0, spanish = 0, squadron = 0, fleet = 0;
  for (const std::string& name : files) {
    // LoadTurn gets only the eight-character base name, so the file is first copied into the
    // SCENARIO folder under the working directory.
    std::filesystem::copy_file(kGameDir + "/SCENARIO/" + name, "SCENARIO/" + name);
    ASSERT_EQ(LoadTurn(name.substr(0, 8).c_str()), 1) << name;
    const std::string title = GameSettings->title;
    EXPECT_FALSE(title.empty());
    EXPECT_LE(title.size(), 29u);
    EXPECT_FALSE(ShipHdr->description.empty()) << title;
    const GAMESTATUS& s = *Status;
    EXPECT_EQ(s.turn, 1);
    EXPECT_EQ(s.running, 1);
    EXPECT_EQ(s.currentShip, 0);
    EXPECT_TRUE(s.windThreshold >= 1 && s.windThreshold <= 6);
    const int n = ShipHdr->count;
    EXPECT_LE(s.side1Ships, 24);
    EXPECT_LE(s.side2Ships, 24);
    std::set<int> rates, nations;
    bool allEraOne = true;
    for (int i = 0; i < n; ++i) {
      const SHIPCLASS& ship = ShipHdr->ships[static_cast<size_t>(i)];
      // Side 1 comes first in the array: with side1Ships = 2 and five ships, indexes 0 and 1 are
      // side 1 and the rest side 2.
      EXPECT_EQ(ship.side, i < s.side1Ships ? 1 : 2) << title;
      ASSERT_LT(ship.classIndex, classes.size()) << ship.name;
      const ShipRefRecord& c = *classes[ship.classIndex];
      EXPECT_EQ(ship.rate, c.data.rate) << ship.name;
      EXPECT_EQ(ship.guns, c.data.guns) << ship.name;
      EXPECT_EQ(ship.original.crew, c.data.crew) << ship.name;
      EXPECT_EQ(ship.nation, NationFromLetter(c.country[0])) << ship.name;
      // Integer division rounds down and the remainder goes to stationMen[2]: a crew of 55 has
      // 4950 / 100 = 49 men in entry 0 and 6 in entry 2.
      EXPECT_EQ(ship.stationMen[0], c.data.crew * 90 / 100) << ship.name;
      EXPECT_EQ(ship.stationMen[0] + ship.stationMen[2], ship.original.crew) << ship.name;
      // Recomputes the shares on a copy, so the stored ones can be compared with what
      // UpdateCrewPctg makes of the same men.
      SHIPCLASS shares;
      shares.Copy(ship);
      UpdateCrewPctg(shares);
      EXPECT_EQ(std::vector<int16_t>(shares.stationShare, shares.stationShare + 4),
                std::vector<int16_t>(ship.stationShare, ship.stationShare + 4))
          << ship.name;
      EXPECT_EQ(ship.sailSetting, 1);
      EXPECT_NE(ship.heading, s.windDirection) << ship.name;
      EXPECT_LE(ship.name.size(), 21u);
      rates.insert(ship.rate);
      nations.insert(ship.nation);
      allEraOne = allEraOne && c.data.kind == 'N';
    }
    EXPECT_LE(rates.size(), 5u) << title;
    if (n == 2 && allEraOne && nations == std::set<int>{0, 1}) ++singleShip1812;
    french += nations.count(2) ? 1 : 0;
    spanish += nations.count(3) ? 1 : 0;
    // The tallies overlap: a scenario of six ships, some of them French, counts for both french
    // and squadron. One of 11 to 19 ships counts for neither size.
    squadron += n >= 4 && n <= 10 ? 1 : 0;
    fleet += n >= 20 && n <= 25 ? 1 : 0;
  }
  EXPECT_GE(singleShip1812, 2);
  EXPECT_GE(french, 1);
  EXPECT_GE(spanish, 1);
  EXPECT_GE(squadron, 1);
  EXPECT_GE(fleet, 1);
}

}  // namespace
