// The captain's logbook on the headless screen: leaving it with and without saving, the
// working copy of a saved campaign, pages turned and OK only on the last one, and the rule
// that sends the logbook to a battle.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "battle/game_setup.h"
#include "battle/globals.h"
#include "campaign/begin_cruise.h"
#include "campaign/campaign_upkeep.h"
#include "campaign/cruise_data.h"
#include "campaign/logbook.h"
#include "frontend/front_fixture.h"
#include "frontend/screens.h"
#include "platform/headless/script.h"
#include "services/globals.h"
#include "services/random.h"
#include "support/golden_frame.h"
#include "toolkit/kit.h"

namespace {
using front_test::FrontTest;
namespace fs = std::filesystem;

// Answers the logbook's questions from a script: 1 Yes (or OK), 0 No, 255 Cancel.
struct ScriptedDialogue : LogbookDialogue {
  int AskYesNoCancel(const char* title, const std::string& text) override {
    asked.push_back(std::string(title) + ": " + text);
    return Next();
  }
  bool AskText(const char* title, const std::string&, std::string&, int) override {
    asked.push_back(title);
    return Next() == 1;
  }
  int Next() {
    if (answers.empty()) return 255;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  std::deque<int> answers;
  std::vector<std::string> asked;
};

class Logbook : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    fs::copy_file(fs::path(TOLM_GAME_DIR) / "ship.ref", dir_.path() / "ship.ref");
    campaign::InstallFileHooks();
    GameSetup->gameType = kGameCampaign;
    GameSetup->screens->state = kScreenLogbook;
    SeedRandom(1);  // the cruise opens at sea and meets no enemy in its first days
    ASSERT_TRUE(BeginCruise(LoadShipRoster(kRosterUs)[0], "Jacob Jones"));
    stem_ = GameSettings->fileStem;
  }
  void TearDown() override {
    logbook_.reset();
    FrontTest::TearDown();
  }
  LOGBOOK_SCR& Open() {
    logbook_ = std::make_unique<LOGBOOK_SCR>(&dialogue_);
    logbook_->Init();
    return *logbook_;
  }
  bool Command(int id, int key = 1) { return logbook_->OnCommand(id, key, WinEvent{}); }
  static bool Exists(const std::string& stem, const char* ext) {
    return fs::exists(fs::path("SCENARIO") / (stem + ext));
  }
  static std::vector<std::string> Campaigns() {
    std::vector<std::string> stems;
    for (const auto& e : fs::directory_iterator("SCENARIO"))
      if (e.path().extension() == ".cpn") stems.push_back(e.path().stem().string());
    std::sort(stems.begin(), stems.end());
    return stems;
  }
  std::unique_ptr<LOGBOOK_SCR> logbook_;
  ScriptedDialogue dialogue_;
  std::string stem_;
};

TEST_F(Logbook, ANewCampaignOpensOnTheFirstEntryOfTheCruise) {
  Open();
  EXPECT_EQ(logbook_->cruise->state.logCount, 1);
  EXPECT_EQ(logbook_->cruise->date.dayOfYear, 152);  // 31 May 1812
  EXPECT_TRUE(logbook_->cruise->marks.okOffered);
  EXPECT_GT(logbook_->upper->Count(), 0);
  EXPECT_EQ(GameSetup->mode, kModeCampaign);
}

TEST_F(Logbook, QuitAsksWhetherToSaveAndLeavesOnlyWhatWasSaved) {
  struct Case {
    const char* name;
    std::deque<int> answers;  // the quit question, then the save dialogue's name
    bool leaves;
    size_t campaigns;         // .cpn files afterwards
  };
  const Case cases[] = {
      {"cancel", {255}, false, 1},
      {"yes, then the save cancelled", {1, 255}, false, 1},
      {"no", {0}, true, 0},
      {"yes, saved", {1, 1}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator("SCENARIO")) fs::remove(e.path());
    SeedRandom(1);  // a cruise that opens at sea, not with an enemy off the harbour
    ASSERT_TRUE(BeginCruise(LoadShipRoster(kRosterUs)[0], "Jacob Jones"));
    const std::string working = GameSettings->fileStem;
    Open();
    ASSERT_TRUE(Command(kLogOk));  // a second entry in the log
    GameSetup->screens->state = kScreenLogbook;
    dialogue_.answers = c.answers;
    dialogue_.asked.clear();
    EXPECT_EQ(Command(kLogQuit), !c.leaves);
    ASSERT_FALSE(dialogue_.asked.empty());
    EXPECT_EQ(dialogue_.asked[0],
              "Quit Campaign: Retiring from your campaign adventures.  Do you want to save this Campaign first?");
    EXPECT_EQ(GameSetup->screens->state, c.leaves ? kScreenCampaign : kScreenLogbook);
    // Staying keeps the working copy; leaving takes it away, and a saved copy stays.
    EXPECT_EQ(Exists(working, ".cpn"), !c.leaves);
    EXPECT_EQ(Exists(working, ".log"), !c.leaves);
    EXPECT_EQ(Campaigns().size(), c.campaigns);
    logbook_.reset();
  }
}

TEST_F(Logbook, ASavedCampaignSailsOnInANewWorkingCopyThatQuittingThrowsAway) {
  Open();
  ASSERT_TRUE(Command(kLogOk));
  dialogue_.answers = {1};
  ASSERT_TRUE(Command(kLogSaveCampaign));
  logbook_.reset();
  // Leave the working copy as the campaign screen would find it, then open the saved one.
  DeleteBaseFiles();
  const std::vector<std::string> saved = Campaigns();
  ASSERT_EQ(saved.size(), 1u);
  std::snprintf(GameSettings->fileStem, sizeof GameSettings->fileStem, "%s", saved[0].c_str());
  Status.reset();
  ShipHdr.reset();
  Open();
  const std::string working = GameSettings->fileStem;
  EXPECT_NE(working, saved[0]);
  EXPECT_TRUE(Exists(working, ".cpn") && Exists(working, ".hdr") && Exists(working, ".log"));
  EXPECT_EQ(logbook_->cruise->state.saved, 0);
  EXPECT_EQ(logbook_->cruise->state.logCount, 2);

  dialogue_.answers = {0};
  EXPECT_FALSE(Command(kLogQuit));
  EXPECT_EQ(Campaigns(), saved);
  PurgeCampaignFiles();
  EXPECT_EQ(Campaigns(), saved);  // the saved copy is no working copy
}

TEST_F(Logbook, PagesTurnBackAndForthAndOkWorksOnlyOnTheLastPage) {
  Open();
  CRUISE_STATE& s = logbook_->cruise->state;
  // Sail on, away from every sail sighted, until the log holds a few entries.
  for (int step = 0; step < 40 && !(s.logCount >= 3 && logbook_->cruise->marks.okOffered); ++step) {
    ASSERT_NE(s.state, stID_PREPARE_BATTLE);
    ASSERT_TRUE(Command(logbook_->cruise->marks.choice ? kLogDecline : kLogOk));
  }
  const int last = s.logCount;
  ASSERT_GE(last, 3);

  ASSERT_TRUE(Command(kLogPageLeft, 0x4B00));
  EXPECT_EQ(s.pageShown, last - 1);
  EXPECT_TRUE(logbook_->cruise->marks.pageRight & kPageRight);
  EXPECT_FALSE(logbook_->OnLastPage());
  // OK on an earlier page does nothing.
  ASSERT_TRUE(Command(kLogOk));
  EXPECT_EQ(s.logCount, last);

  ASSERT_TRUE(Command(kLogPageLeft, 0x4700));  // Home
  EXPECT_EQ(s.pageShown, 1);
  EXPECT_FALSE(logbook_->cruise->marks.pageLeft);
  ASSERT_TRUE(Command(kLogPageLeft, 0x4B00));  // nothing lies before the first page
  EXPECT_EQ(s.pageShown, 1);

  ASSERT_TRUE(Command(kLogPageRight, 0x4F00));  // End: the live page again
  EXPECT_TRUE(logbook_->OnLastPage());
  EXPECT_TRUE(logbook_->cruise->marks.okOffered || logbook_->cruise->marks.choice);
  if (logbook_->cruise->marks.choice) {
    ASSERT_TRUE(Command(kLogDecline));
  } else {
    ASSERT_TRUE(Command(kLogOk));
  }
  EXPECT_GT(s.logCount, last);
}

// Only the OK region answers in the strip under the page, so the button painted there is that
// region: it reaches each of the region's edges, and the rest of the strip stays plain black.
TEST_F(Logbook, TheOkButtonIsPaintedOverItsRegionAlone) {
  Open();
  ASSERT_TRUE(logbook_->cruise->marks.okOffered);
  const Region& ok = *logbook_->okRegion;
  const std::vector<uint8_t> screen = ScreenPixels();
  const auto at = [&](int x, int y) { return screen[static_cast<size_t>(y) * 640 + x]; };
  const auto inside = [&](int x, int y) { return x >= ok.x1 && x <= ok.x2 && y >= ok.y1 && y <= ok.y2; };
  int litOutside = 0, dark = 0;
  for (int y = 452; y <= 472; ++y)
    for (int x = 327; x <= 616; ++x) {
      if (!inside(x, y)) {
        litOutside += at(x, y) != 0;
        continue;
      }
      const bool corner = (x == ok.x1 || x == ok.x2) && (y == ok.y1 || y == ok.y2);
      const bool edge = x == ok.x1 || x == ok.x2 || y == ok.y1 || y == ok.y2;
      if (edge && !corner) dark += at(x, y) == 0;
    }
  EXPECT_EQ(litOutside, 0) << "something besides the OK button in the strip";
  EXPECT_EQ(dark, 0) << "the button leaves part of its region bare";
}

TEST_F(Logbook, AnEmptiedLowerListLeavesThePageAtOnce) {
  Open();
  const std::vector<uint8_t> blank = ScreenPixels();
  // A sighting sailed away from: its second message stands below the first.
  logbook_->PostLower("We stood off on the larboard tack and by the end of the watch had lost sight of her.");
  logbook_->DrawLower();
  ASSERT_TRUE(ScreenPixels() != blank);
  // The next two days' entry may have no second message of its own to draw over it.
  logbook_->ClearLower();
  EXPECT_FALSE(logbook_->LowerHasLines());
  EXPECT_TRUE(ScreenPixels() == blank) << "the old lines stay on the page";
}

// The two text areas of the page share a strip (the upper one's last rows, the lower one's
// first): whatever a step empties or writes, the book must read as if drawn afresh, with no
// line of an earlier entry left and none of this one's hidden.
TEST_F(Logbook, EachStepLeavesThePageAsTheBookDrawsItAfresh) {
  Open();
  CRUISE_STATE& s = logbook_->cruise->state;
  constexpr int kLeft = 327, kTop = 40, kRight = 616, kBottom = 440;
  const auto page = [] { return Area(kLeft, kTop, kRight, kBottom); };
  // Where two pictures of the page differ, as the rows that differ.
  const auto rowsDiffering = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    std::string rows;
    const size_t width = kRight - kLeft + 1;
    for (size_t at = 0; at < a.size(); at += width)
      if (!std::equal(a.begin() + static_cast<long>(at), a.begin() + static_cast<long>(at + width),
                      b.begin() + static_cast<long>(at)))
        rows += " " + std::to_string(kTop + at / width);
    return rows;
  };
  bool lowerCleared = false, battleAnnounced = false;
  // Sightings approached and enemies offered battle in turn, until the cruise leaves for a
  // battle or ends.
  for (int step = 0; step < 80 && s.state != stID_IN_BATTLE && s.state < stID_CRUISE_OVER; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step << " in state " << int{s.state});
    const bool lowerHadLines = logbook_->lower->Count() > 0;
    const bool choice = logbook_->cruise->marks.choice != 0;
    ASSERT_TRUE(Command(choice ? (step % 3 ? kLogAccept : kLogDecline) : kLogOk) || s.state == stID_IN_BATTLE);
    if (s.state == stID_IN_BATTLE) break;
    lowerCleared |= lowerHadLines && logbook_->lower->Count() == 0;
    battleAnnounced |= s.state == stID_PREPARE_BATTLE && logbook_->lower->Count() > 0;
    const std::vector<uint8_t> shown = page();
    logbook_->Redraw();
    ASSERT_EQ(rowsDiffering(shown, page()), "");
  }
  EXPECT_TRUE(lowerCleared);     // a page whose lower text went
  EXPECT_TRUE(battleAnnounced);  // and a battle offered and taken, told below the contact
}

TEST_F(Logbook, OkLeavesForTheBattleOnlyWithAnEnemyAndTheBattleNotSetAside) {
  struct Case {
    int ships;
    uint8_t pending;
    bool leaves;
  };
  const Case cases[] = {{2, 255, true}, {2, 1, true}, {2, 0, false}, {1, 255, false}, {3, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ships << " ships, pending " << int{c.pending});
    Open();
    MakeBattle(1, c.ships - 1);
    GameSetup->screens->state = kScreenLogbook;
    GameSetup->mode = kModeCampaign;
    logbook_->cruise->state.state = stID_IN_BATTLE;
    logbook_->cruise->state.battlePending = c.pending;
    logbook_->cruise->marks.okOffered = true;
    EXPECT_EQ(Command(kLogOk), !c.leaves);
    EXPECT_EQ(GameSetup->screens->state, c.leaves ? kScreenLeave : kScreenLogbook);
    EXPECT_EQ(GameSetup->mode, kModeCampaign);
    logbook_.reset();
    Status.reset();
    ShipHdr.reset();
  }
}

TEST_F(Logbook, APressOnOkThatStartsTheBattleIsLetGoInTheLogbook) {
  // Released on the battle screen, the press would end the first turn at End Turn, which
  // lies where OK does.
  Open();
  MakeBattle(1, 1);
  logbook_->cruise->state.state = stID_IN_BATTLE;
  logbook_->cruise->marks.okOffered = true;
  Script("move 460 462\ndown\nwait 50\nup\n");
  while (!(platform::MouseButtons() & platform::kLeftButton)) kit::KeyWaiting();
  EXPECT_FALSE(Command(kLogOk, 0));
  EXPECT_EQ(GameSetup->screens->state, kScreenLeave);
  EXPECT_EQ(platform::MouseButtons(), 0);
}

TEST_F(Logbook, ShipsStatusNeedsTheShipAndTheFinalPageKeepsTheDeskWorking) {
  Open();
  Status.reset();
  EXPECT_TRUE(Command(kLogShipStatus));  // nothing to show: nothing happens
  logbook_->cruise->marks.okOffered = true;
  logbook_->ShowFinalPage();
  EXPECT_TRUE(logbook_->finalPage);
  const int count = logbook_->cruise->state.logCount;
  EXPECT_TRUE(Command(kLogOk));
  EXPECT_TRUE(Command(kLogPageLeft, 0x4B00));
  EXPECT_EQ(logbook_->cruise->state.logCount, count);
  EXPECT_EQ(logbook_->cruise->state.pageShown, count);
}

// The shot is taken at the next look at the input.
void Shot(const std::string& name) {
  platform::headless::LoadScriptForTest("shot " + name + ".pcx");
  kit::KeyWaiting();
  kit::KeyWaiting();
}

TEST_F(Logbook, GoldenFramesOfTheOpenBookAndTheFinalPage) {
  Open();
  ASSERT_TRUE(Command(kLogOk));
  ShipHdr->ships[0].victoryPoints = 46;
  logbook_->AddBeatenShipLine(CONQUERED_SHIPS{"Guerriere", 2, 1, 38});
  logbook_->AddBeatenShipLine(CONQUERED_SHIPS{"Little Belt", 5, 0, 20});
  logbook_->Redraw();
  Shot("logbook_page");
  golden::CheckFrame("logbook_page");
  logbook_->ShowFinalPage();
  Shot("logbook_final");
  golden::CheckFrame("logbook_final");
}

}  // namespace
