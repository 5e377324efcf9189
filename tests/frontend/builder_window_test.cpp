// The builder's window on the headless screen: switching sides by their flags, and its look.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/globals.h"
#include "battle/ship.h"
#include "battlescreen/cursors.h"
#include "frontend/builder_model.h"
#include "frontend/buildscen.h"
#include "frontend/builder_wind.h"
#include "frontend/crew_quality.h"
#include "frontend/front_fixture.h"
#include "platform/draw.h"
#include "platform/headless/script.h"
#include "platform/palette.h"
#include "support/golden_frame.h"
#include "toolkit/table.h"

namespace {
namespace fs = std::filesystem;

class BuilderWindowTest : public front_test::FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    // The builder's classes, and the sea and ship pictures of the board.
    for (const auto& entry : fs::directory_iterator(TOLM_GAME_DIR)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".pcx" || ext == ".ref" || ext == ".def") fs::copy_file(entry.path(), dir_.path() / entry.path().filename());
    }
    MakeNewBuilderGame();
    builder_ = std::make_unique<BUILDSCEN>();
    builder_->LoadShipRef();
    builder_->CreateWindow();
  }
  void TearDown() override {
    builder_.reset();
    SeaNet.reset();
    ShipHdr.reset();
    Status.reset();
    FrontTest::TearDown();
  }
  // The script, then Quit.
  void Play(const std::string& script) {
    platform::headless::LoadScriptForTest(script + "key Alt+X\n");
    builder_->HandleEvents();
  }
  static std::string Press(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 50\ndown\nwait 30\nup\nwait 50\n";
  }
  std::unique_ptr<BUILDSCEN> builder_;
};

TEST_F(BuilderWindowTest, SideTwosFlagMakesItActiveAndStepsItsNation) {
  ASSERT_EQ(builder_->activeSide, 1);
  ASSERT_GT(builder_->player1.classTable->Count(), 0);
  // Two ships of the first American class on side 1, so the board and its side panel show them.
  Play(Press(60, 385) + Press(85, 467) + Press(85, 467) + Press(500, 190) + "shot builder.pcx\n");
  EXPECT_EQ(builder_->placed, 2);
  EXPECT_EQ(Status->side1Ships, 2);
  EXPECT_EQ(builder_->activeSide, 2);
  EXPECT_EQ(builder_->player2.nation, 2);  // British stepped to French
  EXPECT_EQ(builder_->player1.nation, 0);
  EXPECT_EQ(&builder_->ActiveClassTable(), builder_->player2.classTable.get());
  EXPECT_EQ(&builder_->ActiveShipTable(), builder_->player2.shipTable.get());
  // Only the active side's class list is filled, and side 2's lists its nation's classes.
  EXPECT_EQ(builder_->player1.classTable->Count(), 0);
  ASSERT_GT(builder_->player2.classTable->Count(), 0);
  const int first = builder_->player2.classTable->Head()->userValue;
  EXPECT_EQ(builder_->AllClasses[static_cast<size_t>(first)].country, "French");
  EXPECT_EQ(builder_->player1.shipTable->Count(), 2);
  golden::CheckFrame("builder");

}

// The lists are parchment as soon as the builder opens: every row, the chosen one and the
// others, must be lettered in an ink that stands out from it on the screen.
TEST_F(BuilderWindowTest, EveryClassRowReadsOnTheListFromTheStart) {
  const Table& classes = *builder_->player1.classTable;
  ASSERT_GE(classes.Count(), 2);
  const uint8_t* shown = platform::DisplayPalette();
  const auto brightness = [&](int index) {
    const uint8_t* c = shown + index * 3;
    return 0.30 * c[0] + 0.59 * c[1] + 0.11 * c[2];
  };
  const double page = brightness(platform::GetPixel(classes.x2 - 3, classes.y2 - 3));
  int row = 0;
  for (const ListBoxItem* item = classes.Head(); item && row < classes.display; item = item->next, ++row) {
    const int ink = static_cast<uint8_t>(item->text[1]);
    EXPECT_GT(std::abs(brightness(ink) - page), 20.0) << "row " << row << " in colour " << ink;
    // The row is on the screen in that ink.
    int inked = 0;
    for (int x = classes.x1; x <= classes.x2; ++x)
      for (int y = classes.RowTop(row); y < classes.RowTop(row) + classes.RowHeight(); ++y) inked += platform::GetPixel(x, y) == ink;
    EXPECT_GT(inked, 20) << "row " << row;
  }
}

TEST_F(BuilderWindowTest, AltDAndAltCReachThePanelInUse) {
  // Two ships of the first class; the second is chosen in the ship list, of average crew.
  Play(Press(60, 385) + Press(85, 467) + Press(85, 467));
  ASSERT_EQ(builder_->placed, 2);
  Table& ships = *builder_->player1.shipTable;
  ASSERT_NE(ships.Selected, nullptr);
  const size_t chosen = static_cast<size_t>(ships.Selected->userValue);
  ASSERT_EQ(ShipHdr->ships[chosen].crewQuality, 3);
  const WINDCOND start = builder_->wind;
  auto back = [](int value, int last) { return WINDCOND::Step(false, value, last); };

  // Alt+V puts the wind panel in use; Alt+D and Alt+C then step its Direction and Change one
  // step back, and no ship is deleted.
  Play("key Alt+V\nwait 50\nkey Alt+D\nwait 50\nkey Alt+C\nwait 50\n");
  EXPECT_EQ(builder_->placed, 2);
  EXPECT_EQ(builder_->wind.velocity, back(start.velocity, WINDCOND::kLastVelocity));
  EXPECT_EQ(builder_->wind.direction, back(start.direction, WINDCOND::kLastDirection));
  EXPECT_EQ(Status->windDirection, 1 << builder_->wind.direction);
  EXPECT_EQ(builder_->wind.change, back(start.change, WINDCOND::kLastChange));
  const WINDCOND stepped = builder_->wind;

  // After the name field (its box closed on the old name) Alt+C opens the crew chooser, whose own Alt+C
  // steps the quality back, and Alt+E enlists: the chosen ship's crew is green.
  Play("key Alt+N\nwait 100\nkey Enter\nwait 100\nkey Alt+C\nwait 100\nkey Alt+C\nwait 50\nkey Alt+E\nwait 100\n");
  EXPECT_EQ(ShipHdr->ships[chosen].crewQuality, 2);
  ASSERT_NE(ships.Selected, nullptr);
  EXPECT_EQ(TableCell(*ships.Selected, 3), "Green");
  EXPECT_EQ(builder_->wind.change, stepped.change);

  // Any other control gives the keys back to the first controls that have them: after a press
  // on the class list Alt+D deletes the chosen ship and Alt+C leaves the wind alone.
  Play(Press(60, 400) + "key Alt+D\nwait 100\nkey Alt+C\nwait 50\n");
  EXPECT_EQ(builder_->placed, 1);
  EXPECT_EQ(builder_->wind.direction, stepped.direction);
  EXPECT_EQ(builder_->wind.change, stepped.change);
}

TEST_F(BuilderWindowTest, APressOnAShipChoosesTurnsOrDragsIt) {
  // Two ships of the first class, the second current; the first lies under (200, 235).
  Play(Press(60, 385) + Press(85, 467) + Press(85, 467));
  ASSERT_EQ(Status->currentShip, 1);
  SHIPCLASS& first = ShipHdr->ships[0];
  ASSERT_EQ(first.heading, 1);
  // A tap on a ship that is not current only chooses it.
  Play(Press(200, 235));
  EXPECT_EQ(Status->currentShip, 0);
  EXPECT_EQ(first.heading, 1);
  // On the current ship a tap turns it a point anticlockwise, the right button back.
  Play(Press(200, 235));
  EXPECT_EQ(first.heading, 128);
  Play("move 200 235\nwait 50\ndown right\nwait 30\nup right\nwait 50\n");
  EXPECT_EQ(first.heading, 1);
  // Held, the press carries it to where the button comes up, unturned (a yard a pixel, north
  // up the screen).
  const Point from = first.position;
  Play("move 200 235\nwait 50\ndown\nwait 300\nmove 260 200\nwait 50\nmove 300 150\nwait 50\nup\nwait 50\n");
  EXPECT_EQ(first.heading, 1);
  EXPECT_EQ(first.position.x - from.x, 100);
  EXPECT_EQ(first.position.y - from.y, 85);
  EXPECT_EQ(Status->currentShip, 0);
}

// The lists' columns are narrow: every class of both eras and all four nations, and two ships of
// each (the second named with a number), show every cell whole in the lists' font, and so do
// the crew words that a ship's row can come to show.
TEST_F(BuilderWindowTest, EveryCellOfTheListsShowsWhole) {
  auto expectWhole = [](const Table& table, const std::string& where) {
    for (const ListBoxItem* row = table.Head(); row; row = row->next) {
      for (int i = 0; i < table.columnCount; ++i) {
        const std::string cell = TableCell(*row, i);
        EXPECT_TRUE(table.CellFits(i, cell)) << where << ": \"" << cell << "\" in column " << i;
      }
    }
  };
  Table& classes = builder_->ActiveClassTable();
  Table& ships = builder_->ActiveShipTable();
  int shipRows = 0;
  for (const int16_t era : {kEraNapoleonic, kEraRevolutionary}) {
    builder_->era = era;
    for (int nation = 0; nation < 4; ++nation) {
      const std::string where = "era " + std::to_string(era) + ", " + NationName(nation);
      builder_->FillClassList(classes, nation);
      ASSERT_GT(classes.Count(), 0) << where;
      expectWhole(classes, where + " classes");
      for (int k = 0; k < classes.Count(); ++k) {
        classes.Select(k, false);
        ASSERT_TRUE(builder_->AddChecked()) << where;
        ASSERT_TRUE(builder_->AddChecked()) << where;
        expectWhole(ships, where + " ships");
        shipRows += ships.Count();
        while (ships.Count() > 0) {
          ships.Select(0, false);
          builder_->DeleteShip(ships);
        }
      }
    }
  }
  EXPECT_EQ(shipRows, 2 * static_cast<int>(builder_->AllClasses.size()));
  for (int quality = 1; quality <= 5; ++quality) {
    const std::string name = CrewQualityName(quality);
    EXPECT_TRUE(ships.CellFits(3, name)) << name;
    EXPECT_TRUE(ships.CellFits(3, CrewQualityCellText(name))) << name;
  }
}

TEST_F(BuilderWindowTest, ThePointerShowsWhatTheShipFieldsDo) {
  struct Case {
    int x, y;
    BattleCursor pointer;
  } const cases[] = {{400, 377, BattleCursor::kSails},
                     {580, 377, BattleCursor::kSailor},
                     {400, 377, BattleCursor::kSails},
                     {200, 100, BattleCursor::kArrow}};
  for (const Case& c : cases) {
    Play("move " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nwait 50\n");
    EXPECT_EQ(CurrentBattleCursor(), c.pointer) << c.x << "," << c.y;
  }
}

}  // namespace
