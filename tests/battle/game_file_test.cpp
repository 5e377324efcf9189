// Game files: names, the save and load round trip, the lists, the save dialogue and damaged
// files.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>

#include <sys/resource.h>

#include "battle_support.h"
#include "battle/battle_ui.h"
#include "battle/game_file.h"
#include "battle/game_file_codec.h"
#include "battle/sailing.h"
#include "services/random.h"

namespace {

// A file that can't be opened comes back as an empty vector, so check the size before passing the
// result to Word.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file, and the stream closes on return, so a LoadTurn called next sees every
// byte.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Touch(const std::string& path) { std::ofstream(path).put('x'); }

// Reads four bytes lowest first: 13 00 00 00 in hex gives 19. The caller must make sure that at +
// 3 is inside the vector. The cast on the top byte matters: a value of 0x80 or more shifted by 24
// as a plain int would overflow the sign bit.
uint32_t Word(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Gives each test its own directory and settings. gtest builds a new fixture object per test, so
// the scratch member has changed directory before SetUp runs, and its destructor clears the
// globals after TearDown.
class GameFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSetup = std::make_unique<GAMESETUP>();
    GameSettings = std::make_unique<GAMESETTINGS>();
    Use(kGameSaved, "TOLM0100", "Test battle");
  }
  // Sets what SaveTurn works from. The type decides the extension (.res saved, .scn scenario, .pbe
  // email, .cpn campaign), the stem the rest of the file name, and the title goes into the header.
  // snprintf cuts a text that is too long and still terminates it.
  void Use(int8_t type, const char* stem, const char* title) {
    GameSetup->gameType = type;
    std::snprintf(GameSettings->fileStem, sizeof GameSettings->fileStem, "%s", stem);
    std::snprintf(GameSettings->title, sizeof GameSettings->title, "%s", title);
  }
  // Twelve ships: ship 3 fouled with ship 9, ship 0 with a plotted path, ship 11 under
  // computer control with its movement memory.
  void MakeTwelve() {
    // Ships 0 to 5 are side 1 and 6 to 11 side 2, so the fouled pair 3 and 9 are enemies.
    MakeBattle(6, 6);
    Status->windDirection = EAST;
    Status->turn = 7;
    for (int i : {3, 9}) {
      auto& set = ShipHdr->ships[static_cast<size_t>(i)].fouledWith;
      // Each ship owns its own set, and each set includes the ship itself. Twelve bits take two
      // bytes, which is the 2 * 2 in the file size checked below.
      set = std::make_unique<bitVector>(12);
      set->Set(3);
      set->Set(9);
    }
    SHIPCLASS& first = ShipHdr->ships[0];
    first.CreatePath();
    first.path->AddMove(NO_MOVE, 0, std::nullopt, 0, LEG_NEW);
    first.path->AddMove(FORWARD, 10, std::nullopt, 0, LEG_NEW);
    first.path->AddMove(PORT_TURN, 10, std::nullopt, 0, LEG_NEW);
    first.path->stones[100].knots = 99;  // stale stone past the count: never stored
    SHIPCLASS& computer = ShipHdr->ships[11];
    computer.aiControl = 7;
    computer.CreateAI();
    computer.ai->moveMemory.samples = 1;
    // 812.5 has an exact float value, so the round trip can't blur it.
    computer.ai->moveMemory.sample[0] = {4, 812.5f};
    ShipHdr->ships[5].SetName("Guerriere");
  }
  BattleScratch scratch;
};

// The extension decides which numbers are taken. With .scn files 0 and 2 present, the scenario
// name falls into the gap at 1, while a saved game starts at 0 because no .res file exists yet.
TEST_F(GameFiles, UniqueFileNameTakesTheFirstFreeNumber) {
  Touch("SCENARIO/TOLM0000.scn");
  Touch("SCENARIO/TOLM0002.scn");
  char stem[9] = {};
  GameSetup->gameType = kGameScenario;
  ASSERT_TRUE(UniqueFileName(stem));
  EXPECT_STREQ(stem, "TOLM0001");
  GameSetup->gameType = kGameSaved;
  ASSERT_TRUE(UniqueFileName(stem));
  EXPECT_STREQ(stem, "TOLM0000");
  GameSettings.reset();  // no preferences yet: scenario names
  ASSERT_TRUE(UniqueFileName(stem));
  EXPECT_STREQ(stem, "TOLM0001");

  // Fills 0 to 9998 and leaves 9999 as the one free number, so the search has to reach the very
  // end of its range.
  for (int n = 0; n < 9999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "SCENARIO/TOLM%04d.res", n);
    Touch(name);
  }
  ASSERT_TRUE(FindFreeStem(stem, ".res"));
  EXPECT_STREQ(stem, "TOLM9999");
  Touch("SCENARIO/TOLM9999.res");
  EXPECT_FALSE(FindFreeStem(stem, ".res"));
  // The buffer still holds a plausible name after a failure, so a caller must go by the return
  // value and not by the stem.
  EXPECT_STREQ(stem, "TOLM9999");
  EXPECT_TRUE(std::filesystem::exists("SCENARIO/TOLM0000.res"));  // nothing is deleted
}

TEST_F(GameFiles, ABattleComesBackAsItWasSaved) {
  MakeTwelve();
  SaveTurn();
  const std::vector<uint8_t> saved = ReadBytes("SCENARIO/TOLM0100.res");
  // Header 4 + 4 + 11; the record: 13 + 12 x 153, per ship 4 + name + 2900 + 4 + 4, plus one
  // set of two bytes for each fouled ship and 11 bytes of memory.
  size_t names = 0;
  for (const SHIPCLASS& s : ShipHdr->ships) names += s.name.size();
  // In numbers: 19 + 13 + 1836 + 34944 is 36812. The names add 77 (nine of 6 letters, two of 7 and
  // one of 9), the two sets 4 and the memory 11, which makes 36904 bytes.
  EXPECT_EQ(saved.size(), 19 + 13 + 12 * 153 + 12 * (4 + 2900 + 4 + 4) + names + 2 * 2 + 11);
  // The first word of a file is the offset of its newest record. After one save that is the end of
  // the header.
  EXPECT_EQ(Word(saved, 0), 19u);

  // Clearing both globals proves that what is checked below was read from the file. The longer
  // title that follows would leave its tail behind if the load didn't end the new one properly.
  Status.reset();
  ShipHdr.reset();
  std::snprintf(GameSettings->title, sizeof GameSettings->title, "A much longer earlier title");
  ASSERT_EQ(LoadTurn("TOLM0100"), 1);
  EXPECT_STREQ(GameSettings->title, "Test battle");
  EXPECT_EQ(Status->turn, 7);
  ASSERT_EQ(ShipHdr->count, 12);
  EXPECT_EQ(ShipHdr->side1Count, 6);
  EXPECT_EQ(ShipHdr->ships[5].name, "GUERRIERE");
  // The saved value plus the one the load adds, which is why the loop before the second save
  // subtracts one.
  EXPECT_EQ(ShipHdr->ships[0].redraw, 2);
  ASSERT_TRUE(ShipHdr->ships[3].fouledWith);
  EXPECT_EQ(ShipHdr->ships[3].fouledWith->count(), 12u);
  EXPECT_TRUE(ShipHdr->ships[3].fouledWith->Test(9));
  EXPECT_FALSE(ShipHdr->ships[4].fouledWith);
  const Path& path = *ShipHdr->ships[0].path;
  EXPECT_EQ(path.count, 3);
  // The back pointer can't come from the file: it has to be set to the ship object that the load
  // has just made.
  EXPECT_EQ(path.ship, &ShipHdr->ships[0]);
  EXPECT_EQ(path.stones[2].moveType, PORT_TURN);
  EXPECT_EQ(path.stones[100], PathStone{});
  ASSERT_TRUE(ShipHdr->ships[11].ai);
  EXPECT_EQ(ShipHdr->ships[11].ai->moveMemory.sample[0].target, 4);
  EXPECT_FLOAT_EQ(ShipHdr->ships[11].ai->moveMemory.sample[0].distance, 812.5f);
  EXPECT_FALSE(ShipHdr->ships[10].ai);

  // Saved again (the load's redraw request taken back), the file is the same to the byte.
  for (SHIPCLASS& s : ShipHdr->ships) --s.redraw;
  // A new stem is needed here. Saving to TOLM0100 again would append a second record, and the
  // files could not be equal.
  Use(kGameSaved, "TOLM0101", "Test battle");
  SaveTurn();
  EXPECT_EQ(ReadBytes("SCENARIO/TOLM0101.res"), saved);
}

TEST_F(GameFiles, EachSaveAppendsAndTheNewestIsLoaded) {
  MakeBattle(1, 1);
  SaveTurn();
  const size_t first = ReadBytes("SCENARIO/TOLM0100.res").size();
  Status->turn = 2;
  SaveTurn();
  const std::vector<uint8_t> bytes = ReadBytes("SCENARIO/TOLM0100.res");
  // The second record begins where the file used to end, and the header now points there.
  EXPECT_EQ(Word(bytes, 0), first);
  // Only the turn number changed, so the second record is as long as the first: the first file
  // less its 19 header bytes. The header is not written twice.
  EXPECT_EQ(bytes.size(), first + (first - 19));
  ASSERT_EQ(LoadTurn("TOLM0100"), 1);
  EXPECT_EQ(Status->turn, 2);
}

TEST_F(GameFiles, EmailFilesCarryTheSeedAndReseedOnLoading) {
  Use(kGameEmail, "TOLM0000", "Mail game");
  MakeBattle(1, 1);
  RandomSeed = 12345;
  game_file::EmailReserved = 77;
  SaveTurn();
  const std::vector<uint8_t> bytes = ReadBytes("SCENARIO/TOLM0000.pbe");
  EXPECT_EQ(Word(bytes, 4), 12345u);
  EXPECT_EQ(Word(bytes, 8), 77u);

  // Takes the first draw that seed 12345 gives, then spoils the seed, the reserved word and the
  // generator. The last check on lrand passes only if the load restarts the generator as well as
  // restoring RandomSeed.
  SeedRandom(12345);
  const int32_t expected = lrand();
  RandomSeed = 1;
  game_file::EmailReserved = 0;
  SeedRandom(999);
  ASSERT_EQ(LoadTurn("TOLM0000"), 1);
  EXPECT_EQ(RandomSeed, 12345);
  EXPECT_EQ(game_file::EmailReserved, 77u);
  EXPECT_EQ(lrand(), expected);

  // In an email file the seed and the reserved word stand where a saved game has its title length,
  // so the list must read the header by file type to find the title.
  const std::vector<FileListEntry> list = FileList(CountFiles(".pbe"), ".pbe");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_STREQ(list[0].title, "Mail game");
  EXPECT_STREQ(list[0].fileName, "TOLM0000.pbe");
}

TEST_F(GameFiles, ScenarioFilesCarryTheirBackground) {
  Use(kGameScenario, "TOLM0003", "Action");
  MakeBattle(1, 1);
  // The carriage return is part of the text and must come back unchanged.
  ShipHdr->description = "Off Halifax.\rA fresh breeze.";
  SaveTurn();
  ShipHdr.reset();
  ASSERT_EQ(LoadTurn("TOLM0003"), 1);
  EXPECT_EQ(ShipHdr->description, "Off Halifax.\rA fresh breeze.");
}

TEST_F(GameFiles, ListsShowUnreadableFilesAndTrustOnlyWhatIsFound) {
  MakeBattle(1, 1);
  Use(kGameSaved, "TOLM0000", "First");
  SaveTurn();
  WriteBytes("SCENARIO/TOLM0001.res", {0xFF, 0, 0, 0, 200, 0, 0, 0});  // title far too long
  WriteBytes("SCENARIO/TOLM0002.res", {4, 0});
  EXPECT_EQ(CountFiles(".res"), 3);
  // Asks for ten entries where three files exist: the count is an upper limit, and the list holds
  // what was found. The checks by index also need the list in file name order.
  const std::vector<FileListEntry> list = FileList(10, ".res");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(list[0].readable);
  EXPECT_FALSE(list[1].readable);
  EXPECT_FALSE(list[2].readable);
  // The result is the index of the entry, or -1. An empty title must not match one of the
  // unreadable entries, and the start of a title is not a match.
  EXPECT_EQ(TitleExists(list, "First", 3), 0);
  EXPECT_EQ(TitleExists(list, "", 3), -1);
  EXPECT_EQ(TitleExists(list, "Firs", 3), -1);
}

TEST_F(GameFiles, ADamagedFileIsRefusedAndNothingChanges) {
  MakeBattle(2, 1);
  ShipHdr->ships[1].CreatePath();
  ShipHdr->ships[1].path->AddMove(NO_MOVE, 0, std::nullopt, 0, LEG_NEW);
  SaveTurn();
  const std::vector<uint8_t> good = ReadBytes("SCENARIO/TOLM0100.res");
  // Offsets into the intact file, used by the cases to hit one field each. The header is 19 bytes,
  // so the record starts at 19, the first ship at 19 + 13 = 32 and the names at 32 + 3 * 153 =
  // 491. A change to the record layout moves these and the offsets in the cases.
  const size_t record = Word(good, 0);
  const size_t ship0 = record + 13;
  const size_t names = ship0 + 3 * 153;
  // Each case changes a fresh copy of the good file. Values are mostly one step past a limit: x is
  // written as 41 42 0F 00, lowest byte first, which is 0x0F4241 or 1000001, and 25 ships on side
  // 1 with the one on side 2 make 26.
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* fatal;  // the start of the fatal text
  } cases[] = {
      {"cut in the header", [](auto& b) { b.resize(6); }, "Damaged game file"},
      {"cut in a record", [](auto& b) { b.resize(b.size() - 100); }, "Damaged game file"},
      {"offset past the end", [](auto& b) { b[3] = 0x7F; }, "Damaged game file"},
      {"offset into the header", [](auto& b) { b[0] = 4; }, "Damaged game file"},
      {"title too long", [](auto& b) { b[4] = 49; }, "* ERROR: LoadTurn wants to read 49 bytes into a buffer 48 long."},
      {"negative side count", [=](auto& b) { b[record + 4] = 0xFF; }, "Damaged game file"},
      {"no ship on side 2", [=](auto& b) { b[record + 5] = 0; }, "Damaged game file"},
      {"26 ships", [=](auto& b) { b[record + 4] = 25; }, "Damaged game file"},
      {"current ship out of range", [=](auto& b) { b[record] = 3; }, "Damaged game file"},
      {"side 3 giving orders", [=](auto& b) { b[record + 1] = 3; }, "Damaged game file"},
      {"wind with two bits", [=](auto& b) { b[record + 10] = 3; }, "Damaged game file"},
      {"rate 8", [=](auto& b) { b[ship0 + 2] = 8; }, "Damaged game file"},
      {"sail rate 0", [=](auto& b) { b[ship0 + 4] = 0; }, "Damaged game file"},
      {"crew quality 6", [=](auto& b) { b[ship0 + 8] = 6; }, "Damaged game file"},
      {"nation 4", [=](auto& b) { b[ship0 + 1] = 4; }, "Damaged game file"},
      {"heading 0", [=](auto& b) { b[ship0 + 24] = 0; }, "Damaged game file"},
      {"ship at x 1000001", [=](auto& b) { b[ship0 + 16] = 0x41; b[ship0 + 17] = 0x42; b[ship0 + 18] = 0x0F; b[ship0 + 19] = 0; },
       "Damaged game file SCENARIO\\TOLM0200.res: ship 0 position x 1000001."},
      {"ship at y -2^31", [=](auto& b) { b[ship0 + 23] = 0x80; }, "Damaged game file"},
      {"grapple target 3", [=](auto& b) { b[ship0 + 51] = 3; }, "Damaged game file"},
      {"broadside target 9", [=](auto& b) { b[ship0 + 129 + 3] = 9; }, "Damaged game file"},
      {"name too long", [=](auto& b) { b[names] = 49; }, "* ERROR: LoadTurn wants to read 49 bytes into a buffer 48 long\n"},
      {"negative name length", [=](auto& b) { b[names + 3] = 0x80; b[names] = 0; },
       "* ERROR: LoadTurn wants to read -2147483648 bytes into a buffer 48 long\n"},
      {"stone count 162", [=](auto& b) { b[names + 4 + 6] = 162; }, "Damaged game file"},
      {"negative stone count", [=](auto& b) { b[names + 4 + 7] = 0x80; }, "Damaged game file"},
      {"set bits not the ship count", [=](auto& b) { b[names + 4 + 6 + 2 + 2898] = 200; }, "Damaged game file"},
      {"memory of 12 bytes", [=](auto& b) { b[names + 4 + 6 + 2 + 2898 + 4] = 12; }, "Damaged game file"},
  };
  // Compared by address after each refusal: a failed load must leave the very same objects in
  // place, not equal replacements.
  const GAMESTATUS* statusBefore = Status.get();
  const SHIPCLASSHDR* shipsBefore = ShipHdr.get();
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    WriteBytes("SCENARIO/TOLM0200.res", bytes);
    EXPECT_EQ(FatalText([] { LoadTurn("TOLM0200"); }).rfind(c.fatal, 0), 0u) << c.what;
    EXPECT_EQ(Status.get(), statusBefore) << c.what;
    EXPECT_EQ(ShipHdr.get(), shipsBefore) << c.what;
  }
  EXPECT_EQ(FatalText([] { LoadTurn("TOLM0999"); }), "Unable to open file SCENARIO\\TOLM0999.res for reading.\n");
  ASSERT_FALSE(notice::Recorded().empty());
  EXPECT_EQ(notice::Recorded().back().title, "File Error");
  EXPECT_EQ(notice::Recorded().back().text, "Unable to open the Scenario file \"SCENARIO\\TOLM0999.res\"!  Aborting game.");
  // The untouched file still loads.
  WriteBytes("SCENARIO/TOLM0200.res", good);
  EXPECT_EQ(LoadTurn("TOLM0200"), 1);
}

TEST_F(GameFiles, RandomDamageIsAlwaysReadOrRefusedNeverOverrun) {
  MakeTwelve();
  SaveTurn();
  const std::vector<uint8_t> good = ReadBytes("SCENARIO/TOLM0100.res");
  // The fixed seed repeats the same damage on every run, so a round number in a failure can be
  // reproduced.
  SeedRandom(2024);
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> bytes = good;
    const int flips = 1 + RandomMod(4);
    for (int k = 0; k < flips; ++k)
      bytes[static_cast<size_t>(RandomMod(static_cast<int32_t>(bytes.size())))] = static_cast<uint8_t>(lrand());
    // One round in four is also cut to a random length, from nothing up to one byte short of the
    // full size.
    if (RandomMod(4) == 0) bytes.resize(static_cast<size_t>(RandomMod(static_cast<int32_t>(bytes.size()))));
    ByteReader in(bytes);
    GameFileHeader header;
    ReadProblem problem;
    std::unique_ptr<GAMESTATUS> status;
    std::unique_ptr<SHIPCLASSHDR> ships;
    // Calls the decoders directly, since a refusal here is a false result and not a fatal end. The
    // order matters: the header gives the offset to seek to, and the record is read from there.
    const bool read = DecodeGameFileHeader(in, kGameSaved, header, problem) && in.Seek(header.newest) &&
                      DecodeTurnRecord(in, kGameSaved, status, ships, problem);
    if (!read) {
      ++refused;
      EXPECT_FALSE(status) << round;
      continue;
    }
    // Damage may hit a harmless value and be accepted. What is accepted must still hold together:
    // the ship count matches the sides, each ship has a path within its capacity, and each fouled
    // set has one bit per ship.
    ASSERT_EQ(ships->count, status->side1Ships + status->side2Ships);
    for (const SHIPCLASS& ship : ships->ships) {
      ASSERT_TRUE(ship.path);
      EXPECT_LE(ship.path->count, Path::kCapacity);
      if (ship.fouledWith) {
        EXPECT_EQ(ship.fouledWith->count(), static_cast<uint32_t>(ships->count));
      }
    }
  }
  // Guards the test itself: a decoder that accepted everything would otherwise pass unnoticed.
  EXPECT_GT(refused, 100);
}

TEST_F(GameFiles, OverlongTitlesAndBackgroundsAreCutToTheirRoom) {
  Use(kGameScenario, "TOLM0004", "");
  MakeBattle(1, 1);
  SaveTurn();
  std::vector<uint8_t> bytes = ReadBytes("SCENARIO/TOLM0004.scn");
  // Rebuild the header with a 45-character title and a 4096-character background.
  const std::vector<uint8_t> record(bytes.begin() + Word(bytes, 0), bytes.end());
  GameFileHeader header;
  // 45 characters pass the 48-byte limit on reading but not the room in the settings, so the title
  // is shortened to 39 and its terminator instead of being refused. The background loses one
  // character in the same way.
  header.title = std::string(45, 'T');
  header.description = std::string(4096, 'd');
  std::vector<uint8_t> file;
  ByteWriter out(file);
  EncodeGameFileHeader(header, kGameScenario, out);
  const uint32_t at = static_cast<uint32_t>(file.size());
  // The header's size is known only once it is encoded, so the record offset is filled in
  // afterwards, lowest byte first, as Word reads it.
  for (int i = 0; i < 4; ++i) file[static_cast<size_t>(i)] = static_cast<uint8_t>(at >> (8 * i));
  file.insert(file.end(), record.begin(), record.end());
  WriteBytes("SCENARIO/TOLM0004.scn", file);
  ASSERT_EQ(LoadTurn("TOLM0004"), 1);
  EXPECT_EQ(std::string(GameSettings->title), std::string(39, 'T'));
  EXPECT_EQ(ShipHdr->description.size(), 4095u);
}

// The save dialogue's questions answered from a script.
class ScriptedUi : public BattleUi {
 public:
  std::vector<std::string> titles;  // one per text entry; "" cancels
  std::vector<int> answers;         // one per Yes/No/Cancel question
  int asked = 0;
  // An empty script cancels just as an empty title does. A used title is removed, so a dialogue
  // that asks again gets the next one.
  bool AskText(const char*, const std::string&, std::string& text, int maxLength) override {
    EXPECT_EQ(maxLength, 29);
    if (titles.empty() || titles.front().empty()) return false;
    text = titles.front();
    titles.erase(titles.begin());
    return true;
  }
  // The script needs one answer for each question, as there is no check for running out. 0 is No,
  // 1 is Yes and 255 is Cancel.
  int AskYesNoCancel(const char*, const std::string& text) override {
    ++asked;
    EXPECT_EQ(text, "This Scenario already exists!  Do you want to overwrite this file?");
    const int a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
};

// Starts each test with one real file on disk, TOLM0005 titled "Old save", which the settings also
// name. The base SetUp must run first because it creates the settings that Use writes to.
class SaveDialogue : public GameFiles {
 protected:
  void SetUp() override {
    GameFiles::SetUp();
    MakeBattle(1, 1);
    Use(kGameSaved, "TOLM0005", "Old save");
    SaveTurn();
    InstallUi(&ui);
  }
  // The hooks belong to this fixture, so they are taken out before it is destroyed.
  void TearDown() override { InstallUi(nullptr); }
  ScriptedUi ui;
};

TEST_F(SaveDialogue, ANewTitleSavesUnderANewStem) {
  ui.titles = {"Fresh"};
  EXPECT_EQ(SaveGame(), 1);
  EXPECT_STREQ(GameSettings->fileStem, "TOLM0000");
  EXPECT_STREQ(GameSettings->title, "Fresh");
  EXPECT_TRUE(std::filesystem::exists("SCENARIO/TOLM0000.res"));
  EXPECT_EQ(ui.asked, 0);
}

TEST_F(SaveDialogue, NoAsksAgainAndYesReplacesTheOldFileAfterSaving) {
  // Two titles are needed because No leads back to the title question. On Yes the game is saved as
  // TOLM0000, the first free name, and the old TOLM0005 is then removed.
  ui.titles = {"Old save", "Old save"};
  ui.answers = {0, 1};
  EXPECT_EQ(SaveGame(), 1);
  EXPECT_EQ(ui.asked, 2);
  EXPECT_FALSE(std::filesystem::exists("SCENARIO/TOLM0005.res"));
  EXPECT_TRUE(std::filesystem::exists("SCENARIO/TOLM0000.res"));
  EXPECT_STREQ(GameSettings->fileStem, "TOLM0000");
}

TEST_F(SaveDialogue, CancelSavesNothing) {
  // Covers both ways out: the empty list cancels at the title, and 255 cancels at the overwrite
  // question. SaveGame returns 255 for either.
  for (std::vector<int> answers : {std::vector<int>{}, std::vector<int>{255}}) {
    ui.titles = answers.empty() ? std::vector<std::string>{""} : std::vector<std::string>{"Old save"};
    ui.answers = answers;
    EXPECT_EQ(SaveGame(), 255);
    EXPECT_EQ(CountFiles(".res"), 1);
    EXPECT_STREQ(GameSettings->fileStem, "TOLM0005");
  }
}

TEST_F(SaveDialogue, ACampaignSaveKeepsPlayingTheWorkingCopy) {
  // Static, so that the lambda can reach it without a capture.
  static std::string copiedFrom;
  game_file::SetCampaignCopy([](const char* oldStem) { copiedFrom = oldStem; });
  Use(kGameCampaign, "TOLM0007", "Captain Hull");
  MakeBattle(1, 0);
  Status->side2Ships = 0;
  ui.titles = {"Captain Porter"};
  EXPECT_EQ(SaveGame(), 1);
  game_file::SetCampaignCopy(nullptr);
  EXPECT_EQ(copiedFrom, "TOLM0007");
  // The named copy went to TOLM0000, but the settings return to the old stem and title, so later
  // saves go on in TOLM0007.
  EXPECT_STREQ(GameSettings->fileStem, "TOLM0007");
  EXPECT_STREQ(GameSettings->title, "Captain Hull");
  ASSERT_TRUE(std::filesystem::exists("SCENARIO/TOLM0000.cpn"));
  // A campaign's cruise record has no enemy yet, and still loads.
  Use(kGameCampaign, "TOLM0000", "");
  ASSERT_EQ(LoadTurn("TOLM0000"), 1);
  EXPECT_STREQ(GameSettings->title, "Captain Porter");
  // The same empty side 2 is refused in a saved game, as the damaged file cases show. The campaign
  // type is what allows it.
  EXPECT_EQ(Status->side2Ships, 0);
}

TEST_F(SaveDialogue, WithoutTheScreensHooksNothingIsSavedOrOverwritten) {
  InstallUi(nullptr);
  const std::vector<uint8_t> before = ReadBytes("SCENARIO/TOLM0005.res");
  EXPECT_EQ(SaveGame(), 255);
  EXPECT_EQ(CountFiles(".res"), 1);
  // The bytes are compared as well as the count, because a stray save would append to this file
  // without adding a new one.
  EXPECT_EQ(ReadBytes("SCENARIO/TOLM0005.res"), before);
  EXPECT_STREQ(GameSettings->fileStem, "TOLM0005");
}

TEST_F(SaveDialogue, NoFreeNameSavesNothing) {
  for (int n = 0; n <= 9999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "SCENARIO/TOLM%04d.res", n);
    // Number 5 is skipped because SetUp has already saved a real game there, and Touch would
    // overwrite it.
    if (n != 5) Touch(name);
  }
  ui.titles = {"Another"};
  EXPECT_EQ(SaveGame(), 255);
  ASSERT_FALSE(notice::Recorded().empty());
  EXPECT_EQ(notice::Recorded().back().title, "File Error");
  EXPECT_STREQ(GameSettings->fileStem, "TOLM0005");
}

TEST_F(GameFiles, PathStonesFarOffTheSeaAreADamagedFile) {
  // The limit itself is still on the sea and one yard more is not. INT32_MIN is included because
  // its sign can't be turned round within 32 bits.
  for (const int32_t x : {1000000, -1000000, 1000001, INT32_MIN}) {
    MakeBattle(1, 1);
    SHIPCLASS& first = ShipHdr->ships[0];
    first.CreatePath();
    first.path->AddMove(NO_MOVE, 0, std::nullopt, 0, LEG_NEW);
    first.path->AddMove(FORWARD, 5, Point{x, 0}, 0, LEG_NEW);
    // SaveTurn appends to an existing file, so each round starts without one. In the first round
    // there is nothing to remove, which is no error.
    std::filesystem::remove("SCENARIO/TOLM0100.res");
    SaveTurn();
    const bool onTheSea = x >= -1000000 && x <= 1000000;
    EXPECT_EQ(FatalText([] { LoadTurn("TOLM0100"); }).rfind(onTheSea ? "<none>" : "Damaged game file", 0), 0u) << x;
  }
}

TEST_F(GameFiles, SaveTurnWithoutTheDirectoryReportsIt) {
  std::filesystem::remove_all("SCENARIO");
  MakeBattle(1, 1);
  EXPECT_EQ(FatalText([] { SaveTurn(); }), "Unable to create file SCENARIO\\TOLM0100.res.\n");
  ASSERT_FALSE(notice::Recorded().empty());
  EXPECT_EQ(notice::Recorded().back().text,
            "Unable to create the Scenario file \"TOLM0100.res\"!  Make sure the subdirectory \"SCENARIO\\\" exists.  "
            "Aborting game.");
}

// A disk that fills up half way through a turn's record: the file size limit stops the
// write a few bytes in.
TEST_F(GameFiles, AnAppendThatFailsSaysSoAndLeavesTheFileAsItWas) {
  MakeBattle(2, 2);
  SaveTurn();
  Status->turn = 9;
  const std::vector<uint8_t> before = ReadBytes("SCENARIO/TOLM0100.res");
  rlimit kept{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &kept), 0);
  // By default this signal ends the process. Ignored, it lets the write fail with an error that
  // SaveTurn can report.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = kept;
  // Leaves room for 10 more bytes, less than the 13 that open a record, so the append breaks off
  // in its first part. Only the soft limit is lowered, which lets the test raise it again.
  tight.rlim_cur = before.size() + 10;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  const std::string fatal = FatalText([] { SaveTurn(); });
  // Restored before the checks, so that a failing one can't leave the limit on for the tests that
  // follow.
  setrlimit(RLIMIT_FSIZE, &kept);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(fatal, "Unable to write to file SCENARIO\\TOLM0100.res.\n");
  ASSERT_FALSE(notice::Recorded().empty());
  EXPECT_EQ(notice::Recorded().back().text, "Unable to write to the Scenario file \"TOLM0100.res\"!  Aborting game.");
  // The few bytes that did get written must be gone again and the header must still point to the
  // first record, which is why the load below finds the earlier turn.
  EXPECT_EQ(ReadBytes("SCENARIO/TOLM0100.res"), before);
  ASSERT_EQ(LoadTurn("TOLM0100"), 1);
  EXPECT_NE(Status->turn, 9);
}

}  // namespace
