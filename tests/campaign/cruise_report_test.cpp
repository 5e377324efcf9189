/*
 * Checks the text report of a cruise, from the choice of its file name to the finished page. A
 * scripted dialogue gives the player's answers, so the name loop runs without a screen and its
 * questions can be counted. The last test logs two entries, writes the report through the same
 * dialogue and compares the whole file with the expected text, so a shifted tab or line break
 * fails it.
 */
#include <gtest/gtest.h>

#include <deque>

#include "campaign/cruise.h"
#include "campaign/cruise_report.h"
#include "campaign_support.h"

namespace {

// Scripted answers to the name dialogue.
struct ScriptedDialogue : ReportDialogue {
  // Once the script has run out, the answer is no name, which stands for cancelling and ends the
  // name loop.
  std::optional<std::string> AskName() override {
    ++asked;
    if (names.empty()) return std::nullopt;
    std::optional<std::string> n = names.front();
    names.pop_front();
    return n;
  }
  // Needs an answer in the script for each time it is asked; it takes the front of the queue
  // unchecked.
  int AskOverwrite() override {
    const int a = overwrite.front();
    overwrite.pop_front();
    return a;
  }
  void RefuseName(const std::string&) override { ++refused; }
  std::deque<std::optional<std::string>> names;
  std::deque<int> overwrite;
  int asked = 0, refused = 0;
};

std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

TEST(CruiseReport, NamesStayInsideTheLogsFolder) {
  // Eight characters still pass, as in log_1812. Path parts, drive letters, blanks, dots and the
  // device names of DOS and Windows are refused, the latter in small letters too.
  for (const char* good : {"CRUISE1", "a", "log_1812", "Hull-2"}) EXPECT_TRUE(ValidReportName(good)) << good;
  for (const char* bad : {"", "../prefs", "a/b", "a\\b", "TOOLONGNAME", "c:x", "CON", "com1", "lpt9", "a b", "x.txt"})
    EXPECT_FALSE(ValidReportName(bad)) << bad;
}

TEST(CruiseReport, AnExistingReportIsReplacedOnlyOnYes) {
  CampaignScratch scratch;
  std::filesystem::create_directory(scratch.dir() / "LOGS");
  scratch.Write("LOGS/OLD", {'o', 'l', 'd'});
  ScriptedDialogue d;
  d.names = {std::string("../x"), std::string("OLD"), std::string("OLD")};
  // "../x" is refused without this question being asked. The first OLD gets 0 and leads to a third
  // request for a name; the second gets 1 and is taken. That makes three requests and one refusal.
  d.overwrite = {0, 1};  // No asks again; Yes takes it
  EXPECT_EQ(SaveAsciiLog(d), std::optional<std::string>("OLD"));
  EXPECT_EQ(d.refused, 1);
  EXPECT_EQ(d.asked, 3);
  EXPECT_EQ(scratch.Bytes("LOGS/OLD").size(), 3u);  // still there until the new one is written

  ScriptedDialogue cancel;
  cancel.names = {std::string("OLD")};
  cancel.overwrite = {255};
  EXPECT_EQ(SaveAsciiLog(cancel), std::nullopt);
  ScriptedDialogue none;
  EXPECT_EQ(SaveAsciiLog(none), std::nullopt);
}

TEST(CruiseReport, ATinyCruiseReadsAsItsLog) {
  CampaignScratch scratch;
  std::filesystem::create_directory(scratch.dir() / "LOGS");
  ShipHdr = std::make_unique<SHIPCLASSHDR>(1);
  FitOut(ShipHdr->ships[0], 5, Point{}, 1, 1);
  ShipHdr->ships[0].name = "ESSEX";
  ShipHdr->ships[0].victoryPoints = 12;
  std::strcpy(GameSettings->title, "David Porter");
  LogView view;
  const std::map<int, std::string> texts = {
      {8, "Weighed anchor at %s, bound for %s."},
      {72, "%s breeze from the %s, a %s sea, the %s tack. %s"},
      {17, "Exercised the great guns, a long and tiring business that went on for the better part of the forenoon watch."},
      {4, "Beat to quarters!"}};
  // Numbers without a text give an empty string, so the report can ask for others than the four
  // listed.
  Cruise cruise(view, [&](int n) { return texts.count(n) ? texts.at(n) : std::string(); });
  // Day 152 of the leap year 1812 is May 31: 31 + 29 + 31 + 30 + 31.
  cruise.date = {0, 0, 152};
  // Message numbers are stored as the text's number times 257, so 8 becomes 2056 and leads to text
  // 8.
  cruise.current.messageId = 8 * 257;
  cruise.current.argumentCount = 2;
  cruise.current.arguments[0] = -1;
  cruise.current.arguments[1] = 1;
  cruise.current.arguments[2] = 0;
  cruise.SaveLog(0);
  cruise.current.messageId = 72 * 257;  // the same day again
  cruise.current.argumentCount = 5;
  cruise.current.arguments = {4 * 257, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  // Both entries bear the same date, so the report prints the date once above them.
  cruise.SaveLog(0);

  ScriptedDialogue d;
  d.names = {std::string("ESSEX")};
  WriteCruiseReport(cruise, d);
  const std::string report = Text(scratch.Bytes("LOGS/ESSEX"));
  // The rule is as wide as the text may run. The line ending in "Exercised the" is exactly 74
  // characters long, so "great" has to start the next one.
  const std::string rule(74, '\xC4');
  const std::string expected =
      "\t\t\t\t\xBA                             \xBA\n"
      "\t\t\t\t\xBA   KESTRAVELMORVANDISHUPTA   \xBA\n"
      "\t\t\t\t\xBA                             \xBA\n" +
      rule + "\n" +
      "\t\t\t\tCaptain David Porter of the U.S.S. ESSEX\n" + rule + "\n" +
      // The wrapping keeps a line's leading tabs and drops the blank after them.
      "\t\t\t\t\tSunday,  May 31, 1812\n"
      "\t\t\t\t\t\t12 Victory Points\n\n\n"
      "Ship Vitals\n-----------\n"
      "200 of 200 Crew members.\n20 of 20 Hull units.\n10 of 10 Fore Mast units.\n12 of 12 Main Mast units.\n"
      "8 of 8 Mizzen Mast units.\n" +
      "10 of 10 Port Cannon.\n4 of 4 Port Carronades.\n10 of 10 Starboard Cannon.\n4 of 4 Starboard Carronades.\n"
      "\n\nBritish Ships Defeated  (Full Victory Points)\n----------------------\n"
      "\n\nBritish Ships Damaged  (Partial Victory Points)\n---------------------\n"
      "\n\nLog Entries\n-----------\n"
      "\nSunday,  May 31, 1812\n"
      "Weighed anchor at Boston, bound for Azores.\n"
      "\nFresh breeze from the south, a heavy sea, the larboard tack. Exercised the\n"
      "great guns, a long and tiring business that went on for the better part of\n"
      "the forenoon watch.\n"
      "\nBeat to quarters!\n";
  EXPECT_EQ(report, expected);
  // Writing the report reads the log's entries into the current record, so it has to finish on the
  // last one for the cruise to carry on from there.
  EXPECT_EQ(cruise.current.messageId, 72u * 257);  // the last entry is current again
}

}  // namespace
