// The four decision tables cell by cell, against their rows as written for the helm: own
// heading and target headings with the wind from the North, then sectors 1 to 4; "x / y" is x
// with enough crew aloft to turn twice and y without; "(a b)" a random pick. Sectors 5 to 8
// read sector 9 - s and mirror it.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "opponent/manoeuvres.h"
#include "opponent_fixture.h"

namespace {

using TableFn = int (*)(int, int, int);

// Pairs a lookup with its rows as text, so the test reads the expected values at run time and a
// changed cell is edited in one place.
struct WrittenTable {
  // Called with both headings packed into one int, then the sector from 1 to 8, then the crew flag
  // as 1 or 0.
  TableFn lookup;
  // One row per line: own heading, target headings separated by commas, then the cells of sectors
  // 1 to 4. The text opens with a line break, so its first line is blank.
  const char* rows;
};

// Within a table the target groups of one own heading together cover the seven points other than
// North, with no point named twice. A cell without a slash holds for both flags. The order inside
// brackets matters: "(24 23)" gives 24 on draw 0 and 23 on draw 1.
const WrittenTable kTables[] = {
  {ManoeuvreTable1Near, R"(
| NE | NE, E | 23 / 22 | 23 / 22 | 24 / 21 | 24 / 21 |
| NE | SE, S | 23 / 22 | 23 / 21 | 24 / 21 | 21 |
| NE | SW, W, NW | (24 23) / 22 | 23 / 22 | 21 | 21 |
| E | NE, E | (23 24) / 23 | 24 / 23 | 25 / 21 | 25 / 21 |
| E | SE, S | (22 23 24) / 24 | 24 / 21 | 25 / 21 | 21 |
| E | SW, W, NW | (23 24) / 23 | 24 | 25 / 21 | 21 |
| SE | NE, E | (25 24) / 23 | 25 / 24 | (25 26) / 24 | (23 26) / 24 |
| SE | SE, S | (25 24) / 24 | 25 / 24 | (25 26) / 22 | 21 / 22 |
| SE | SW, W, NW | (25 24) / 24 | 25 / 24 | (25 26) / 24 | 21 / 22 |
| S | NE, E | (23 24 25) / (25 24) | 25 | (25 26) / 25 | (25 26) / 25 |
| S | SE, S, SW, W, NW | 25 / (25 24) | 25 / (23 24 25) | (25 26) / 25 | 21 / 25 |
| SW | NE, E | (26 25) / 25 | 25 | (25 26) | (25 26) |
| SW | SE, S | (26 25) / (24 25 26) | 25 / (25 24) | (25 26) / 26 | (27 26) / 26 |
| SW | SW, W, NW | (26 25) / 25 | 25 / (25 24) | (25 26) / 26 | (27 26) / (24 26) |
| W | NE, E | (25 26) / 25 | (26 25) | (27 26) | (27 26) |
| W | SE, S, SW, W, NW | (26 25) | (26 25) | (27 26) | (27 26) |
| NW | NE, E | (25 26) / (27 26) | (26 25 27) / (27 26) | (27 26) | (27 26) |
| NW | SE, S | (25 26) / 26 | (23 24 25 26 27) / (27 26) | (27 26) | (27 26) |
| NW | SW, W, NW | (25 26) / 26 | (25 26 27) / 26 | (27 26) | (27 26) |
)"},
  {ManoeuvreTable1Far, R"(
| NE | any | 23 / 22 | 23 / 22 | 24 / 21 | 22 |
| E | any | 23 | 23 | 24 / 21 | 22 |
| SE | any | 23 | 23 | 24 | 22 |
| S | any | 23 | 23 | 24 | 25 |
| SW | any | 23 / 24 | 23 / 24 | 24 | 25 |
| W | any | (27 24) / 25 | (27 24) / 25 | 24 / 25 | 25 |
| NW | any | (27 24) / (26 27) | (27 24) / (26 27) | 24 / 26 | 25 / 26 |
)"},
  {ManoeuvreTable2Near, R"(
| NE | NE, E | 27 | 24 / 26 | 24 / 26 | 25 / 26 |
| NE | SE, S | 27 / 22 | 24 / 26 | 24 / 26 | 24 / 26 |
| NE | SW, W, NW | 27 / 26 | 24 / 26 | 24 / 26 | (23 22) / 26 |
| E | NE, E | 27 | 23 / 25 | 23 / 25 | 24 / 25 |
| E | SE, S | 27 / 25 | 23 / 25 | (24 23) / 25 | 24 / 25 |
| E | SW, W, NW | 23 / 25 | 23 / 25 | 23 / 25 | (23 22) / 25 |
| SE | NE, E | 27 / 26 | 22 / 24 | 23 / 24 | (23 24) / 24 |
| SE | SE, S | 27 / 24 | 22 / 24 | (24 23) / 24 | 24 |
| SE | SW, W, NW | 22 / 24 | 22 / 24 | (22 23) / 24 | (22 23) / 24 |
| S | NE, E | 27 / 25 | (21 22) / 23 | 23 | (23 24) / (23 25) |
| S | SE, S | 21 | 22 / 23 | (23 24) / (23 25) | 24 / (23 24) |
| S | SW, W, NW | 21 / 23 | 22 / 23 | (22 23) / 23 | (22 23) / 23 |
| SW | NE, E | 26 / 24 | (21 22) / 22 | 23 | (24 23) / (23 24) |
| SW | SE, S | 21 / 22 | 22 / 23 | (23 24) / 23 | (23 24) |
| SW | SW, W, NW | 21 / 22 | 22 | (23 22) | (22 23) / 22 |
| W | NE, E | 25 / 23 | (21 22) | 23 | (24 23) / 23 |
| W | SE, S | 21 | 22 | (24 23) / 23 | (23 24) / 23 |
| W | SW, W, NW | 21 | 22 | (22 23) / 22 | 22 |
| NW | NE, E | 21 / 22 | (21 22) | 23 / 22 | (23 26 25) / 22 |
| NW | SE, S | 21 | 22 | (23 24) / 22 | (23 24) / 22 |
| NW | SW, W, NW | 21 | 22 | (22 23) / 22 | 22 |
)"},
  {ManoeuvreTable2Mid, R"(
| NE | NE, E | 27 | 24 / 26 | 24 / 26 | 25 / 26 |
| NE | SE, S, SW, W, NW | 27 / 26 | 24 / 26 | 24 / 26 | 25 / 26 |
| E | NE, E | 27 | 23 / 25 | 23 / 25 | 24 / 25 |
| E | SE, S, SW, W, NW | 27 / 25 | 23 / 25 | 23 / 25 | 24 / 25 |
| SE | NE, E, SE, S | 27 / 26 | 22 / 24 | 23 / 24 | (24 23) |
| SE | SW, W, NW | 27 / 24 | 22 / 24 | 23 / 24 | (24 23) |
| S | NE, E | 21 / 25 | 21 / 23 | 23 | 23 |
| S | SE, S, SW, W, NW | 21 / 23 | 21 / 23 | 23 | 23 |
| SW | NE, E | 21 / 24 | 21 / 22 | 23 | 23 |
| SW | SE, S, SW, W, NW | 21 / 22 | 21 / 22 | 23 | 23 |
| W | NE, E | 21 / 23 | 21 | 23 | 23 |
| W | SE, S, SW, W, NW | 21 | 21 | 23 | 23 |
| NW | NE, E | 21 / 22 | 21 | 23 / 22 | 23 / 22 |
| NW | SE, S, SW, W, NW | 21 | 21 | 23 / 22 | 23 / 22 |
)"},
};

// Names are looked up with at(), so a misspelt heading in a row throws instead of being tested as
// heading 0.
const std::map<std::string, uint8_t> kPoints = {{"N", NORTH},      {"NE", NORTH_EAST}, {"E", EAST},
                                                {"SE", SOUTH_EAST}, {"S", SOUTH},       {"SW", SOUTH_WEST},
                                                {"W", WEST},        {"NW", NORTH_WEST}};

// Strips spaces only. A string with nothing else in it yields an empty one; that case is tested
// first because neither position is then usable.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Empty parts in front or in the middle are kept, but a closing separator adds none: "| NE | any
// |" gives "", "NE", "any". The caller relies on both when it drops the first part and counts the
// rest.
std::vector<std::string> Split(const std::string& s, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, by)) parts.push_back(Trim(part));
  return parts;
}

// "23", "(24 23)": the values a lookup may give, in pick order.
std::vector<int> Values(const std::string& entry) {
  std::string inner = entry;
  // Takes off both brackets: "(24 23)" has 7 characters, and the 5 from position 1 on are "24 23".
  if (!inner.empty() && inner.front() == '(') inner = inner.substr(1, inner.size() - 2);
  std::vector<int> values;
  std::istringstream in(inner);
  // Stops at the first thing that is not a number. An empty cell therefore gives an empty list,
  // which the caller rejects.
  for (int v; in >> v;) values.push_back(v);
  return values;
}

int Mirror(int move) { return 48 - move; }  // 21 and 27, 22 and 26, 23 and 25; 24 itself

class DecisionTables : public OpponentTest {};

TEST_F(DecisionTables, EveryCellHoldsWhatItsRowSays) {
  int checked = 0;
  for (const WrittenTable& table : kTables) {
    std::istringstream rows(table.rows);
    for (std::string line; std::getline(rows, line);) {
      // Skips the blank line that the raw string begins with.
      if (Trim(line).empty()) continue;
      std::vector<std::string> cells = Split(line, '|');
      cells.erase(cells.begin());  // before the first bar
      // Two heading cells and four sector cells. This has to stop the test, because the sector
      // loop below indexes up to cells[5].
      ASSERT_EQ(cells.size(), 6u) << line;
      const uint8_t own = kPoints.at(cells[0]);
      std::vector<uint8_t> targets;
      if (cells[1] == "any") {
        // Expands "any" to the seven headings a target can have in these tables; North is left out
        // just as it is in the rows that name their targets.
        for (const auto& [name, bit] : kPoints)
          if (bit != NORTH) targets.push_back(bit);
      } else {
        for (const std::string& name : Split(cells[1], ',')) targets.push_back(kPoints.at(name));
      }
      for (int sector = 1; sector <= 4; ++sector) {
        const std::vector<std::string> byFlag = Split(cells[1 + sector], '/');
        for (int flag : {1, 0}) {
          // "23 / 22" splits in two, giving 23 for flag 1 and 22 for flag 0. Without a slash there
          // is one part, and both flags read it.
          const std::vector<int> values = Values(byFlag.size() == 2 && flag == 0 ? byFlag[1] : byFlag[0]);
          ASSERT_FALSE(values.empty()) << line;
          for (uint8_t target : targets)
            for (size_t pick = 0; pick < values.size(); ++pick)
              for (const int s : {sector, 9 - sector}) {
                // Makes the draw equal to the index, so the lookup must return the value at that
                // place in the brackets. Scripting anew for each lookup also keeps the draw count
                // below to that lookup alone.
                random_for_test::Script({static_cast<int32_t>(pick)});
                // Own heading goes in the high byte and target heading in the low byte; both are
                // 8-bit values, so they cannot overlap.
                const int got = table.lookup(own * 256 + target, s, flag);
                // A cell of sector 2 that says 22 must come back as 22 for sector 2 and as 26 for
                // sector 7.
                const int want = s == sector ? values[pick] : Mirror(values[pick]);
                EXPECT_EQ(got, want) << line << " target " << int(target) << " sector " << s << " flag " << flag
                                     << " pick " << pick;
                // A cell with a single value must not touch the random sequence, while a bracketed
                // one takes exactly one draw.
                EXPECT_EQ(random_for_test::DrawCount(), values.size() > 1 ? 1u : 0u) << line;
                ++checked;
              }
        }
      }
    }
  }
  // Guards against passing on rows that were never read. With a single pick per cell, 4 tables x 7
  // own headings x 7 targets x 4 sectors x 2 flags x 2 sides already make 3136 checks.
  EXPECT_GT(checked, 2000);
}

}  // namespace
