/*
 * Pins down the campaign files byte by byte: the records, the header, the log, and the copies made
 * when a campaign is opened and saved. Encoders are compared with literal bytes first; the file
 * tests then save through `CruiseData`, check sizes and offsets in the raw file, and load it
 * again. Damaged files are made by changing single bytes of a good one. The global stem decides
 * which campaign a call touches, so tests switch it between calls.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "battle/game_file.h"
#include "campaign/cruise_data.h"
#include "campaign_support.h"

namespace {

TEST(CruiseRecords, EachRecordHasItsExactBytes) {
  std::vector<uint8_t> bytes;
  ByteWriter out(bytes);
  EncodeCruiseDate({3, 1, 152}, out);
  // Two single bytes, then the day of the year as a four-byte word, lowest byte first: 6 bytes in
  // all.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{3, 1, 152, 0, 0, 0}));

  CRUISE_STATE s;
  s.state = 9;
  s.answer = 2;
  s.sighting = 255;
  s.homePort = 1;
  s.saved = 1;
  s.battlePending = 0;
  s.beatenCount = 2;
  s.turn = 0x01020304;
  s.logCount = 5;
  s.pageShown = 4;
  s.ship = {30, {10, 11, 12}, {14, 15}, {4, 5}, -2};
  bytes.clear();
  EncodeCruiseState(s, out);
  ASSERT_EQ(bytes.size(), kCruiseStateBytes);
  // Six single bytes come first, then the beaten count as a word at offset 6 and the turn at
  // offset 10, lowest byte first. The log count and the page shown fill offsets 14 to 21.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 14),
            (std::vector<uint8_t>{9, 2, 255, 1, 1, 0, 2, 0, 0, 0, 4, 3, 2, 1}));
  // The ship's state takes the last 10 of the 32 bytes: eight single bytes, then the crew in two,
  // so -2 is stored as FE FF.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 22, bytes.end()),
            (std::vector<uint8_t>{30, 10, 11, 12, 14, 15, 4, 5, 0xFE, 0xFF}));
  CRUISE_STATE back;
  ByteReader in(bytes);
  ASSERT_TRUE(DecodeCruiseState(in, back));
  EXPECT_EQ(back.turn, s.turn);
  EXPECT_EQ(back.ship.crew, -2);

  LogRecord r;
  r.messageId = 257 * 13;
  r.arguments[0] = -1;
  r.arguments[11] = 7;
  r.argumentCount = 3;
  r.secondKind = 2;
  bytes.clear();
  EncodeLogRecord(r, out);
  ASSERT_EQ(bytes.size(), kLogRecordBytes);
  // The date takes offsets 0 to 5 and the message number 6 to 9. Twelve four-byte arguments start
  // at 10, so the last lies at 10 + 11 * 4 = 54, and the two closing bytes bring the record to 60.
  EXPECT_EQ(WordAt(bytes, 6), 257u * 13);
  EXPECT_EQ(WordAt(bytes, 10), 0xFFFFFFFFu);
  EXPECT_EQ(WordAt(bytes, 54), 7u);
  EXPECT_EQ(bytes[58], 3);
  EXPECT_EQ(bytes[59], 2);

  bytes.clear();
  CONQUERED_SHIPS ship;
  ship.name = "Java";
  ship.type = 1;
  ship.defeated = 1;
  ship.guns = 49;
  EncodeConqueredShip(ship, out);
  // The name isn't part of the 8-byte entry; its word stays 0 here, and the header file stores the
  // text separately.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 0, 0, 1, 1, 49, 0}));
}

TEST(CruiseHeader, RoundTripsAndKeepsItsLayout) {
  CampaignScratch scratch;
  CruiseData cruise;
  cruise.date = {0, 0, 152};
  cruise.state.logCount = 3;
  cruise.SaveHdr();
  // 6 bytes of date and 32 of state.
  EXPECT_EQ(scratch.Bytes("SCENARIO/TOLM0007.hdr").size(), 38u);  // no beaten ship

  CONQUERED_SHIPS a;
  a.name = std::string(48, 'A');
  a.type = 1;
  a.guns = 38;
  CONQUERED_SHIPS b;  // a beaten ship with no name
  b.defeated = 1;
  cruise.beaten = {a, b};
  cruise.SaveHdr();
  const std::vector<uint8_t> bytes = scratch.Bytes("SCENARIO/TOLM0007.hdr");
  // After the 38 fixed bytes come two entries of 8, then for each ship a length word and its
  // letters: 4 + 48 for the first, 4 alone for the second.
  ASSERT_EQ(bytes.size(), 38u + 16 + 4 + 48 + 4);
  EXPECT_EQ(WordAt(bytes, 6 + 6), 2u);       // the beaten count in the state block
  EXPECT_EQ(WordAt(bytes, 54), 48u);         // first name's length after both entries
  EXPECT_EQ(WordAt(bytes, 54 + 4 + 48), 0u);  // the second has none

  CruiseData loaded;
  // With 0 the fixed part is read and the beaten ships are left out; with 1 they are loaded too.
  EXPECT_EQ(loaded.LoadHdr(0), 0);
  EXPECT_TRUE(loaded.beaten.empty());
  EXPECT_EQ(loaded.LoadHdr(1), 0);
  ASSERT_EQ(loaded.beaten.size(), 2u);
  EXPECT_EQ(loaded.beaten[0].name, a.name);
  EXPECT_EQ(loaded.beaten[0].guns, 38);
  EXPECT_EQ(loaded.beaten[1].defeated, 1);
  EXPECT_EQ(loaded.state.pageShown, 3);  // the screen opens on the last page
  EXPECT_EQ(loaded.date.dayOfYear, 152);
}

TEST(CruiseHeader, MissingDamagedAndOverlongFiles) {
  CampaignScratch scratch;
  CruiseData cruise;
  cruise.state.turn = 77;
  EXPECT_EQ(cruise.LoadHdr(1), 1);
  EXPECT_EQ(cruise.state.turn, 77);  // nothing changed

  CONQUERED_SHIPS ship;
  ship.name = "Frolic";
  cruise.beaten = {ship};
  cruise.SaveHdr();
  std::vector<uint8_t> bytes = scratch.Bytes("SCENARIO/TOLM0007.hdr");
  // With one beaten ship the length word follows its entry, at 38 + 8 = 46. A name may have 48
  // letters, so 49 is the first length to be refused.
  bytes[46] = 49;  // the name's stored length
  scratch.Write("SCENARIO/TOLM0007.hdr", bytes);
  EXPECT_EQ(FatalText([] { CruiseData().LoadHdr(1); }),
            "* ERROR: LoadHdr wants to read 49 bytes into a buffer 48 long\n");

  // A count of beaten ships that the file cannot hold is damage, never a huge allocation.
  bytes = scratch.Bytes("SCENARIO/TOLM0007.hdr");
  // Offset 12 is the beaten count, 6 into the state block. These bytes make it 0x0FFFFFFF, over
  // 268 million entries, which must be checked against the file's size before room is made for
  // them.
  bytes[12] = 0xFF;
  bytes[13] = 0xFF;
  bytes[14] = 0xFF;
  bytes[15] = 0x0F;
  scratch.Write("SCENARIO/TOLM0007.hdr", bytes);
  EXPECT_NE(FatalText([] { CruiseData().LoadHdr(1); }).find("Damaged campaign header"), std::string::npos);
  ASSERT_FALSE(notice::Recorded().empty());
  EXPECT_EQ(notice::Recorded().back().title, "File Error");

  // Shorter than the 38 fixed bytes, so even a load without beaten ships fails.
  scratch.Write("SCENARIO/TOLM0007.hdr", std::vector<uint8_t>(20, 0));
  EXPECT_NE(FatalText([] { CruiseData().LoadHdr(0); }).find("cut short"), std::string::npos);
}

TEST(CruiseLog, AppendsRewritesAndReadsEntries) {
  CampaignScratch scratch;
  CruiseData cruise;
  cruise.date = {1, 0, 153};
  cruise.current.messageId = 257;
  cruise.SaveLog(0);
  std::vector<uint8_t> bytes = scratch.Bytes("SCENARIO/TOLM0007.log");
  // Two words and one record of 60 bytes. The first word is the position of the last entry, the
  // second the number of entries.
  ASSERT_EQ(bytes.size(), 68u);
  EXPECT_EQ(WordAt(bytes, 0), 8u);  // the first entry lies right after the two words
  EXPECT_EQ(WordAt(bytes, 4), 1u);
  EXPECT_EQ(bytes[8 + 2], 153);     // dated today
  EXPECT_EQ(cruise.state.logCount, 1);
  EXPECT_EQ(cruise.state.pageShown, 1);

  cruise.current.messageId = 514;
  cruise.SaveLog(0);
  cruise.date.dayOfYear = 155;
  cruise.current.messageId = 771;
  cruise.SaveLog(1);  // rewrites the second entry in place
  bytes = scratch.Bytes("SCENARIO/TOLM0007.log");
  ASSERT_EQ(bytes.size(), 128u);
  // The second entry starts at 8 + 60 = 68. Rewriting it changes neither this position nor the
  // count, but does give it the new date.
  EXPECT_EQ(WordAt(bytes, 0), 68u);
  EXPECT_EQ(WordAt(bytes, 4), 2u);
  EXPECT_EQ(WordAt(bytes, 68 + 6), 771u);
  EXPECT_EQ(WordAt(bytes, 68 + 2), 155u);
  EXPECT_EQ(cruise.state.logCount, 2);

  struct Case {
    int n;
    int result;
    uint32_t id;
  };
  // Entries are numbered from 1, and a negative number reads the same entry as its positive one.
  // Numbers outside the log, 0 and 3 here, return -1.
  for (const Case& c : {Case{1, 0, 257}, Case{2, 0, 771}, Case{-1, 0, 257}, Case{-2, 0, 771}, Case{3, -1, 999},
                        Case{0, -1, 999}}) {
    // A value no entry holds, to show that a failed read leaves the current record alone.
    cruise.current.messageId = 999;
    EXPECT_EQ(cruise.ReadLogRecord(c.n), c.result) << c.n;
    EXPECT_EQ(cruise.current.messageId, c.id) << c.n;
  }
  CampaignScratch::SetStem("TOLM0008");
  EXPECT_EQ(cruise.ReadLogRecord(1), 1);  // no such file
}

TEST(CruiseLog, RefusesWhatWouldDamageIt) {
  CampaignScratch scratch;
  CruiseData cruise;
  // Rewriting the last entry of an empty log would write over its two words.
  EXPECT_NE(FatalText([&] { cruise.SaveLog(1); }).find("empty log"), std::string::npos);
  EXPECT_EQ(FatalText([&] { cruise.SaveLog(2); }), "Improper value received [2] in SaveLog()!\n");
  // Both refused calls leave a valid empty log: the position word is 4 and the count 0.
  EXPECT_EQ(scratch.Bytes("SCENARIO/TOLM0007.log"), (std::vector<uint8_t>{4, 0, 0, 0, 0, 0, 0, 0}));

  cruise.SaveLog(0);
  std::vector<uint8_t> bytes = scratch.Bytes("SCENARIO/TOLM0007.log");
  bytes[4] = 9;  // a count the file does not hold
  scratch.Write("SCENARIO/TOLM0007.log", bytes);
  // Entry 5 lies within the claimed count of 9, so a check against the count alone would let it
  // through; the size of the file has to be compared as well.
  EXPECT_NE(FatalText([&] { cruise.ReadLogRecord(5); }).find("Damaged campaign log"), std::string::npos);
  EXPECT_NE(FatalText([&] { cruise.SaveLog(0); }).find("Damaged campaign log"), std::string::npos);
}

// A battle of two ships, the current turn record a working copy is made from.
void SmallBattle() {
  Status = std::make_unique<GAMESTATUS>();
  Status->side1Ships = 1;
  Status->side2Ships = 1;
  ShipHdr = std::make_unique<SHIPCLASSHDR>(2);
  ShipHdr->side1Count = 1;
  for (int i = 0; i < 2; ++i) {
    SHIPCLASS& s = ShipHdr->ships[static_cast<size_t>(i)];
    FitOut(s, 5, Point{0, i * 500}, 1, static_cast<int8_t>(i + 1));
    s.name = i ? "Guerriere" : "Constitution";
    s.CreatePath();
  }
}

TEST(CampaignCopies, WorkingCopyAndSavedCopyShareNothingButTheirContent) {
  CampaignScratch scratch;
  SmallBattle();
  CruiseData cruise;
  cruise.state.saved = 1;
  cruise.SaveHdr();
  cruise.SaveLog(0);
  SaveTurn();
  const std::vector<uint8_t> savedLog = scratch.Bytes("SCENARIO/TOLM0007.log");

  cruise.state.saved = 0;
  cruise.SaveCampaignAs();
  // `SaveCampaignAs` picks a new stem and makes it the current one. It is copied here because the
  // stem is changed again below.
  const std::string stem = GameSettings->fileStem;
  EXPECT_NE(stem, "TOLM0007");
  EXPECT_EQ(scratch.Bytes("SCENARIO/" + stem + ".log"), savedLog);
  EXPECT_FALSE(scratch.Bytes("SCENARIO/" + stem + ".cpn").empty());
  // Offset 6 + 4 is the `saved` byte, behind the date and four bytes into the state.
  EXPECT_EQ(scratch.Bytes("SCENARIO/" + stem + ".hdr")[6 + 4], 0);  // the working copy is no saved one

  // Saving copies the working header marked as saved and the working log to the new stem.
  campaign::InstallFileHooks();
  CampaignScratch::SetStem("TOLM0042");
  // Copies from the stem given to the current one, so the target has to be set beforehand.
  SetCampFiles(stem.c_str());
  EXPECT_EQ(scratch.Bytes("SCENARIO/TOLM0042.hdr")[6 + 4], 1);
  EXPECT_EQ(scratch.Bytes("SCENARIO/TOLM0042.log"), savedLog);
  CampaignScratch::SetStem("TOLM0043");
  EXPECT_EQ(FatalText([] { SetCampFiles("TOLM0099"); }), "File TOLM0099.HDR not found to load in SetCampFiles()!\n");

  // `DeleteBaseFiles` removes the files of the current stem, so the working copy has to be current
  // again or another campaign would be hit.
  CampaignScratch::SetStem(stem.c_str());
  DeleteBaseFiles();
  for (const char* ext : {".cpn", ".hdr", ".log"})
    EXPECT_FALSE(std::filesystem::exists(scratch.dir() / ("SCENARIO/" + stem + ext))) << ext;
  EXPECT_TRUE(std::filesystem::exists(scratch.dir() / "SCENARIO/TOLM0007.log"));
  // The hook is global; taking it out keeps it from reaching later tests.
  game_file::SetCampaignCopy(nullptr);
}

}  // namespace
