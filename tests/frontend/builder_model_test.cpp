// The scenario builder's model on the shipped ship.ref: the classes offered by era and nation,
// the limits on ships and rates, names, placement, removal, rebuilding an edited scenario and
// saving.
#include "frontend/builder_model.h"
#include "frontend/buildscen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/battle_ui.h"
#include "battle/game_file.h"
#include "battle/globals.h"
#include "services/error.h"
#include "services/globals.h"
#include "services/notice.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Classes of the shipped ship.ref by index (era 1 starts at 0, era 2 at 31).
constexpr int kIndependence = 0;     // American SOL, rate 3
constexpr int kConstitution = 1;     // American Frigate, rate 5
constexpr int kHornet = 6;           // American Sloop, rate 6
constexpr int kArgus = 8;            // American Brig, rate 7
constexpr int kRoyalSovereign = 10;  // British SOL, rate 1
constexpr int kTemeraire = 11;       // British SOL, rate 2
constexpr int kBonhommeRichard = 31; // first class of the second era

// Stands in for the player at the title prompt: it answers "Lake Battle" and reports success, so
// SaveScenario can run with no screen.
class TitledUi : public BattleUi {
 public:
  bool AskText(const char*, const std::string&, std::string& text, int) override {
    text = "Lake Battle";
    ++asked;
    return true;
  }
  // Counts the prompts, so a test can show that the title was asked for once, or that a save was
  // refused before asking at all.
  int asked = 0;
};

class BuilderModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler throws in place of ending the process, so a test can catch a fatal error with
    // EXPECT_THROW and the run goes on.
    fatal::SetTerminateForTest([](int code) { throw std::runtime_error("fatal end " + std::to_string(code)); });
    fs::copy_file(fs::path(TOLM_GAME_DIR) / "ship.ref", dir_.path() / "ship.ref");
    fs::create_directories(dir_.path() / "SCENARIO");
    MakeNewBuilderGame();
    notice::ClearRecorded();
    BuilderBoardHooks hooks;
    // Every screen point maps to the same spot at sea, so new ships compete for one place and the
    // positions the tests expect can be worked out by hand.
    hooks.screenToWorld = [](int, int) { return Point{20000, 30000}; };
    InstallBuilderBoardHooks(hooks);
    InstallUi(&ui_);
    builder_ = std::make_unique<BUILDSCEN>();
    builder_->LoadShipRef();
  }
  void TearDown() override {
    // The builder goes before the globals it works on. The UI pointer is cleared here because ui_
    // is a member and dies with the fixture, while the installed pointer would outlive it.
    builder_.reset();
    InstallUi(nullptr);
    InstallBuilderBoardHooks({});
    SeaNet.reset();
    ShipHdr.reset();
    Status.reset();
    GameSettings.reset();
    fatal::SetTerminateForTest(nullptr);
  }

  // Adds a ship of the class to the side through the side's class table, as the Add command does.
  bool Add(int side, int classIndex) {
    // The side must be set first: ActiveClassTable and AddChecked both go by activeSide. It stays
    // set after the call, so the side of the last Add is the active one.
    builder_->activeSide = static_cast<uint8_t>(side);
    Table& table = builder_->ActiveClassTable();
    // The table is cut down to one selected row. Its five cells are only fillers; the class
    // travels in the row's user value, which is classIndex. After an Add the table therefore no
    // longer holds the list that FillClassList made.
    table.Clear();
    const char* cells[5] = {"c", "g", "r", "q", "p"};
    table.AddRow(cells, nullptr, nullptr, nullptr, 0, 0, 0, classIndex, kAlignLeft);
    table.Select(0, false);
    return builder_->AddChecked();
  }
  // Gives the first column, top to bottom, so the tests can compare the order of the rows as well
  // as the names.
  static std::vector<std::string> Names(const Table& table) {
    std::vector<std::string> names;
    for (const ListBoxItem* r = table.Head(); r; r = r->next) names.push_back(TableCell(*r, 0));
    return names;
  }
  // Finds the row by ship number and not by position, because a side's list skips the ships of the
  // other side. With ships 0 and 2 on side 1, ship 2 is in row 1. If no row matches, the selection
  // stays as it was.
  static void SelectRowOfShip(Table& table, int ship) {
    for (int i = 0; i < table.Count(); ++i)
      if (table.ItemAt(i)->userValue == ship) table.Select(i, false);
  }
  std::string LastNotice() const { return notice::Recorded().empty() ? "" : notice::Recorded().back().text; }
  // Follows the node list from First, so the result is in list order, not in ship order. A caller
  // that only cares which ships are present has to sort it.
  std::vector<int> SeaNetShips() const {
    std::vector<int> ships;
    for (const SEAOBJECT* n = SeaNet->First(); n; n = n->next) ships.push_back(n->ship);
    return ships;
  }

  // Members are destroyed in reverse order, so the directory is still there while the builder and
  // the UI go.
  ScratchDir dir_;
  TitledUi ui_;
  std::unique_ptr<BUILDSCEN> builder_;
};

// FillClassList takes the classes of one nation within the chosen era. The three fills into one
// table show that a fill replaces the old rows: the second gives 5 rows, not 4 + 5.
TEST_F(BuilderModelTest, ClassListsFollowTheEraAndTheNationsFirstRun) {
  BUILDSCEN& b = *builder_;
  EXPECT_EQ(b.era2Start, kBonhommeRichard);
  EXPECT_EQ(b.AllClasses[static_cast<size_t>(b.era2Start)].data.kind, 'R');
  Table& table = *b.player1.classTable;

  b.era = kEraNapoleonic;
  b.FillClassList(table, 2);  // French
  ASSERT_EQ(table.Count(), 4);
  EXPECT_EQ(table.ItemAt(0)->userValue, 22);  // Bucentaure, the first French class of era 1
  EXPECT_EQ(TableCell(*table.ItemAt(0), 0), "SOL");
  EXPECT_EQ(TableCell(*table.ItemAt(0), 1), "80 Guns");
  EXPECT_EQ(TableCell(*table.ItemAt(0), 2), "2");
  EXPECT_EQ(TableCell(*table.ItemAt(0), 3), "AVERAGE");
  EXPECT_EQ(TableCell(*table.ItemAt(0), 4), "260");
  EXPECT_EQ(table.ItemAt(3)->userValue, 25);  // the run ends before the Spanish classes

  b.era = kEraRevolutionary;
  b.FillClassList(table, 0);  // American
  ASSERT_EQ(table.Count(), 5);
  EXPECT_EQ(table.ItemAt(0)->userValue, kBonhommeRichard);
  b.FillClassList(table, 3);
  // The last nation's run in the second era ends with the class list itself, so no class of
  // another nation follows to stop the fill. It has to stop at the end of AllClasses.
  EXPECT_EQ(table.ItemAt(table.Count() - 1)->userValue, static_cast<int>(b.AllClasses.size()) - 1);
}

// Two limits are met one at a time. With 24 ships on side 1 the scenario still has room for one
// more, so the side limit is what refuses. The first ship of side 2 is the 25th, and the next is
// refused by the scenario limit although side 2 has only one.
TEST_F(BuilderModelTest, ShipLimitsPerSideAndPerScenario) {
  for (int i = 0; i < 24; ++i) ASSERT_TRUE(Add(1, kConstitution)) << i;
  EXPECT_FALSE(Add(1, kConstitution));
  EXPECT_EQ(notice::Recorded().back().title, "Maximum Ships");
  EXPECT_EQ(LastNotice(), "The total number of ships per side is 24");
  EXPECT_TRUE(Add(2, kConstitution));
  EXPECT_FALSE(Add(2, kConstitution));
  EXPECT_EQ(LastNotice(), "The total number of ships in a scenario is 25");
  EXPECT_EQ(builder_->placed, 25);
  EXPECT_EQ(ShipHdr->count, 25);
  EXPECT_EQ(Status->side1Ships, 24);
  EXPECT_EQ(Status->side2Ships, 1);
  // Only ships that were really added cost points: 24 at 180 each, and nothing for the refused
  // one.
  EXPECT_EQ(builder_->player1.points, 24 * 180);
}

TEST_F(BuilderModelTest, AtMostFiveRatesButAUsedRateIsAlwaysWelcome) {
  // These classes are of rates 1, 2, 3, 5 and 6, which uses up the five rates without reaching a
  // limit on ships.
  for (int c : {kRoyalSovereign, kTemeraire, kIndependence, kConstitution, kHornet}) ASSERT_TRUE(Add(1, c));
  EXPECT_EQ(builder_->CountRatesUsed(), 5);
  // Argus is of rate 7 and would be a sixth rate. Rates are counted over both sides together, so
  // side 2 is refused although it has no ships yet.
  EXPECT_FALSE(Add(2, kArgus));
  EXPECT_EQ(notice::Recorded().back().title, "Maximum Rates Allowed");
  EXPECT_EQ(LastNotice(), "The total number of unique rates per scenario is 5");
  EXPECT_EQ(builder_->placed, 5);
  EXPECT_EQ(builder_->player2.points, 0);
  EXPECT_TRUE(Add(2, kIndependence));
  // The counts are indexed by rate less one: Independence is of rate 3, so her two ships, one on
  // each side, are in entry 2.
  EXPECT_EQ(builder_->rateCounts[2], 2);
}

TEST_F(BuilderModelTest, NamesAreUniquePerSideAndFitTwentyCharacters) {
  for (int i = 0; i < 3; ++i) Add(1, kConstitution);
  Add(2, kConstitution);
  // The first ship of a class gets the bare name and later ones a number starting from 1. The
  // other side's names don't count, so side 2 has a plain Constitution too.
  EXPECT_EQ(Names(*builder_->player1.shipTable),
            (std::vector<std::string>{"Constitution", "Constitution 1", "Constitution 2"}));
  EXPECT_EQ(Names(*builder_->player2.shipTable), std::vector<std::string>{"Constitution"});
  EXPECT_EQ(ShipItem(ShipHdr.get(), 2)->name, "Constitution 2");

  // A long class name: the number always shows and no name passes 20 characters.
  builder_->AllClasses[kHornet].name = "Her Majesty's Sloop Hornet";
  std::vector<std::string> made;
  for (int i = 0; i < 12; ++i) Add(2, kHornet);
  for (const std::string& n : Names(*builder_->player2.shipTable)) EXPECT_LE(n.size(), kBuilderNameRoom) << n;
  const std::vector<std::string> names = Names(*builder_->player2.shipTable);
  // The class name has 26 characters and is cut at 20, which leaves the blank after "Sloop" at the
  // end. Row 0 is the Constitution added earlier, so the Hornets start in row 1.
  EXPECT_EQ(names[1], "Her Majesty's Sloop ");
  // The number takes its room from the name: " 1" needs two characters and leaves 18 for the name.
  EXPECT_EQ(names[2], "Her Majesty's Sloo 1");
  // With two digits " 10" needs three characters, so only 17 are left for the name.
  EXPECT_EQ(names[11], "Her Majesty's Slo 10");
}

TEST_F(BuilderModelTest, ShipsComeFromTheirClass) {
  // A crew that doesn't divide by ten shows the rounding: 101 * 9 / 10 gives 90, and the 11 left
  // over go to station 2, so no man is lost.
  builder_->AllClasses[kConstitution].data.crew = 101;
  Add(1, kConstitution);
  const SHIPCLASS& s = *ShipItem(ShipHdr.get(), 0);
  EXPECT_EQ(s.stationMen[0], 90);  // nine in ten at the guns
  EXPECT_EQ(s.stationMen[2], 11);
  EXPECT_EQ(s.stationMen[1] + s.stationMen[3], 0);
  EXPECT_EQ(s.type, 1);  // FRIGATE
  EXPECT_EQ(s.nation, 0);
  // The quality comes from the class too, as a number from 1 for POOR to 5 for ELITE.
  EXPECT_EQ(s.crewQuality, 4);  // CRACK
  EXPECT_EQ(s.heading, 1);
  EXPECT_EQ(s.side, 1);
  EXPECT_EQ(s.classIndex, kConstitution);
  EXPECT_EQ(s.original.cannon[0] + s.original.cannon[1], s.original.cannonTotal);
  const auto& masts = builder_->AllClasses[kConstitution].data.rigging;
  // The rigging total is the sum over the three masts and has to agree with the class's own
  // figures.
  EXPECT_EQ(s.original.riggingTotal, masts[0] + masts[1] + masts[2]);
  EXPECT_EQ(s.current.crew, 101);
  EXPECT_NE(s.path, nullptr);
  // The ship just added becomes the current one; as the first ship she has index 0.
  EXPECT_EQ(Status->currentShip, 0);
}

TEST_F(BuilderModelTest, ShipTypeFromTheClassText) {
  // The texts differ in case and length: "SOL" and "Sol" are the same type, and "Sc" is enough for
  // a schooner while "S" alone is a sloop. A type of -1 marks a text that matches nothing.
  struct Case {
    const char* text;
    int type;
  } const cases[] = {{"Brig", 0}, {"Frigate", 1}, {"SOL", 3},       {"Sol", 3}, {"SCHOONER", 4},
                     {"Sc", 4},   {"Sloop", 5},   {"S", 5},         {"Xebec", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    builder_->AllClasses[kArgus].classText = c.text;
    ShipHdr = std::make_unique<SHIPCLASSHDR>(kBuilderMaxShips);
    // No class text gives 9, so a 9 found afterwards proves that the type was left alone, as it
    // must be for "Xebec".
    ShipItem(ShipHdr.get(), 0)->type = 9;
    SeaNet->CreateNodes(kBuilderMaxShips);
    // SetupShipFromClass is called directly, without AddChecked. With a new header, new nodes and
    // placed back at 0, each case fills slot 0, the one checked below.
    builder_->placed = 0;
    builder_->SetupShipFromClass(kArgus, "Test");
    EXPECT_EQ(ShipItem(ShipHdr.get(), 0)->type, c.type < 0 ? 9 : c.type);
  }
}

TEST_F(BuilderModelTest, PlacementGoesSouthPastShipsAlreadyThere) {
  Add(1, kConstitution);
  Add(1, kConstitution);
  EXPECT_EQ(ShipItem(ShipHdr.get(), 0)->position, (Point{20000, 30000}));
  // South is toward smaller y, in steps of 100: the first spot at 30000 is taken, so the second
  // ship lands at 29900.
  EXPECT_EQ(ShipItem(ShipHdr.get(), 1)->position, (Point{20000, 29900}));
  // Ship 0 moves to where the third would land: the third goes on south past it.
  ShipItem(ShipHdr.get(), 0)->position = {20000, 29800};
  Add(2, kConstitution);
  // 30000, 29900 and 29800 are all taken, so the search ends at 29700. The new ship is on side 2,
  // so ships of the other side block a spot as well.
  EXPECT_EQ(ShipItem(ShipHdr.get(), 2)->position, (Point{20000, 29700}));
}

TEST_F(BuilderModelTest, DeletingTheFirstOfThreeMovesTheLastIntoItsPlace) {
  Add(1, kConstitution);    // 0
  Add(2, kRoyalSovereign);  // 1
  Add(1, kHornet);          // 2
  builder_->activeSide = 1;
  Table& side1 = *builder_->player1.shipTable;
  SelectRowOfShip(side1, 0);
  // The gap is filled with the last ship, not closed by shifting: Hornet goes from slot 2 to slot
  // 0, and Royal Sovereign keeps number 1, so side 2's row needs no change.
  builder_->DeleteShip(side1);

  EXPECT_EQ(builder_->placed, 2);
  EXPECT_EQ(ShipHdr->count, 2);
  EXPECT_EQ(Status->side1Ships, 1);
  EXPECT_EQ(Status->side2Ships, 1);
  // Constitution's 180 points are given back and Hornet's 90 remain.
  EXPECT_EQ(builder_->player1.points, 90);
  // The last ship of rate 5 is gone, so that rate no longer counts toward the five allowed. Entry
  // 5 is Hornet's rate 6.
  EXPECT_EQ(builder_->rateCounts[4], 0);
  EXPECT_EQ(builder_->rateCounts[5], 1);
  EXPECT_EQ(ShipItem(ShipHdr.get(), 0)->name, "Hornet");
  ASSERT_EQ(side1.Count(), 1);
  // The row was made for ship 2 and must now say 0. With the old number it would point at an
  // emptied slot.
  EXPECT_EQ(side1.ItemAt(0)->userValue, 0);
  EXPECT_EQ(TableCell(*side1.ItemAt(0), 0), "Hornet");
  std::vector<int> ships = SeaNetShips();
  std::sort(ships.begin(), ships.end());
  EXPECT_EQ(ships, (std::vector<int>{0, 1}));
  // 255 marks a node that has no ship. The vacated slot's path is cleared as well, so the moved
  // ship's path is held in one place only.
  EXPECT_EQ(SeaNet->Node(2)->ship, 255);
  EXPECT_EQ(ShipItem(ShipHdr.get(), 2)->path, nullptr);

  // The renumbered row still reaches its ship.
  builder_->RenameSelectedShip(side1, "Wasp");
  EXPECT_EQ(ShipItem(ShipHdr.get(), 0)->name, "Wasp");
  EXPECT_EQ(ShipItem(ShipHdr.get(), 1)->name, "Royal Sovereign");
}

TEST_F(BuilderModelTest, RenamingKeepsNamesUniqueAndAShipMayKeepItsOwn) {
  Add(1, kConstitution);
  Add(1, kHornet);
  Table& side1 = *builder_->player1.shipTable;
  SelectRowOfShip(side1, 1);
  builder_->RenameSelectedShip(side1, "Constitution");
  // Ship 0 on the same side has the name already, so the new one gets a number, just as when
  // adding.
  EXPECT_EQ(ShipItem(ShipHdr.get(), 1)->name, "Constitution 1");
  // The ship's own name must be left out of the search for duplicates, or confirming a name
  // unchanged would give it another number.
  builder_->RenameSelectedShip(side1, "Constitution 1");
  EXPECT_EQ(ShipItem(ShipHdr.get(), 1)->name, "Constitution 1");
  builder_->RenameSelectedShip(side1, "");  // an empty name keeps the old one
  EXPECT_EQ(ShipItem(ShipHdr.get(), 1)->name, "Constitution 1");
  // A typed name is cut at the same 20 characters as a class name, here just after the blank that
  // follows "long".
  builder_->RenameSelectedShip(side1, "A name far too long for any ship");
  EXPECT_EQ(ShipItem(ShipHdr.get(), 1)->name, "A name far too long ");
  EXPECT_EQ(TableCell(*side1.ItemAt(1), 1), "Sloop");  // the other cells stay
}

TEST(BuilderTableCells, ReplacingACellLeavesTheOthersAndTheSeparators) {
  const int32_t starts[] = {0, 50, 100};
  Table table(0, 0, 30, 4, 7, 0, 3, starts, 0, false, 3, 2);
  const char* cells[3] = {"Argus", "Brig", "7"};
  table.AddRow(cells, nullptr, nullptr, nullptr, 0, 0, 0, 4, kAlignLeft);
  table.Select(0, false);
  // Each cell is replaced in turn. "Avg" is shorter than "Argus" and "Brig" but longer than "7",
  // so the row's text has to shrink and grow.
  for (int cell = 0; cell < 3; ++cell) {
    SetTableCell(table, "Avg", cell);
    std::vector<std::string> expect = {"Argus", "Brig", "7"};
    expect[static_cast<size_t>(cell)] = "Avg";
    // The separator follows the last cell too, so the joined text ends with one.
    const std::string joined = expect[0] + kCellSeparator + expect[1] + kCellSeparator + expect[2] + kCellSeparator;
    EXPECT_EQ(table.ItemAt(0)->Text(), joined) << cell;
    // Puts the old text back, so the next pass changes one cell only.
    SetTableCell(table, cells[cell], cell);
  }
  EXPECT_EQ(table.ItemAt(0)->userValue, 4);
  SetTableCell(table, "x", 3);  // no such cell
  EXPECT_EQ(TableCell(*table.ItemAt(0), 2), "7");
}

// A heading is one bit out of eight. Turning left halves it and turning right doubles it, and the
// ends wrap: 1 goes left to 128, and 128 goes right to 1.
TEST(BuilderHeadings, ATapTurnsOnePoint) {
  EXPECT_EQ(TurnHeadingOnePoint(1, true), 128);  // North to NorthWest
  EXPECT_EQ(TurnHeadingOnePoint(16, true), 8);
  EXPECT_EQ(TurnHeadingOnePoint(128, false), 1);  // NorthWest to North
  EXPECT_EQ(TurnHeadingOnePoint(8, false), 16);
  uint8_t h = 1;
  // Eight points make the full circle, so eight turns to the right end where they began.
  for (int i = 0; i < 8; ++i) h = TurnHeadingOnePoint(h, false);
  EXPECT_EQ(h, 1);
}

TEST_F(BuilderModelTest, SavingPutsSideOneFirstAndLeavesTheBuilderAlone) {
  // Side 2's ship is added first on purpose, so the builder's order differs from the order in the
  // file.
  Add(2, kRoyalSovereign);
  Add(1, kConstitution);
  Add(1, kHornet);
  builder_->wind.velocity = 6;
  builder_->wind.direction = 0;
  builder_->wind.change = 1;
  ASSERT_EQ(builder_->SaveScenario("Off the Capes.\rA light haze."), 1);
  EXPECT_EQ(ui_.asked, 1);
  // The builder's own order stays, so its rows still name the right ships.
  EXPECT_EQ(ShipItem(ShipHdr.get(), 0)->name, "Royal Sovereign");
  EXPECT_EQ(builder_->player2.shipTable->ItemAt(0)->userValue, 0);
  // The panel's values are indices, the status has the game's own values: change 1 is stored as
  // threshold 2, and direction 0 as bit 1 << 0, which is 1. The velocity goes over unchanged.
  EXPECT_EQ(Status->windThreshold, 2);
  EXPECT_EQ(Status->windStrength, 6);
  EXPECT_EQ(Status->windDirection, 1);
  EXPECT_EQ(Status->opponent, 1);
  EXPECT_EQ(Status->running, 1);

  const std::string stem = GameSettings->fileStem;
  ASSERT_EQ(FileList(1, ".scn").size(), 1u);
  EXPECT_STREQ(FileList(1, ".scn")[0].title, "Lake Battle");
  // Loading replaces the ships and status in the globals, so everything checked from here on comes
  // from the file and not from the builder.
  LoadTurn(stem.c_str());
  ASSERT_EQ(Status->side1Ships + Status->side2Ships, 3);
  EXPECT_EQ(Status->side1Ships, 2);
  // The saved names are in capitals, though the builder's own stay in mixed case. Side 1's ships
  // keep the order in which they were added, and side 2's follow.
  EXPECT_EQ(ShipItem(ShipHdr.get(), 0)->name, "CONSTITUTION");
  EXPECT_EQ(ShipItem(ShipHdr.get(), 1)->name, "HORNET");
  EXPECT_EQ(ShipItem(ShipHdr.get(), 2)->name, "ROYAL SOVEREIGN");
  EXPECT_EQ(ShipItem(ShipHdr.get(), 2)->side, 2);
  EXPECT_EQ(ShipHdr->description, "Off the Capes.\rA light haze.");
  EXPECT_EQ(Status->windStrength, 6);
}

TEST_F(BuilderModelTest, AnEmptySideIsRefusedAndNothingIsWritten) {
  Add(1, kConstitution);
  // The check on the sides comes before the title prompt: the save returns -1, the player isn't
  // asked, and the scenario directory stays empty.
  EXPECT_EQ(builder_->SaveScenario("text"), -1);
  EXPECT_EQ(notice::Recorded().back().title, "Save Game");
  EXPECT_EQ(LastNotice(), "Both Sides must have at least one ship.");
  EXPECT_EQ(ui_.asked, 0);
  EXPECT_TRUE(fs::is_empty(dir_.path() / "SCENARIO"));
}

TEST_F(BuilderModelTest, AnEditedScenarioRebuildsBothSidesAndRefusesForeignClasses) {
  Add(2, kRoyalSovereign);
  Add(1, kConstitution);
  // Differs from the class's own quality of 4, so the "ELITE" cell below shows that the rebuilt
  // row takes the ship's quality and not the class's.
  ShipItem(ShipHdr.get(), 1)->crewQuality = 5;
  auto saved = std::move(ShipHdr);
  // The status is kept because the second rebuild has to start from the same side counts as the
  // first.
  const GAMESTATUS kept = *Status;

  ShipHdr = std::make_unique<SHIPCLASSHDR>(kBuilderMaxShips);
  ShipHdr->count = 2;
  for (int i = 0; i < 2; ++i) ShipItem(ShipHdr.get(), i)->Copy(*ShipItem(saved.get(), i));
  // A new builder has no rows, points or counts of its own, so all that is checked below was
  // rebuilt from the ships. The classes must be loaded first, as the ships refer to them by index.
  builder_ = std::make_unique<BUILDSCEN>();
  builder_->LoadShipRef();
  ASSERT_TRUE(builder_->RebuildSides());
  EXPECT_EQ(builder_->placed, 2);
  EXPECT_EQ(builder_->player1.points, 180);
  EXPECT_EQ(builder_->player2.points, 300);
  ASSERT_EQ(builder_->player1.shipTable->Count(), 1);
  // Side 1's only row carries ship number 1, not row number 0, because ship 0 belongs to side 2.
  EXPECT_EQ(builder_->player1.shipTable->ItemAt(0)->userValue, 1);
  EXPECT_EQ(TableCell(*builder_->player1.shipTable->ItemAt(0), 3), "ELITE");
  EXPECT_EQ(builder_->rateCounts[0] + builder_->rateCounts[4], 2);

  // A ship of a class beyond this ship.ref's classes.
  builder_ = std::make_unique<BUILDSCEN>();
  builder_->LoadShipRef();
  *Status = kept;
  ShipItem(ShipHdr.get(), 0)->classIndex = 200;
  EXPECT_FALSE(builder_->RebuildSides());
  EXPECT_EQ(notice::Recorded().back().title, "Scenario Error");
  // The ship with the bad class is on side 2, and no row is made for it.
  EXPECT_EQ(builder_->player2.shipTable->Count(), 0);
}

TEST_F(BuilderModelTest, AMissingShipRefEndsTheProgram) {
  // The fixture's own builder has already read the file, so only the new one below meets the
  // missing file.
  fs::remove(dir_.path() / "ship.ref");
  BUILDSCEN b;
  EXPECT_THROW(b.LoadShipRef(), std::runtime_error);
  EXPECT_EQ(fatal::LastFatalText(), "Unable to open reference data file ship.ref\n");
}

}  // namespace
