// The resume screen: saved games or e-mail games, Resume and its mode, deleting, and the
// screen without any saved game.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/globals.h"
#include "frontend/front_fixture.h"
#include "frontend/resume.h"
#include "frontend/screens.h"
#include "toolkit/msgbox.h"

namespace {
using front_test::FrontTest;
namespace fs = std::filesystem;

// Fixture with two saved games and one e-mail game, so that the length of the list alone tells
// which type it shows.
class Resume : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    WriteGameFile("TOLM0001.res", "Saved one");
    WriteGameFile("TOLM0002.res", "Saved two");
    WriteGameFile("TOLM0003.pbe", "By post");
    // Answers with answer_ as it stands when the question comes, which is yes unless a test
    // changes it.
    scene_list_for_test::SetAsk([this](const std::string&, const std::string& text) {
      asked_.push_back(text);
      return answer_;
    });
  }
  RESSCEN_SCR& Open() {
    screen_ = std::make_unique<RESSCEN_SCR>();
    screen_->CreateWindow();
    return *screen_;
  }
  // Sets the state back to this screen before each script, because an earlier run may have left it
  // at the cabin or at leaving.
  void Run(const std::string& script) {
    GameSetup->screens->state = kScreenResume;
    Script(script);
    HandleResScen(*screen_);
  }
  std::unique_ptr<RESSCEN_SCR> screen_;
  std::vector<std::string> asked_;
  uint8_t answer_ = kAnswerYes;
};

TEST_F(Resume, OpensOnTheSavedGamesWhateverCameBefore) {
  // Set to e-mail beforehand, so that the saved type found afterwards must come from opening the
  // screen.
  GameSetup->gameType = kGameEmail;
  RESSCEN_SCR& screen = Open();
  EXPECT_EQ(GameSetup->gameType, kGameSaved);
  EXPECT_EQ(screen.list->Count(), 2);
}

TEST_F(Resume, SwitchingTypesRebuildsTheListOncePerChange) {
  RESSCEN_SCR& screen = Open();
  ASSERT_EQ(screen.listBuilds, 1);
  // Opening builds the list once and the first Alt+E a second time. The repeated Alt+E changes
  // nothing, so the count stays at 2 until Alt+S makes it 3.
  Run("key Alt+E\nkey Alt+E\nkey Alt+X");
  EXPECT_EQ(screen.listBuilds, 2);
  EXPECT_EQ(GameSetup->gameType, kGameEmail);
  ASSERT_EQ(screen.list->Count(), 1);
  EXPECT_EQ(screen.list->Head()->Text(), "By post");
  Run("key Alt+S\nkey Alt+X");
  EXPECT_EQ(screen.listBuilds, 3);
  EXPECT_EQ(screen.list->Count(), 2);
  EXPECT_EQ(GameSetup->screens->state, kScreenCabin);
}

// The mode follows the type of the list: saved games give kModeResume, and after Alt+E the same
// Enter gives kModeEmail. The stem shows which row was taken, TOLM0002 after one Down.
TEST_F(Resume, ResumeLeavesForTheGameOfTheListsType) {
  const struct {
    const char* script;
    int8_t mode;
    const char* stem;
  } cases[] = {
      {"key Enter", kModeResume, "TOLM0001"},
      {"key Alt+R", kModeResume, "TOLM0001"},
      {"key Down\nclick 250 445", kModeResume, "TOLM0002"},
      {"click 60 75\nclick 60 75", kModeResume, "TOLM0001"},
      {"key Alt+E\nkey Enter", kModeEmail, "TOLM0003"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // Put back for each case, or the mode left by the one before could pass for this one's result.
    GameSetup->mode = kModeFrontEnd;
    Open();
    Run(c.script);
    EXPECT_EQ(GameSetup->mode, c.mode);
    EXPECT_EQ(GameSetup->screens->state, kScreenLeave);
    EXPECT_STREQ(GameSettings->fileStem, c.stem);
  }
}

// The e-mail game stays on disk, so this also shows that the saved list does not fall back on it.
TEST_F(Resume, WithoutSavedGamesNothingResumesAndNothingIsAsked) {
  fs::remove("SCENARIO/TOLM0001.res");
  fs::remove("SCENARIO/TOLM0002.res");
  Open();
  Run("key Enter\nkey Alt+R\nclick 60 75\nwait 5\nclick 60 75\nkey Del\nkey Alt+D\nkey Esc");
  EXPECT_EQ(GameSetup->mode, kModeFrontEnd);
  EXPECT_EQ(GameSetup->screens->state, kScreenCabin);
  EXPECT_TRUE(asked_.empty());
}

TEST_F(Resume, AfterADeleteResumeTakesTheNewSelection) {
  Open();
  // The delete is confirmed by answer_, and Enter follows with no new selection made, so the list
  // itself must have moved on to the remaining game.
  Run("key Del\nkey Enter");
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], "Delete the Scenario \"Saved one\"?");
  EXPECT_FALSE(fs::exists("SCENARIO/TOLM0001.res"));
  EXPECT_STREQ(GameSettings->fileStem, "TOLM0002");
  EXPECT_EQ(GameSetup->mode, kModeResume);
}

TEST_F(Resume, AnUnknownResumeTypeEndsTheProgram) {
  RESSCEN_SCR& screen = Open();
  // 20 is no known resume type. FatalText runs the call and returns the message it ends with.
  EXPECT_EQ(FatalText([&] { screen.SetResumeType(20); }), "Unable to identify Resume type in ResumeScenario screen!\n");
}

}  // namespace
