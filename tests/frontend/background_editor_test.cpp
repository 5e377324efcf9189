// The background editor on the headless screen: typing and Record hand the text back, Cancel
// answered No keeps the editor open with its text, Esc does nothing, Record of an emptied
// text empties the caller's; and the editor's golden frame.
#include "frontend/background_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/globals.h"
#include "battlescreen/cursors.h"
#include "frontend/builder_model.h"
#include "frontend/crew_quality.h"
#include "frontend/front_fixture.h"
#include "platform/headless/script.h"
#include "platform/palette.h"
#include "services/globals.h"
#include "services/palettes.h"
#include "support/golden_frame.h"
#include "toolkit/table.h"

namespace {

class BackgroundEditorTest : public front_test::FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    SetPalette(5);
    platform::SetDacs(0, 256, theSystem->palette);
  }
  // Runs the editor on `text` with the script; the answer.
  int Edit(std::string& text, const std::string& script) {
    platform::headless::LoadScriptForTest(script);
    BACKGROUND_EDITOR editor;
    editor.Init();
    return editor.Handle(text);
  }
};

// The Record caption, pressed with the mouse.
const char* const kClickRecord = "move 330 324\nwait 20\ndown\nwait 20\nup\nwait 20\n";

TEST_F(BackgroundEditorTest, TypedTextGoesBackOnRecord) {
  std::string text;
  EXPECT_EQ(Edit(text, std::string("type Off the Capes\nkey Enter\ntype A haze at dawn.\nkey Esc\nwait 20\nshot editor.pcx\n") +
                           kClickRecord),
            1);
  EXPECT_EQ(text, "Off the Capes\rA haze at dawn.");
  golden::CheckFrame("editor");
}

TEST_F(BackgroundEditorTest, CancelAnsweredNoKeepsTheEditorAndItsText) {
  std::string text = "Kept";
  EXPECT_EQ(Edit(text, std::string("key End\ntype !\nkey Alt+C\nwait 20\nkey n\nwait 20\ntype ?\n") + kClickRecord), 1);
  EXPECT_EQ(text, "Kept!?");
  // Cancel answered Yes leaves the caller's text as it was.
  text = "Kept";
  EXPECT_EQ(Edit(text, "type lost\nkey Alt+C\nwait 20\nkey y\nwait 20\n"), 0);
  EXPECT_EQ(text, "Kept");
}

TEST_F(BackgroundEditorTest, RecordOfAnEmptiedTextEmptiesTheCallers) {
  std::string text = "ab";
  EXPECT_EQ(Edit(text, std::string("key Ctrl+PgDn\nkey Backspace\nkey Backspace\n") + kClickRecord), 0);
  EXPECT_EQ(text, "");
}

TEST_F(BackgroundEditorTest, ThePointerIsTheWheelOverTheDeskAndTheArrowOverItsCaptions) {
  struct Case {
    int x, y;
    BattleCursor pointer;
  } const cases[] = {{200, 200, BattleCursor::kShipsWheel}, {330, 324, BattleCursor::kArrow},
                     {150, 324, BattleCursor::kArrow}, {380, 100, BattleCursor::kShipsWheel}};
  for (const Case& c : cases) {
    std::string text = "Kept";
    EXPECT_EQ(Edit(text, "move " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nwait 20\nkey Alt+R\n"), 1);
    EXPECT_EQ(CurrentBattleCursor(), c.pointer) << c.x << "," << c.y;
  }
}

}  // namespace

namespace {

class CrewQualityTest : public BackgroundEditorTest {};

TEST_F(CrewQualityTest, PressesStepTheQualityAndEnlistingGivesItToTheShip) {
  ShipHdr = std::make_unique<SHIPCLASSHDR>(2);
  ShipHdr->ships[1].crewQuality = 3;
  const int32_t starts[] = {0, 155, 223, 236, 281};
  Table table(325, 379, 37, 4, 7, 1, 5, starts, 0x1700, false, 3, 2);
  const char* cells[5] = {"Argus", "Brig", "7", "AVERAGE", "75"};
  table.AddRow(cells, nullptr, nullptr, nullptr, 0, 0, 0, 1, kAlignLeft);
  table.Select(0, false);
  // Two left presses (AVERAGE, CRACK, ELITE), the shot, then "ENLIST NOW!".
  const std::string press = "move 320 330\nwait 20\ndown\nwait 20\nup\nwait 20\n";
  platform::headless::LoadScriptForTest(press + press + "shot crewquality.pcx\nmove 300 428\nwait 20\ndown\nwait 20\nup\nwait 20\n");
  ModifyCrewQuality(table, "AVERAGE");
  EXPECT_EQ(ShipHdr->ships[1].crewQuality, 5);
  EXPECT_EQ(TableCell(*table.ItemAt(0), 3), "Elite");
  golden::CheckFrame("crewquality");

  // A right press steps down, and Esc still applies what is shown.
  platform::headless::LoadScriptForTest("move 320 330\nwait 20\ndown right\nwait 20\nup right\nwait 20\nkey Esc\n");
  ModifyCrewQuality(table, "Elite");
  EXPECT_EQ(ShipHdr->ships[1].crewQuality, 4);
  EXPECT_EQ(TableCell(*table.ItemAt(0), 3), "Crack");
  ShipHdr.reset();
}

}  // namespace
