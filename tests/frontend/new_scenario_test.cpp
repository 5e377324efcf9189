// The new-scenario screen: keys and regions to results, Begin and its set-up, the sides and
// the opponent, and the screen without any scenario.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/globals.h"
#include "frontend/front_fixture.h"
#include "frontend/new_scenario.h"
#include "frontend/screens.h"
#include "platform/video.h"
#include "toolkit/msgbox.h"

namespace {
using front_test::FrontTest;
namespace fs = std::filesystem;

// Fixture with two scenarios on disk. The list shows Copenhagen (TOLM0002) first and selected,
// with Nile (TOLM0001) below it, and the tests count their keys and clicks from that order.
class NewScenario : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    WriteGameFile("TOLM0001.scn", "Nile", 2, 1, 2, 3, "The bay at dusk.");
    WriteGameFile("TOLM0002.scn", "Copenhagen", 3, 1);
    // Records the text of each question and answers no, so a deletion is asked about but not
    // carried out.
    scene_list_for_test::SetAsk([this](const std::string&, const std::string& text) {
      asked_.push_back(text);
      return kAnswerNo;
    });
  }
  // Builds a new screen each time, which reads the directory afresh and resets side and opponent.
  // It must come before Run, which uses screen_.
  MANAGE_NEWSCEN& Open() {
    screen_ = std::make_unique<MANAGE_NEWSCEN>();
    screen_->Init();
    return *screen_;
  }
  // Queues the whole script first, then lets the screen consume it. A script must end with an
  // input that yields a result, such as Alt+X.
  int Run(const std::string& script) {
    Script(script);
    return ManageNewScen(*screen_);
  }
  std::unique_ptr<MANAGE_NEWSCEN> screen_;
  std::vector<std::string> asked_;
};

// A refused delete leaves the screen running, so those scripts need Alt+X to end and must show
// exactly one question. Alt+P, x and Space give no result of their own.
TEST_F(NewScenario, KeysAndRegionsGiveTheirResults) {
  const struct {
    const char* script;
    int result;
    size_t asked;
  } cases[] = {
      {"key Enter", kNewScenBegin, 0},        {"key Alt+B", kNewScenBegin, 0},
      {"key Alt+C", kNewScenCreate, 0},       {"key Alt+E", kNewScenEdit, 0},
      {"key Alt+X", kNewScenQuit, 0},         {"key Esc", kNewScenQuit, 0},
      {"click 400 390", kNewScenBegin, 0},    {"click 30 440", kNewScenCreate, 0},
      {"key Del\nkey Alt+X", kNewScenQuit, 1}, {"key Alt+D\nkey Alt+X", kNewScenQuit, 1},
      {"key Alt+P\nkey x\nkey Space\nkey Alt+X", kNewScenQuit, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // Questions pile up in the fixture, so they are cleared to let the count belong to this case
    // alone.
    asked_.clear();
    Open();
    EXPECT_EQ(Run(c.script), c.result);
    EXPECT_EQ(asked_.size(), c.asked);
  }
}

// Down moves from Copenhagen to Nile, the click at 500,100 falls on the right-hand flag (side 2)
// and the one at 400,265 picks opponent 2. The checks read the globals, because the battle takes
// its choices from there and not from the screen.
TEST_F(NewScenario, BeginCopiesTheChoicesAndStartsTheBattle) {
  NEWSCEN_SCR screen;
  screen.Init();
  // The second title (Nile), the right-hand side, face to face.
  Script("key Down\nclick 500 100\nwait 5\nclick 400 265\nwait 5\nkey Enter");
  HandleNewScen(screen);
  EXPECT_EQ(GameSetup->screens->state, kScreenLeave);
  EXPECT_EQ(GameSetup->mode, kModeNewScenario);
  EXPECT_EQ(GameSetup->humanSide, 2);
  EXPECT_EQ(GameSetup->opponent, 2);
  EXPECT_STREQ(GameSettings->fileStem, "TOLM0001");
  EXPECT_STREQ(GameSettings->title, "Nile");
}

TEST_F(NewScenario, ADoubleClickOnTheSelectedScenarioBeginsIt) {
  Open();
  // The first row is the selected entry (Copenhagen).
  EXPECT_EQ(Run("click 60 75\nclick 60 75"), kNewScenBegin);
  EXPECT_STREQ(GameSettings->fileStem, "TOLM0002");
  // The chosen mark must not outlast the double click that began the scenario.
  EXPECT_EQ(screen_->list->flags & kFlagChosen, 0);
}

TEST_F(NewScenario, TheFlagsSwapWithTheHumanSide) {
  MANAGE_NEWSCEN& screen = Open();
  ASSERT_EQ(screen.humanSide, 1);
  // The two rectangles cover the flag places. Comparing their pixels proves the redraw, which
  // humanSide alone would not.
  const std::vector<uint8_t> left = Area(366, 71, 461, 135), right = Area(490, 71, 585, 135);
  Run("click 520 100\nkey Alt+X");
  EXPECT_EQ(screen.humanSide, 2);
  const std::vector<uint8_t> swappedLeft = Area(366, 71, 461, 135), swappedRight = Area(490, 71, 585, 135);
  EXPECT_NE(swappedLeft, left);
  EXPECT_NE(swappedRight, right);
  // A second click on the human side's flag changes nothing.
  Run("click 520 100\nkey Alt+X");
  EXPECT_EQ(Area(366, 71, 461, 135), swappedLeft);
  // Going back to the left side must restore both places exactly, so no remains of the swapped
  // flags are left.
  Run("click 400 100\nkey Alt+X");
  EXPECT_EQ(screen.humanSide, 1);
  EXPECT_EQ(Area(366, 71, 461, 135), left);
  EXPECT_EQ(Area(490, 71, 585, 135), right);
}

TEST_F(NewScenario, TheOpponentIsChosenOnceAndMarked) {
  MANAGE_NEWSCEN& screen = Open();
  EXPECT_EQ(screen.opponent, 1);
  // Column 371 at rows 240, 263 and 289 samples the three markers: 194 is the chosen one, 255 the
  // others.
  const int dot = platform::Screen().Row(263)[371];
  EXPECT_EQ(platform::Screen().Row(240)[371], 194);
  EXPECT_EQ(dot, 255);
  // Kind 3 is clicked twice in a row to show that repeating a choice neither clears nor moves the
  // mark.
  for (const auto& [script, kind] : {std::pair{"click 400 265", 2}, std::pair{"click 400 290", 3},
                                     std::pair{"click 400 290", 3}, std::pair{"click 400 240", 1}}) {
    Run(std::string(script) + "\nkey Alt+X");
    EXPECT_EQ(screen.opponent, kind) << script;
    const int dots[3] = {240, 263, 289};
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(platform::Screen().Row(dots[k - 1])[371], k == kind ? 194 : 255) << script << " kind " << k;
  }
}

TEST_F(NewScenario, WithoutScenariosBeginAndEditDoNothing) {
  // Removes the fixture's files but keeps an empty directory for the screen to read.
  fs::remove_all("SCENARIO");
  fs::create_directory("SCENARIO");
  MANAGE_NEWSCEN& screen = Open();
  EXPECT_EQ(screen.fileCount, 0);
  const std::vector<uint8_t> emptyLeft = Area(366, 71, 461, 135);
  // The inputs before Alt+X must all pass without a result or a question, so the quit can only
  // come from the last key.
  EXPECT_EQ(Run("key Enter\nkey Alt+E\nclick 400 390\nkey Del\nkey Alt+H\nkey Alt+X"), kNewScenQuit);
  EXPECT_TRUE(asked_.empty());
  // The flag places show the empty flags, not a nation's.
  WriteGameFile("TOLM0003.scn", "Erie", 0, 1);
  // A new screen is needed for the new file to be read; its flag must then differ from the picture
  // saved without scenarios.
  Open();
  EXPECT_NE(Area(366, 71, 461, 135), emptyLeft);
}

TEST_F(NewScenario, CreateAndEditComeBackToAFreshList) {
  NEWSCEN_SCR screen;
  // Reads the directory while it holds two files. The third is written afterwards, so a count of 3
  // below proves a second reading.
  screen.Init();
  // The builder is another part of the game: it says so, and the screen is built anew and
  // reads the directory again.
  WriteGameFile("TOLM0009.scn", "Lake Champlain");
  Script("key Alt+C\nkey Alt+E\nkey Alt+X");
  HandleNewScen(screen);
  EXPECT_EQ(GameSetup->screens->state, kScreenCabin);
  EXPECT_EQ(screen.lastResult, kNewScenQuit);
  ASSERT_NE(screen.manager, nullptr);
  EXPECT_EQ(screen.manager->fileCount, 3);
  // One notice for Create and one for Edit.
  EXPECT_EQ(notice::Recorded().size(), 2u);
  EXPECT_EQ(Status, nullptr);  // the file loaded for editing is let go again
}

}  // namespace
