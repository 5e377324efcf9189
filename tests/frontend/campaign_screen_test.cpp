// The campaign screen on the headless screen: its two lists and their keys, Begin Cruise
// with and without a captain's name, resuming and deleting a captain, and Quit.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/game_setup.h"
#include "battle/globals.h"
#include "campaign/begin_cruise.h"
#include "campaign/campaign_screen.h"
#include "campaign/cruise_data.h"
#include "frontend/front_fixture.h"
#include "frontend/screens.h"
#include "services/globals.h"
#include "services/notice.h"
#include "toolkit/msgbox.h"
#include "platform/headless/script.h"
#include "support/golden_frame.h"
#include "toolkit/kit.h"
#include "battle/hi_scores.h"

namespace {
using front_test::FrontTest;
namespace fs = std::filesystem;

// Drives the campaign screen by handing keys straight to its commands, without its event loop, so
// each test can look at the screen's state between two keys.
class CampaignScreen : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    fs::copy_file(fs::path(TOLM_GAME_DIR) / "ship.ref", dir_.path() / "ship.ref");
    // The tests tell where a command led by this state, so it has to start as the campaign screen:
    // unchanged means that the player is still here.
    GameSetup->screens->state = kScreenCampaign;
  }
  void TearDown() override {
    screen_.reset();
    FrontTest::TearDown();
  }
  // A saved campaign of a captain: its game file and a header with the saved mark.
  static void SaveCaptain(const std::string& captain) {
    // BeginCruise writes the game file under a name that it leaves in GameSettings->fileStem. The
    // header is then written with its saved mark set, which puts the captain among those that can
    // be resumed.
    GameSetup->gameType = kGameCampaign;
    ASSERT_TRUE(BeginCruise(LoadShipRoster(kRosterUs)[3], captain));
    CruiseData data;
    data.state.saved = 1;
    data.SaveHdr();
    // Drops the battle that BeginCruise made, so the screen opens without one. GameSettings stays,
    // and the tests read the file stem from it.
    Status.reset();
    ShipHdr.reset();
  }
  CAMPAIGN_SCR& Open() {
    screen_ = std::make_unique<CAMPAIGN_SCR>();
    screen_->Init();
    return *screen_;
  }
  // A key as the window reports it: with the control whose hotkey it is.
  bool Key(int key) {
    // Returns true while the screen stays open and false once a command leaves it. A key that
    // gives no command, id 0, counts as staying.
    WinEvent event;
    event.key = key;
    CtrlHeader* control = screen_->window->FindByKey(key, true);
    const int id = screen_->CommandOf(control, event);
    return id == 0 || screen_->OnCommand(id, event);
  }
  void Type(const std::string& text) {
    // The cast keeps a character above 127 from becoming a negative key.
    for (char c : text) Key(static_cast<unsigned char>(c));
  }
  std::unique_ptr<CAMPAIGN_SCR> screen_;
};

TEST_F(CampaignScreen, TheShipListIsAlphabeticalAndEachLineNamesItsRosterShip) {
  Open();
  ListBox* list = screen_->shipList;
  ASSERT_EQ(list->Count(), kUsRosterSize);
  std::string previous;
  for (int i = 0; i < list->Count(); ++i) {
    const ListBoxItem* item = list->ItemAt(i);
    const std::string text(item->Text());
    EXPECT_LE(previous, text);
    // The list is sorted but the roster isn't, so a line's place says nothing about its ship; the
    // user value holds the index in the roster.
    const READ_SHIPREF& ship = screen_->usRoster[static_cast<size_t>(item->userValue)];
    // A match by rfind at position 0 means that the text starts with the ship's name and guns; the
    // rest of the line is left open.
    EXPECT_EQ(text.rfind(ship.name + " - " + std::to_string(ship.data.guns) + " Gun ", 0), 0u) << text;
    previous = text;
  }
  // The first line is chosen on opening, and selectedEntry holds its roster index, not its line
  // number.
  EXPECT_EQ(screen_->selectedEntry, list->ItemAt(0)->userValue);
}

TEST_F(CampaignScreen, BeginCruiseWantsACaptainsName) {
  Open();
  Key(0x5000);  // Down: the second ship of the list
  const READ_SHIPREF& chosen = screen_->usRoster[static_cast<size_t>(screen_->selectedEntry)];
  notice::ClearRecorded();
  // Enter without a name gives a notice and stays on the screen, and no game file is written.
  EXPECT_TRUE(Key(13));
  ASSERT_EQ(notice::Recorded().size(), 1u);
  EXPECT_EQ(notice::Recorded()[0].title, "Begin Cruise");
  EXPECT_EQ(notice::Recorded()[0].text, "The " + chosen.name + " must be registered under a Captain before it can sail!");
  EXPECT_TRUE(fs::is_empty("SCENARIO"));

  Type(" ");  // a name never starts with a blank
  Type("Stephen Decatur of the Brig Argus, long name");
  EXPECT_EQ(screen_->nameField->Text(), std::string("Stephen Decatur of the Brig A"));  // 29 characters
  // With a name Enter leaves for the logbook. The cut name becomes the game's title, and the new
  // campaign is on disk and in memory with no victory points yet.
  EXPECT_FALSE(Key(13));
  EXPECT_EQ(GameSetup->screens->state, kScreenLogbook);
  EXPECT_EQ(std::string(GameSettings->title), "Stephen Decatur of the Brig A");
  EXPECT_TRUE(fs::exists(fs::path("SCENARIO") / (std::string(GameSettings->fileStem) + ".cpn")));
  ASSERT_TRUE(ShipHdr);
  EXPECT_EQ(ShipHdr->ships[0].victoryPoints, 0);
}

TEST_F(CampaignScreen, ModesSwapTheListsAndTheDeleteMark) {
  SaveCaptain("William Bainbridge");
  SaveCaptain("Isaac Hull");
  Open();
  EXPECT_EQ(screen_->captainCount, 2);
  EXPECT_EQ(screen_->listMode, kModeShips);
  EXPECT_TRUE(screen_->deleteRegion->flags & kDeleteMarkShips);
  // Del goes by the list in use: with the ships listed it must not touch a captain, though two are
  // saved.
  Key(0x5300);  // Del in the ship list's mode deletes nothing
  EXPECT_EQ(screen_->captainCount, 2);

  Key(0x1300);  // Alt+R
  EXPECT_EQ(screen_->listMode, kModeCaptains);
  EXPECT_TRUE(screen_->deleteRegion->flags & kDeleteMarkCaptains);
  EXPECT_FALSE(screen_->deleteRegion->flags & kDeleteMarkShips);
  EXPECT_TRUE(screen_->captainList->On());
  // The letter has to be lost, not kept for later: the name field is checked to be empty once the
  // ships are back.
  Type("x");  // the name field takes nothing while the captains are listed
  Key(0x3100);  // Alt+N
  EXPECT_EQ(screen_->listMode, kModeShips);
  EXPECT_TRUE(screen_->nameField->On());
  EXPECT_TRUE(screen_->nameField->Text().empty());
  EXPECT_FALSE(Key(27));  // Esc is Quit
  EXPECT_EQ(GameSetup->screens->state, kScreenCabin);
}

TEST_F(CampaignScreen, ACaptainIsResumedOrDeletedWithHisFiles) {
  SaveCaptain("Isaac Hull");
  // Each stem is copied at once, because the next SaveCaptain puts another one into GameSettings.
  const std::string hull = GameSettings->fileStem;
  SaveCaptain("William Bainbridge");
  const std::string bainbridge = GameSettings->fileStem;
  std::vector<uint8_t> answers;
  // Answers the question in place of the player. Each question takes one answer from the front,
  // and its text must be the one about deleting a captain.
  scene_list_for_test::SetAsk([&](const std::string&, const std::string& text) {
    EXPECT_EQ(text.rfind("Delete Captain \"", 0), 0u);
    const uint8_t a = answers.front();
    answers.erase(answers.begin());
    return a;
  });
  Open();
  Key(0x1300);
  // The captain list is in alphabetical order: Isaac Hull, then William Bainbridge.
  answers = {kAnswerNo};
  // Answered with No, the deletion leaves both of the captain's files in place.
  Key(0x5300);
  for (const char* ext : {".cpn", ".hdr"}) EXPECT_TRUE(fs::exists(fs::path("SCENARIO") / (hull + ext)));
  answers = {kAnswerYes};
  // Yes removes the game file and the header together, and the other captain's game file isn't
  // touched.
  Key(0x5300);
  for (const char* ext : {".cpn", ".hdr"}) EXPECT_FALSE(fs::exists(fs::path("SCENARIO") / (hull + ext))) << ext;
  EXPECT_TRUE(fs::exists(fs::path("SCENARIO") / (bainbridge + ".cpn")));

  // Only Bainbridge is left in the list, so Down then Enter can resume no one else.
  Key(0x5000);
  EXPECT_FALSE(Key(13));
  EXPECT_EQ(GameSetup->screens->state, kScreenLogbook);
  EXPECT_EQ(std::string(GameSettings->fileStem), bainbridge);
  EXPECT_EQ(std::string(GameSettings->title), "William Bainbridge");
  // SaveCaptain dropped both, so finding them here shows that resuming loaded the battle from the
  // files.
  EXPECT_TRUE(Status && ShipHdr);
}

TEST_F(CampaignScreen, WithoutSavedCaptainsResumeShowsAnEmptyListAndBeginDoesNothing) {
  Open();
  Key(0x1300);
  EXPECT_EQ(screen_->captainList->Count(), 0);
  // With no line to act on, Del and Enter both do nothing and the screen stays open.
  EXPECT_TRUE(Key(0x5300));
  EXPECT_TRUE(Key(13));
  EXPECT_EQ(GameSetup->screens->state, kScreenCampaign);
}

TEST_F(CampaignScreen, TheCabinLeadsHereAndQuitLeadsBackWithNoBattleLeft) {
  // A battle left over from before the visit; it must be gone by the time the front end ends.
  Status = std::make_unique<GAMESTATUS>();
  ShipHdr = std::make_unique<SHIPCLASSHDR>(1);
  // Goes from the cabin to the campaign screen, back with Esc, then out of the cabin, all through
  // the screen manager's own loop.
  Script("key Alt+C\nwait 200\nkey Esc\nwait 200\nkey Alt+X");
  GameSetup->screens->state = kScreenCabin;
  GameSetup->screens->Run();
  EXPECT_EQ(GameSetup->mode, kModeQuit);
  EXPECT_EQ(GameSetup->gameType, kGameCampaign);
  EXPECT_EQ(Status, nullptr);
  EXPECT_EQ(ShipHdr, nullptr);
}

TEST_F(CampaignScreen, GoldenFramesOfBothModesWithTheHighScores) {
  SaveCaptain("William Bainbridge");
  SaveCaptain("Isaac Hull");
  HiScoreEntry table[3];
  const std::pair<int, const char*> scores[] = {{212, "Isaac Hull"}, {140, "Stephen Decatur"}, {35, "Jacob Jones"}};
  for (int i = 0; i < 3; ++i) {
    table[i].score = static_cast<int16_t>(scores[i].first);
    std::snprintf(table[i].name, sizeof table[i].name, "%s", scores[i].second);
  }
  // Written before the screen opens, so the scores are there for it to show.
  SaveHiScores(table, 3, 1);
  Open();
  Type("Oliver Perry");
  for (const char* frame : {"campaign_ships", "campaign_captains"}) {
    // The ship list is the first frame; Alt+R then turns the same screen to its captains for the
    // second.
    if (std::string(frame) == "campaign_captains") Key(0x1300);
    platform::headless::LoadScriptForTest(std::string("shot ") + frame + ".pcx");
    // No event loop runs here, so these polls are what let the script take its shot before the
    // frame is compared.
    kit::KeyWaiting();
    kit::KeyWaiting();
    golden::CheckFrame(frame);
  }
}

}  // namespace
