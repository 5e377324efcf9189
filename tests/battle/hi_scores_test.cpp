// The high-score table and its exchange files.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "battle_support.h"
#include "battle/hi_scores.h"

namespace {

HiScoreEntry Entry(int16_t score, const char* name) {
  HiScoreEntry e;
  e.score = score;
  // snprintf cuts a longer name to the field's room and still ends it with a NUL, so tests can
  // compare it as a C string.
  std::snprintf(e.name, sizeof e.name, "%s", name);
  return e;
}

long Size(const char* name) { return static_cast<long>(std::filesystem::file_size(name)); }

TEST(HiScores, TableRoundTripAndLayout) {
  BattleScratch scratch;
  // An empty table is still written: the file is then the count byte alone, and loading it returns
  // 0.
  SaveHiScores(nullptr, 0, 1);
  EXPECT_EQ(Size("HISCORES"), 1);
  HiScoreEntry table[kHiScoreEntries];
  EXPECT_EQ(LoadHiScores(table, 1), 0);

  const HiScoreEntry entries[2] = {Entry(-5, "Decatur"), Entry(300, "Hull")};
  SaveHiScores(entries, 2, 1);
  std::ifstream in("HISCORES", std::ios::binary);
  const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  // The count byte comes first. Each entry is its score in two bytes, low byte first, the name's
  // length in four, then the letters without a NUL: -5 is FB FF, and 300 is 0x012C, so 2C 01.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{2, 0xFB, 0xFF, 0x2C, 0x01, 7, 0, 0, 0, 'D', 'e', 'c', 'a', 't', 'u', 'r',
                                         4, 0, 0, 0, 'H', 'u', 'l', 'l'}));
  ASSERT_EQ(LoadHiScores(table, 1), 2);
  EXPECT_EQ(table[0].score, -5);
  EXPECT_STREQ(table[1].name, "Hull");
  EXPECT_TRUE(std::filesystem::exists("HISCORES"));
  EXPECT_FALSE(std::filesystem::exists("HISCORES.new"));
}

TEST(HiScores, ExchangeFilesAreNumberedAndTakenAwayWhenRead) {
  BattleScratch scratch;
  const HiScoreEntry one = Entry(120, "Porter");
  const HiScoreEntry two = Entry(80, "Bainbridge");
  SaveHiScores(&one, 1, 2);
  SaveHiScores(&two, 1, 2);
  EXPECT_TRUE(std::filesystem::exists("1.~hi"));
  EXPECT_TRUE(std::filesystem::exists("2.~hi"));
  HiScoreEntry got[1];
  // The third argument is the room in got. Each load takes one file, lowest number first, and
  // deletes it, so the third load finds nothing.
  ASSERT_EQ(LoadHiScores(got, 2, 1), 1);
  EXPECT_STREQ(got[0].name, "Porter");
  EXPECT_FALSE(std::filesystem::exists("1.~hi"));
  ASSERT_EQ(LoadHiScores(got, 2, 1), 1);
  EXPECT_STREQ(got[0].name, "Bainbridge");
  EXPECT_EQ(LoadHiScores(got, 2, 1), 0);
}

TEST(HiScores, BadFilesNeitherOverflowNorHangTheMerge) {
  BattleScratch scratch;
  // More entries than the table holds: only the table's room is filled.
  std::vector<HiScoreEntry> many(20, Entry(1, "Crew"));
  SaveHiScores(many.data(), 20, 2);
  HiScoreEntry one[1] = {Entry(0, "Kept")};
  EXPECT_EQ(LoadHiScores(one, 2, 1), 1);

  // A cut-short exchange file reads as nothing and is gone afterwards.
  std::ofstream("1.~hi", std::ios::binary).write("\x03\x01", 2);
  // The file promises three entries but ends after one byte of the first score.
  EXPECT_EQ(LoadHiScores(one, 2, 1), 0);
  EXPECT_FALSE(std::filesystem::exists("1.~hi"));

  // A name longer than its room is the fatal error, and the file does not come back.
  std::ofstream("1.~hi", std::ios::binary).write("\x01\x05\x00\x1F\x00\x00\x00", 7);
  // The bytes give one entry with a score of 5 and a name length of 0x1F, which is 31 against a
  // room of 30. The length alone raises the error, so no letters follow it.
  EXPECT_EQ(FatalText([&] { LoadHiScores(one, 2, 1); }),
            "* ERROR: LoadHiScores wants to read 31 bytes into a buffer 30 long\n");
  EXPECT_FALSE(std::filesystem::exists("1.~hi"));

  // An empty stored name leaves the entry's name.
  const std::vector<uint8_t> unnamed = {1, 9, 0, 0, 0, 0, 0};
  std::ofstream("HISCORES", std::ios::binary).write(reinterpret_cast<const char*>(unnamed.data()), 7);
  HiScoreEntry table[kHiScoreEntries] = {Entry(0, "Kept")};
  ASSERT_EQ(LoadHiScores(table, 1), 1);
  EXPECT_EQ(table[0].score, 9);
  EXPECT_STREQ(table[0].name, "Kept");
}

}  // namespace
