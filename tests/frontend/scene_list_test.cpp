// The game-file lists: which names are listed, the order and the preselected file, titles
// cut to the list's width, damaged headers left out, and deleting and choosing a file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "battle/game_file.h"
#include "battle/globals.h"
#include "frontend/front_fixture.h"
#include "frontend/scene_list.h"
#include "services/font.h"
#include "toolkit/click.h"
#include "toolkit/kit.h"
#include "toolkit/msgbox.h"

namespace {
using front_test::FrontTest;
namespace fs = std::filesystem;

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void PutWord(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

class SceneList : public FrontTest {
 protected:
  // A screen with a list, built for the current game type.
  void Build(int8_t gameType) {
    GameSetup->gameType = gameType;
    screen_ = std::make_unique<SCENARIOS>();
    screen_->list = new ListBox(2, 65, 44, 11, 11, 4, 0, true, 3, 4, true);
    screen_->window.reset(new Window(0, 0, 639, 479, 1, 208, 0, 3, false));
    CountSceneFiles(*screen_, GameTypeExtension(gameType));
    if (screen_->fileCount) BuildSceneList(*screen_);
    screen_->window->AddControl(screen_->list);
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (ListBoxItem* i = screen_->list->Head(); i; i = i->next) titles.emplace_back(i->Text());
    return titles;
  }
  std::string SelectedFile() const { return screen_->entries[static_cast<size_t>(screen_->selectedEntry)].fileName; }
  std::unique_ptr<SCENARIOS> screen_;
};

TEST_F(SceneList, ListedByTitleWithThePreferencesFileSelected) {
  WriteGameFile("TOLM0001.scn", "Trafalgar");
  WriteGameFile("TOLM0002.scn", "Nile");
  WriteGameFile("TOLM0003.scn", "Copenhagen");
  std::snprintf(GameSettings->fileStem, sizeof GameSettings->fileStem, "TOLM0002");
  Build(kGameScenario);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Copenhagen", "Nile", "Trafalgar"}));
  EXPECT_EQ(SelectedFile(), "TOLM0002.scn");
  EXPECT_EQ(screen_->list->Selected->Text(), "Nile");
  // With a stem that names no file, the first title is selected.
  std::snprintf(GameSettings->fileStem, sizeof GameSettings->fileStem, "OTHER");
  Build(kGameScenario);
  EXPECT_EQ(screen_->list->Selected->Text(), "Copenhagen");
  EXPECT_EQ(SelectedFile(), "TOLM0003.scn");
}

TEST_F(SceneList, OnlyNamesTheGameCanLoadAgainAreListed) {
  const struct {
    const char* name;
    const char* stem;
  } cases[] = {
      {"TOLM0001.scn", "TOLM0001"}, {"NILE.SCN", "NILE"}, {"a_b-c.Scn", "a_b-c"}, {"TOOLONGNAME.scn", ""},
      {"two.dots.scn", ""},         {"sp ace.scn", ""},   {".scn", ""},           {"TOLM0001.res", ""},
      {"TOLM0001.scn.bak", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ListableStem(c.name, ".scn"), c.stem) << c.name;
  WriteGameFile("NILE.scn", "Nile");
  fs::copy_file("SCENARIO/NILE.scn", "SCENARIO/LONGERNAME.scn");
  fs::copy_file("SCENARIO/NILE.scn", "SCENARIO/UPPER.SCN");
  Build(kGameScenario);
  EXPECT_EQ(screen_->fileCount, 2);
  ASSERT_TRUE(SelectScene(*screen_));
  EXPECT_TRUE(std::string(GameSettings->fileStem) == "NILE" || std::string(GameSettings->fileStem) == "UPPER");
}

TEST_F(SceneList, TitlesAreCutToTheListsWidth) {
  const auto tenEach = [](const std::string& t) { return static_cast<int>(t.size()) * 10; };
  EXPECT_EQ(CutToWidth(std::string(40, 'x'), 320, tenEach), std::string(32, 'x'));
  EXPECT_EQ(CutToWidth(std::string(40, 'x'), 300, tenEach), std::string(30, 'x'));
  EXPECT_EQ(CutToWidth("short", 320, tenEach), "short");
  EXPECT_EQ(CutToWidth("abc", 0, tenEach), "");
  // In the list's own font a wide title is cut, the file name is not.
  WriteGameFile("TOLM0001.res", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  Build(kGameSaved);
  ASSERT_EQ(screen_->entries.size(), 1u);
  const std::string& title = screen_->entries[0].title;
  kit::SelectFont(4);
  EXPECT_LT(title.size(), 30u);
  EXPECT_LE(FontStringWidth(title.c_str(), static_cast<int>(title.size())), 320);
  EXPECT_GT(FontStringWidth((title + "W").c_str(), static_cast<int>(title.size()) + 1), 320);
  EXPECT_EQ(screen_->entries[0].fileName, "TOLM0001.res");
}

TEST_F(SceneList, DamagedHeadersAreLeftOutNeverFatal) {
  WriteGameFile("GOOD.scn", "Good", 0, 1, 1, 1, "Background");
  const std::vector<uint8_t> good = ReadBytes("SCENARIO/GOOD.scn");
  // Header: newest, title length 4 "Good", background length 10, the text; then the record.
  const size_t recordAt = 4 + 4 + 4 + 4 + 10;
  struct Fault {
    const char* what;
    std::vector<uint8_t> bytes;
    bool listed;
  };
  auto withTitle = [&](size_t length) {
    std::vector<uint8_t> b(8 + length + 4 + 10);
    PutWord(b, 4, static_cast<uint32_t>(length));
    for (size_t i = 0; i < length; ++i) b[8 + i] = 'T';
    PutWord(b, 8 + length, 10);
    b.insert(b.end(), good.begin() + static_cast<long>(recordAt), good.end());
    PutWord(b, 0, static_cast<uint32_t>(8 + length + 14));
    return b;
  };
  auto withBackground = [&](size_t length) {
    std::vector<uint8_t> b(4 + 4 + 4 + 4 + length, 'b');
    PutWord(b, 4, 4);
    std::memcpy(b.data() + 8, "Good", 4);
    PutWord(b, 12, static_cast<uint32_t>(length));
    b.insert(b.end(), good.begin() + static_cast<long>(recordAt), good.end());
    PutWord(b, 0, static_cast<uint32_t>(16 + length));
    return b;
  };
  auto withCounts = [&](int side1, int side2) {
    std::vector<uint8_t> b = good;
    b[recordAt + 4] = static_cast<uint8_t>(side1);  // the status's side counts
    b[recordAt + 5] = static_cast<uint8_t>(side2);
    return b;
  };
  // A nation the game does not know: the file could never be played, so it is not listed.
  std::vector<uint8_t> badNation = good;
  badNation[recordAt + 13 + 1] = 7;  // the first ship's nation, after its type byte
  std::vector<Fault> faults = {
      {"title of 30", withTitle(30), true},
      {"title of 31", withTitle(31), false},
      {"background of 4096", withBackground(4096), true},
      {"background of 4097", withBackground(4097), false},
      {"short header", std::vector<uint8_t>(good.begin(), good.begin() + 10), false},
      {"record cut off", std::vector<uint8_t>(good.begin(), good.end() - 20), false},
      {"empty file", {}, false},
      {"no ship on side 1", withCounts(0, 1), false},
      {"26 ships", withCounts(13, 13), false},
      {"side 2 of 26", withCounts(1, 26), false},
      {"nation 7", badNation, false},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    fs::remove_all("SCENARIO");
    fs::create_directory("SCENARIO");
    WriteBytes("SCENARIO/FAULT.scn", f.bytes);
    EXPECT_EQ(FatalText([&] { Build(kGameScenario); }), "<none>");
    EXPECT_EQ(screen_->entries.size(), f.listed ? 1u : 0u);
    EXPECT_EQ(screen_->list->Count(), f.listed ? 1 : 0);
    EXPECT_EQ(SelectScene(*screen_), f.listed);
  }
  // The byte the nation fault changes is the first ship's nation.
  badNation[recordAt + 13 + 1] = 3;
  fs::remove_all("SCENARIO");
  fs::create_directory("SCENARIO");
  WriteBytes("SCENARIO/FAULT.scn", badNation);
  Build(kGameScenario);
  ASSERT_EQ(screen_->entries.size(), 1u);
  EXPECT_EQ(screen_->entries[0].nation1, 3);
}

TEST_F(SceneList, SideCountsOfTheRecordAreWhereTheFaultTableWritesThem) {
  // The fault table above relies on the status's first two bytes being the side counts.
  WriteGameFile("GOOD.scn", "Good", 0, 1, 3, 2, "Background");
  const std::vector<uint8_t> b = ReadBytes("SCENARIO/GOOD.scn");
  EXPECT_EQ(b[26 + 4], 3);
  EXPECT_EQ(b[26 + 5], 2);
}

TEST_F(SceneList, NationsComeFromTheFirstShipOfEachSide) {
  WriteGameFile("TOLM0001.scn", "Two to three", 2, 3, 2, 3);
  WriteGameFile("TOLM0002.pbe", "By post", 1, 0, 3, 1);
  Build(kGameScenario);
  ASSERT_EQ(screen_->entries.size(), 1u);
  EXPECT_EQ(screen_->entries[0].nation1, 2);
  EXPECT_EQ(screen_->entries[0].nation2, 3);
  // An e-mail game's header carries the seed and a reserved word before its title.
  Build(kGameEmail);
  ASSERT_EQ(screen_->entries.size(), 1u);
  EXPECT_EQ(screen_->entries[0].title, "By post");
  EXPECT_EQ(screen_->entries[0].nation1, 1);
  EXPECT_EQ(screen_->entries[0].nation2, 0);
}

TEST_F(SceneList, AtMost255FilesAreListed) {
  WriteGameFile("F000.res", "Saved");
  for (int i = 1; i < 300; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "SCENARIO/F%03d.res", i);
    fs::copy_file("SCENARIO/F000.res", name);
  }
  Build(kGameSaved);
  EXPECT_EQ(screen_->fileCount, 255);
  EXPECT_EQ(screen_->list->Count(), 255);
}

TEST_F(SceneList, DeleteAsksAndOnlyYesDeletes) {
  WriteGameFile("TOLM0001.res", "Alpha");
  WriteGameFile("TOLM0002.res", "Beta");
  std::vector<std::string> asked;
  uint8_t answer = kAnswerNo;
  scene_list_for_test::SetAsk([&](const std::string& title, const std::string& text) {
    asked.push_back(title + ": " + text);
    return answer;
  });
  Build(kGameSaved);
  for (uint8_t refused : {kAnswerNo, kAnswerCancel}) {
    answer = refused;
    EXPECT_EQ(DeleteScene(*screen_), -1);
    EXPECT_EQ(screen_->list->Count(), 2);
  }
  EXPECT_EQ(asked.back(), "Delete Scenario: Delete the Scenario \"Alpha\"?");
  answer = kAnswerYes;
  EXPECT_EQ(DeleteScene(*screen_), 1);
  EXPECT_FALSE(fs::exists("SCENARIO/TOLM0001.res"));
  EXPECT_EQ(screen_->filesLeft, 1);
  EXPECT_EQ(SelectedFile(), "TOLM0002.res");
  EXPECT_EQ(DeleteScene(*screen_), 1);
  EXPECT_EQ(screen_->list->Count(), 0);
  EXPECT_FALSE(SelectScene(*screen_));
  // A campaign asks after its captain.
  WriteGameFile("CAPT0001.cpn", "Hull");
  Build(kGameCampaign);
  answer = kAnswerNo;
  DeleteScene(*screen_);
  EXPECT_EQ(asked.back(), "Delete Captain: Delete Captain \"Hull\"?");
}

TEST_F(SceneList, ADoubleClickOnTheSelectedEntryChoosesIt) {
  WriteGameFile("TOLM0001.res", "Alpha");
  WriteGameFile("TOLM0002.res", "Beta");
  Build(kGameSaved);
  ListBox& list = *screen_->list;
  ListBoxItem* first = list.Head();
  // A click on another entry selects it and chooses nothing.
  SceneListClick(1, first->next, &list);
  EXPECT_EQ(list.flags & kFlagChosen, 0);
  // A single click on the selected entry leaves its mark as it was.
  first->mark = 0;
  ResetClickRecord();
  WinEvent click;
  click.clock = 1000;
  click.x = 20, click.y = 70;
  NoteClick(click, &list);
  first->mark ^= 1u;  // what the list's own click did
  SceneListClick(0, first, &list);
  EXPECT_EQ(first->mark, 0u);
  EXPECT_EQ(list.flags & kFlagChosen, 0);
  // The second click of a double click chooses it.
  click.clock = 1200;
  NoteClick(click, &list);
  ASSERT_EQ(ClickKindNow(), kClickDouble);
  SceneListClick(0, first, &list);
  EXPECT_NE(list.flags & kFlagChosen, 0);
}

TEST_F(SceneList, TheOverviewShowsTheBackgroundOrSaysThereIsNone) {
  WriteGameFile("TOLM0001.scn", "Erie", 0, 1, 1, 1, "Perry's squadron meets Barclay's.");
  WriteGameFile("TOLM0002.scn", "Fog", 0, 1, 1, 1, "");
  WriteGameFile("TOLM0003.scn", "Java", 0, 1, 1, 1, "A raw crew.\r\rJava is the faster ship.\rShe rakes.");
  Build(kGameScenario);
  screen_->selectedEntry = 0;
  EXPECT_EQ(HistoricalText(*screen_), "Perry's squadron meets Barclay's.");
  screen_->selectedEntry = 1;
  EXPECT_EQ(HistoricalText(*screen_), "Historical Background information is not provided for this scenario.");
  // The line breaks of the background editor break the lines of the box.
  screen_->selectedEntry = 2;
  EXPECT_EQ(HistoricalText(*screen_), "A raw crew.\n\nJava is the faster ship.\nShe rakes.");
  // The box itself is shown and taken down again with its OK.
  Script("key Enter");
  const std::vector<uint8_t> before = ScreenPixels();
  ShowHistorical(*screen_);
  EXPECT_EQ(ScreenPixels(), before);
}

TEST_F(SceneList, ChoosingCopiesTheStemAndTitleIntoThePreferences) {
  WriteGameFile("TOLM0007.scn", "Lake Erie");
  Build(kGameScenario);
  screen_->selectedEntry = 9;  // out of range: the first entry
  ASSERT_TRUE(SelectScene(*screen_));
  EXPECT_STREQ(GameSettings->fileStem, "TOLM0007");
  EXPECT_STREQ(GameSettings->title, "Lake Erie");
}

}  // namespace
