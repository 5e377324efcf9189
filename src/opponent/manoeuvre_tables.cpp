// The four decision tables, kept in the form they were drawn up in: one row per own heading
// and group of target headings, then sectors 1 to 4. "x / y" gives x when the crew can turn
// twice to one side and y otherwise; "(a b c)" picks one at random. Sectors 5 to 8 take the
// mirror of sectors 4 to 1.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "battle/sailing.h"
#include "opponent/manoeuvres.h"
#include "opponent/turn_tables.h"
#include "services/error.h"
#include "services/random.h"

namespace {

// Read in MODE_KEEP_AWAY under 1000 yards. Headings are counted with the wind turned to North,
// which is why no row has N for the own ship. In the first row an own NE against NE or E in sector
// 1 gives 23 with the crew for a double turn and 22 without.
const char kTable1Near[] = R"(
NE | NE, E | 23 / 22 | 23 / 22 | 24 / 21 | 24 / 21
NE | SE, S | 23 / 22 | 23 / 21 | 24 / 21 | 21
NE | SW, W, NW | (24 23) / 22 | 23 / 22 | 21 | 21
E | NE, E | (23 24) / 23 | 24 / 23 | 25 / 21 | 25 / 21
E | SE, S | (22 23 24) / 24 | 24 / 21 | 25 / 21 | 21
E | SW, W, NW | (23 24) / 23 | 24 | 25 / 21 | 21
SE | NE, E | (25 24) / 23 | 25 / 24 | (25 26) / 24 | (23 26) / 24
SE | SE, S | (25 24) / 24 | 25 / 24 | (25 26) / 22 | 21 / 22
SE | SW, W, NW | (25 24) / 24 | 25 / 24 | (25 26) / 24 | 21 / 22
S | NE, E | (23 24 25) / (25 24) | 25 | (25 26) / 25 | (25 26) / 25
S | SE, S, SW, W, NW | 25 / (25 24) | 25 / (23 24 25) | (25 26) / 25 | 21 / 25
SW | NE, E | (26 25) / 25 | 25 | (25 26) | (25 26)
SW | SE, S | (26 25) / (24 25 26) | 25 / (25 24) | (25 26) / 26 | (27 26) / 26
SW | SW, W, NW | (26 25) / 25 | 25 / (25 24) | (25 26) / 26 | (27 26) / (24 26)
W | NE, E | (25 26) / 25 | (26 25) | (27 26) | (27 26)
W | SE, S, SW, W, NW | (26 25) | (26 25) | (27 26) | (27 26)
NW | NE, E | (25 26) / (27 26) | (26 25 27) / (27 26) | (27 26) | (27 26)
NW | SE, S | (25 26) / 26 | (23 24 25 26 27) / (27 26) | (27 26) | (27 26)
NW | SW, W, NW | (25 26) / 26 | (25 26 27) / 26 | (27 26) | (27 26)
)";

// Read in MODE_KEEP_AWAY from 1000 yards on. With `any` in every row, only the own heading, the
// sector and the crew decide.
const char kTable1Far[] = R"(
NE | any | 23 / 22 | 23 / 22 | 24 / 21 | 22
E | any | 23 | 23 | 24 / 21 | 22
SE | any | 23 | 23 | 24 | 22
S | any | 23 | 23 | 24 | 25
SW | any | 23 / 24 | 23 / 24 | 24 | 25
W | any | (27 24) / 25 | (27 24) / 25 | 24 / 25 | 25
NW | any | (27 24) / (26 27) | (27 24) / (26 27) | 24 / 26 | 25 / 26
)";

// Read in MODE_CLOSE under 1000 yards. The rows for one own heading must between them name all
// seven target headings, since a pair without a row yields kNoChoice.
const char kTable2Near[] = R"(
NE | NE, E | 27 | 24 / 26 | 24 / 26 | 25 / 26
NE | SE, S | 27 / 22 | 24 / 26 | 24 / 26 | 24 / 26
NE | SW, W, NW | 27 / 26 | 24 / 26 | 24 / 26 | (23 22) / 26
E | NE, E | 27 | 23 / 25 | 23 / 25 | 24 / 25
E | SE, S | 27 / 25 | 23 / 25 | (24 23) / 25 | 24 / 25
E | SW, W, NW | 23 / 25 | 23 / 25 | 23 / 25 | (23 22) / 25
SE | NE, E | 27 / 26 | 22 / 24 | 23 / 24 | (23 24) / 24
SE | SE, S | 27 / 24 | 22 / 24 | (24 23) / 24 | 24
SE | SW, W, NW | 22 / 24 | 22 / 24 | (22 23) / 24 | (22 23) / 24
S | NE, E | 27 / 25 | (21 22) / 23 | 23 | (23 24) / (23 25)
S | SE, S | 21 | 22 / 23 | (23 24) / (23 25) | 24 / (23 24)
S | SW, W, NW | 21 / 23 | 22 / 23 | (22 23) / 23 | (22 23) / 23
SW | NE, E | 26 / 24 | (21 22) / 22 | 23 | (24 23) / (23 24)
SW | SE, S | 21 / 22 | 22 / 23 | (23 24) / 23 | (23 24)
SW | SW, W, NW | 21 / 22 | 22 | (23 22) | (22 23) / 22
W | NE, E | 25 / 23 | (21 22) | 23 | (24 23) / 23
W | SE, S | 21 | 22 | (24 23) / 23 | (23 24) / 23
W | SW, W, NW | 21 | 22 | (22 23) / 22 | 22
NW | NE, E | 21 / 22 | (21 22) | 23 / 22 | (23 26 25) / 22
NW | SE, S | 21 | 22 | (23 24) / 22 | (23 24) / 22
NW | SW, W, NW | 21 | 22 | (22 23) / 22 | 22
)";

// Read in MODE_CLOSE from 1000 to 2000 yards inclusive; beyond that ChooseManoeuvre returns
// kSpecialProc5 instead of reading a table.
const char kTable2Mid[] = R"(
NE | NE, E | 27 | 24 / 26 | 24 / 26 | 25 / 26
NE | SE, S, SW, W, NW | 27 / 26 | 24 / 26 | 24 / 26 | 25 / 26
E | NE, E | 27 | 23 / 25 | 23 / 25 | 24 / 25
E | SE, S, SW, W, NW | 27 / 25 | 23 / 25 | 23 / 25 | 24 / 25
SE | NE, E, SE, S | 27 / 26 | 22 / 24 | 23 / 24 | (24 23)
SE | SW, W, NW | 27 / 24 | 22 / 24 | 23 / 24 | (24 23)
S | NE, E | 21 / 25 | 21 / 23 | 23 | 23
S | SE, S, SW, W, NW | 21 / 23 | 21 / 23 | 23 | 23
SW | NE, E | 21 / 24 | 21 / 22 | 23 | 23
SW | SE, S, SW, W, NW | 21 / 22 | 21 / 22 | 23 | 23
W | NE, E | 21 / 23 | 21 | 23 | 23
W | SE, S, SW, W, NW | 21 | 21 | 23 | 23
NW | NE, E | 21 / 22 | 21 | 23 / 22 | 23 / 22
NW | SE, S, SW, W, NW | 21 | 21 | 23 / 22 | 23 / 22
)";

struct Cell {
  std::vector<int> withFlag;     // x of "x / y"
  std::vector<int> withoutFlag;  // y
};

// Cells by own heading number (2..8, NE..NW), target heading number (2..8) and sector 1..4.
struct Table {
  // Direction numbers index the first two dimensions directly, so 0 and 1 stay empty there; the
  // sector is stored one lower. A cell that no row fills has empty lists, which Lookup reports as
  // kNoChoice.
  Cell cells[9][9][4];
};

// One bit for each direction clockwise from N: NE is 2, E is 4, NW is 128. This is the form
// DirIndex takes and the keys carry; an unknown name gives 0.
uint8_t PointByName(const std::string& name) {
  static const char* const kNames[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  for (int i = 0; i < 8; ++i)
    if (name == kNames[i]) return static_cast<uint8_t>(1u << i);
  return 0;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<int> Values(const std::string& text) {
  std::vector<int> values;
  std::string cleaned;
  for (char c : text) cleaned += (c == '(' || c == ')') ? ' ' : c;
  std::istringstream in(cleaned);
  int v = 0;
  while (in >> v) values.push_back(v);
  return values;
}

Cell ParseCell(const std::string& text) {
  Cell cell;
  const size_t slash = text.find('/');
  cell.withFlag = Values(text.substr(0, slash));
  // Without a slash the first substr took the whole text, and the one list serves both kinds of
  // crew: "24" means 24 either way.
  cell.withoutFlag = slash == std::string::npos ? cell.withFlag : Values(text.substr(slash + 1));
  return cell;
}

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, by)) parts.push_back(Trim(part));
  return parts;
}

Table Parse(const char* source) {
  Table table;
  std::istringstream lines(source);
  std::string line;
  while (std::getline(lines, line)) {
    const std::vector<std::string> columns = Split(line, '|');
    // The raw strings open with a line break, so the first line read is empty and is dropped here.
    // A row with a column too many or too few is dropped as well, without a message.
    if (columns.size() != 6) continue;
    const int own = DirIndex(PointByName(columns[0]));
    std::vector<int> targets;
    if (columns[1] == "any") {
      for (int t = 2; t <= 8; ++t) targets.push_back(t);
    } else {
      for (const std::string& name : Split(columns[1], ',')) targets.push_back(DirIndex(PointByName(name)));
    }
    // A row is copied out to each heading it names: `NE, E` fills 8 cells and `any` fills 28. A
    // later row for the same pair would replace an earlier one.
    for (int t : targets)
      for (int s = 0; s < 4; ++s) table.cells[own][t][s] = ParseCell(columns[2 + static_cast<size_t>(s)]);
  }
  return table;
}

// The key packs both headings as direction bits, own in the high byte: NE against E is 2 * 256 + 4
// = 516, which gives the indexes 2 and 3.
int Lookup(const Table& table, int key, int sector, int flag) {
  const int own = DirIndex(static_cast<uint8_t>(key >> 8));
  int target = DirIndex(static_cast<uint8_t>(key & 0xFF));
  // A target whose plan ends straight into the wind is read with those heading North-East.
  if (target == 1) target = 2;
  if (own < 2 || target < 2 || sector < 1 || sector > 8) return kNoChoice;
  const bool mirrored = sector >= 5;
  // Sector 6 reads the cell of sector 3, as 9 - 6 = 3, at index 2; the move found there is
  // mirrored before it is returned.
  const Cell& cell = table.cells[own][target][(mirrored ? 9 - sector : sector) - 1];
  const std::vector<int>& values = flag ? cell.withFlag : cell.withoutFlag;
  if (values.empty()) return kNoChoice;
  // A single value draws no random number, so the random sequence moves on only where there is a
  // real choice.
  const int value = values.size() == 1 ? values[0] : values[static_cast<size_t>(lrand() % static_cast<int32_t>(values.size()))];
  return mirrored ? MirrorMove(value) : value;
}

}  // namespace

// The text is parsed at the first call and the result kept for later ones; the other three
// functions do the same with their tables.
int ManoeuvreTable1Near(int key, int sector, int flag) {
  static const Table table = Parse(kTable1Near);
  return Lookup(table, key, sector, flag);
}

int ManoeuvreTable1Far(int key, int sector, int flag) {
  static const Table table = Parse(kTable1Far);
  return Lookup(table, key, sector, flag);
}

int ManoeuvreTable2Near(int key, int sector, int flag) {
  static const Table table = Parse(kTable2Near);
  return Lookup(table, key, sector, flag);
}

int ManoeuvreTable2Mid(int key, int sector, int flag) {
  static const Table table = Parse(kTable2Mid);
  return Lookup(table, key, sector, flag);
}
