/*
 * Keeps the ships of a scenario under construction in step with the table rows, points and counts
 * that describe them. LoadShipRef has to run first, because class rows and ships refer to classes
 * by their index in AllClasses. A class row carries that index in userValue; adding a ship turns
 * it into a filled slot of ShipHdr and a ship row whose userValue is the slot. Deleting moves the
 * last ship into the gap, so slots 0 to placed - 1 stay in use without holes. The globals Status,
 * ShipHdr and SeaNet are changed along the way, and the board is reached only through hooks that
 * may be null.
 */
#include "frontend/builder_model.h"
#include "frontend/builder_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "battle/game_file.h"
#include "battle/globals.h"
#include "battle/ship.h"
#include "battle/ship_ref.h"
#include "services/error.h"
#include "services/notice.h"
#include "services/palette_tables.h"

namespace {

// Each pointer is tested before its call, so a hook left null turns that request into a no-op or a
// plain fallback.
BuilderBoardHooks boardHooks;

constexpr int32_t kClassColumns[] = {0, 128, 200, 217, 270};
constexpr int32_t kShipColumns[] = {0, 155, 223, 236, 281};
constexpr int32_t kClassTableX = 8, kShipTableX = 325, kTablesY = 379;
constexpr int32_t kClassHotkey = 0x2E00, kShipHotkey = 0x1700;
constexpr uint8_t kTableFont = 1;
constexpr uint8_t kTableSpacing = 2;
constexpr uint16_t kTableFlags = 3;
constexpr int kNewShipX = 200, kNewShipY = 235;  // screen point under which the first ship lands
constexpr int32_t kPlacementStep = 100;         // yards south between ships placed one after another

// Right for 0 to 999, which is ample for a suffix that only has to get past the names in one ship
// table.
int Digits(int value) { return value < 10 ? 1 : value < 100 ? 2 : 3; }

// The match is exact, including case, on the first cell, where ship tables keep the name.
bool TableHasName(const Table& table, const std::string& name) {
  for (const ListBoxItem* row = table.Head(); row; row = row->next)
    if (TableCell(*row, 0) == name) return true;
  return false;
}

ListBoxItem* SelectedRow(const Table& table) { return table.Selected; }

void Refresh() {
  if (boardHooks.refresh) boardHooks.refresh();
}

void ShowPoints(int side) {
  if (boardHooks.showPoints) boardHooks.showPoints(side);
}

// The rows of a class and a ship show these cells.
void AddRow(Table& table, const std::string* cells, int32_t value, bool select) {
  // These pointers borrow from cells and hold only while the caller's strings live.
  const char* texts[5];
  for (int i = 0; i < 5; ++i) texts[i] = cells[i].c_str();
  // The lists are parchment: the rows in the dark ink of the page, the chosen one in red.
  table.AddRow(texts, nullptr, nullptr, nullptr, 0, colour::kTextInk, colour::kMarkInk, value, kAlignLeft);
  // A new row is the last one, hence Count() - 1. The second argument is true only while the table
  // sits in a window.
  if (select) table.Select(table.Count() - 1, table.parent != nullptr);
}

// The length is bounded by the field because a quality that fills it has no terminator.
std::string QualityWord(const SHIPFILEFORMAT& data) { return std::string(data.quality, strnlen(data.quality, sizeof data.quality)); }

// Returns the counter itself so callers can raise or lower it; any side other than 2 means side 1.
// Status must exist.
int8_t& SideCount(int side) { return side == 2 ? Status->side2Ships : Status->side1Ships; }

}  // namespace

// The whole set is replaced: a pointer left null in hooks switches off one installed earlier.
void InstallBuilderBoardHooks(const BuilderBoardHooks& hooks) { boardHooks = hooks; }

std::string BuilderNumber(int value) { return std::to_string(value); }

std::string TableCell(const ListBoxItem& row, int cell) {
  std::string text = GetColumn(row.Text(), cell, 1);
  // GetColumn can leave the separator at the end of the cell. It is dropped so that names compare
  // equal and rejoined rows do not gain extra separators.
  if (!text.empty() && text.back() == kCellSeparator) text.pop_back();
  return text;
}

// A row is one joined text, so changing a cell means splitting the row, replacing that cell and
// joining all of them again. Without a selected row, or with a cell out of range, nothing changes.
void SetTableCell(Table& table, const std::string& text, int cell) {
  ListBoxItem* row = SelectedRow(table);
  if (!row || cell < 0 || cell >= table.columnCount) return;
  std::vector<std::string> cells;
  for (int i = 0; i < table.columnCount; ++i) cells.push_back(TableCell(*row, i));
  cells[static_cast<size_t>(cell)] = text;
  std::vector<const char*> texts;
  for (const std::string& c : cells) texts.push_back(c.c_str());
  const std::string joined = JoinCells(texts.data(), static_cast<int>(texts.size()));
  // The row keeps its colour escape and its terminator.
  std::vector<char> bytes(row->text.begin(), row->text.begin() + std::min<size_t>(2, row->text.size()));
  // Pads a shorter row with zeros, so the cells always start at the third byte.
  bytes.resize(2, 0);
  bytes.insert(bytes.end(), joined.begin(), joined.end());
  bytes.push_back('\0');
  row->text = std::move(bytes);
  // The size counts the two leading bytes and the terminator: 30 joined characters give 33.
  row->textSize = static_cast<int32_t>(row->text.size());
  if (table.parent) table.Draw();
}

// A heading is a single set bit, so a turn is a shift that wraps at the ends. From 4,
// anticlockwise gives 2 and clockwise gives 8; clockwise from 128 has to be caught, as the shift
// would leave 0 in a byte. A heading of 0 turns to 128 or 1.
uint8_t TurnHeadingOnePoint(uint8_t heading, bool anticlockwise) {
  if (anticlockwise) return heading <= 1 ? 128 : static_cast<uint8_t>(heading >> 1);
  return heading >= 128 || heading == 0 ? 1 : static_cast<uint8_t>(heading << 1);
}

// Only the class table uses x; the ship table has its own fixed column and shares y.
PLAYER::PLAYER(int32_t x, int32_t y, uint8_t classId, int32_t px, int32_t py, uint8_t shipId)
    : pointsX(px), pointsY(py), classTableId(classId), shipTableId(shipId) {
  classTable = std::make_unique<Table>(x, y, 36, 4, classId, kTableFont, 5, kClassColumns, kClassHotkey, false,
                                       kTableFlags, kTableSpacing);
  shipTable = std::make_unique<Table>(kShipTableX, y, 37, 4, shipId, kTableFont, 5, kShipColumns, kShipHotkey, false,
                                      kTableFlags, kTableSpacing);
  classTable->SetDrawMethod(2, false);
  shipTable->SetDrawMethod(2, false);
}

BUILDSCEN::BUILDSCEN()
    : player1(kClassTableX, kTablesY, kSide1ClassTable, 590, 118, kSide1ShipTable),
      player2(kClassTableX, kTablesY, kSide2ClassTable, 590, 206, kSide2ShipTable) {
  // Side 1 keeps nation 0, so the two sides start with different nations.
  player2.nation = 1;
}


// The order of the records matters. Everything from the first 'R' class on is offered as
// Revolutionary, and FillClassList counts on a country's classes standing together.
void BUILDSCEN::LoadShipRef() {
  ShipRefFile file;
  std::string problem;
  if (!ReadShipRef(kShipRefFile, file, problem)) {
    if (problem.find("open") != std::string::npos) ErrorExit(1, "Unable to open reference data file ship.ref\n");
    ErrorExit(1, "The reference data file ship.ref is damaged: %s\n", problem.c_str());
  }
  AllClasses.clear();
  for (ShipRefRecord& record : file.records) {
    // Skipped records take no index, so a class index counts kept classes and not the records of
    // the file.
    if (record.data.kind == 'C') continue;
    if (AllClasses.size() >= 255) break;  // a ship keeps its class in one byte
    BYOS_SHIPCLASS c;
    c.data = record.data;
    c.name = std::move(record.name);
    c.classText = std::move(record.className);
    c.country = std::move(record.country);
    AllClasses.push_back(std::move(c));
  }
  // With no 'R' class this start stays at the end of the list, and the Revolutionary class table
  // comes out empty.
  era2Start = static_cast<int16_t>(AllClasses.size());
  for (size_t i = 0; i < AllClasses.size(); ++i)
    if (AllClasses[i].data.kind == 'R') {
      era2Start = static_cast<int16_t>(i);
      break;
    }
}

// Scans from the start of the era and stops at the first class of another country once a match has
// been found. Each row stores its AllClasses index, which AddShipOfClass reads back.
void BUILDSCEN::FillClassList(Table& table, int nation) {
  table.Clear();
  const std::string country = NationName(nation);
  bool found = false;
  for (size_t i = era == kEraRevolutionary ? static_cast<size_t>(era2Start) : 0; i < AllClasses.size(); ++i) {
    const BYOS_SHIPCLASS& c = AllClasses[i];
    if (c.country != country) {
      if (found) break;
      continue;
    }
    found = true;
    const std::string cells[5] = {c.classText, BuilderNumber(c.data.guns) + " Guns", BuilderNumber(c.data.rate),
                                  QualityWord(c.data), BuilderNumber(c.data.costOrSlot)};
    AddRow(table, cells, static_cast<int32_t>(i), false);
  }
  if (table.Count() > 0) table.Select(0, table.parent != nullptr);
}

// Counts different rates, not ships: three ships of rate 3 and one of rate 5 give 2.
int BUILDSCEN::CountRatesUsed() const {
  return static_cast<int>(std::count_if(std::begin(rateCounts), std::end(rateCounts), [](int16_t n) { return n != 0; }));
}

// placed is reset together with the rates because both are counted up again ship by ship. The side
// counts in Status and ShipHdr->count are left to the caller.
void BUILDSCEN::ClearRateCounts() {
  std::fill(std::begin(rateCounts), std::end(rateCounts), 0);
  placed = 0;
}

// Tables are told apart by address, so a copy or a table outside both sides gives 0.
int BUILDSCEN::SideOf(const Table& table) const {
  if (&table == player1.classTable.get() || &table == player1.shipTable.get()) return 1;
  if (&table == player2.classTable.get() || &table == player2.shipTable.get()) return 2;
  return 0;
}

// The total is tested before the side. With 24 ships on one side, the other can still take one
// before the total of 25 is reached.
bool BUILDSCEN::AddChecked() {
  if (placed >= kBuilderMaxShips) {
    ShowMessage("Maximum Ships", "The total number of ships in a scenario is %d", kBuilderMaxShips);
    return false;
  }
  if (SideCount(activeSide) >= kBuilderMaxPerSide) {
    ShowMessage("Maximum Ships", "The total number of ships per side is %d", kBuilderMaxPerSide);
    return false;
  }
  const bool added = AddShipOfClass(ActiveClassTable());
  Refresh();
  return added;
}

// A refusal comes before any change, so a false return leaves points, rows and counts as they
// were. The row and the ship are both made for slot placed, which is why the counters rise only at
// the end.
bool BUILDSCEN::AddShipOfClass(Table& classTable) {
  const ListBoxItem* row = SelectedRow(classTable);
  if (!row || row->userValue < 0 || static_cast<size_t>(row->userValue) >= AllClasses.size()) return false;
  if (placed >= kBuilderMaxShips || !ShipHdr || static_cast<size_t>(placed) >= ShipHdr->ships.size()) return false;
  const int classIndex = row->userValue;
  const BYOS_SHIPCLASS& c = AllClasses[static_cast<size_t>(classIndex)];
  // Clamped because the rate indexes the seven rateCounts entries. RebuildSides refuses ships
  // outside 1 to 7 instead.
  const int rate = std::clamp<int>(c.data.rate, 1, 7);
  // Only a rate not yet present is refused: with five rates in use, another ship of one of them
  // still passes.
  if (CountRatesUsed() == kBuilderMaxRates && rateCounts[rate - 1] == 0) {
    ShowMessage("Maximum Rates Allowed", "The total number of unique rates per scenario is %d", kBuilderMaxRates);
    return false;
  }
  const int side = SideOf(classTable) ? SideOf(classTable) : activeSide;
  PLAYER& player = Side(side);
  player.points = static_cast<int16_t>(player.points + c.data.costOrSlot);
  ShowPoints(side);
  // The name is chosen before its row is added; afterwards it would clash with itself.
  const std::string name = UniqueShipName(c.name, *player.shipTable);
  const std::string cells[5] = {name, c.classText, BuilderNumber(c.data.rate), QualityWord(c.data),
                                BuilderNumber(c.data.costOrSlot)};
  AddRow(*player.shipTable, cells, placed, true);
  SetupShipFromClass(classIndex, name);
  ++rateCounts[rate - 1];
  ++placed;
  ++ShipHdr->count;
  return true;
}

// Fills slot placed, which the caller has not yet counted. The slot may have held a deleted ship,
// so damage, grappling and fouling are reset here.
void BUILDSCEN::SetupShipFromClass(int classIndex, const std::string& name) {
  const int t = placed;
  const BYOS_SHIPCLASS& c = AllClasses[static_cast<size_t>(classIndex)];
  SHIPCLASS& ship = *ShipItem(ShipHdr.get(), t);
  const SHIPFILEFORMAT& d = c.data;
  ship.guns = d.guns;
  ship.victoryPoints = d.victoryPoints;
  ship.rate = d.rate;
  ship.sailRate = d.sailRate;
  ship.classIndex = static_cast<uint8_t>(classIndex);
  ++ship.redraw;

  Point at;
  if (t == 0) {
    at = boardHooks.screenToWorld ? boardHooks.screenToWorld(kNewShipX, kNewShipY) : Point{};
  } else {
    const Point& before = ShipItem(ShipHdr.get(), t - 1)->position;
    at = Point{before.x, before.y - kPlacementStep};
    // Looks for a free point to the south. After each step the scan restarts at ship 0, since the
    // new point may meet a ship already passed. If the previous ship is at y 500 and another at
    // 400 on the same x, the new one lands at 300. Each step lowers y, so the search ends.
    for (int k = 0; k < t;) {
      if (ShipItem(ShipHdr.get(), k)->position.x == at.x && ShipItem(ShipHdr.get(), k)->position.y == at.y) {
        at.y -= kPlacementStep;
        k = 0;
      } else {
        ++k;
      }
    }
  }
  ship.position = at;

  ship.heading = 1;
  ship.state = 1;
  ship.grappleTarget = -1;
  ship.grappleFailures = 0;
  ship.fouledWith.reset();
  ship.side = static_cast<int8_t>(activeSide);
  ++SideCount(activeSide);
  ship.sailSetting = 1;
  ship.aiControl = 0;
  ship.nation = NationFromLetter(c.country.empty() ? '\0' : c.country[0]);
  ship.SetName(name);
  const int type = BuilderShipType(c.classText);
  // A class text without a known type leaves the slot's type as it was.
  if (type >= 0) ship.type = static_cast<uint8_t>(type);
  ship.crewQuality = CrewQualityFromLetter(d.quality[0]);

  ship.original = StrengthOfRecord(d);
  // Original and current strength start equal, matching the zero losses below.
  ship.current = ship.original;
  ship.crewLossPct = 0;
  ship.hullLossPct = 0;
  std::fill(std::begin(ship.riggingLossPct), std::end(ship.riggingLossPct), 0);
  std::fill(std::begin(ship.cannonLossPct), std::end(ship.cannonLossPct), 0);
  std::fill(std::begin(ship.carronadeLossPct), std::end(ship.carronadeLossPct), 0);

  ManStationsForBattle(ship);

  ship.CreatePath();
  Status->currentShip = static_cast<int8_t>(t);
  if (boardHooks.centerOnShip) boardHooks.centerOnShip(t);
  if (SeaNet) {
    if (SEAOBJECT* node = SeaNet->Node(t)) {
      node->ship = static_cast<uint8_t>(t);
      SeaNet->Insert(node);
    }
  }
}

// The order matters: the points and rate of the ship are read before the last ship is copied over
// its slot. Deleting slot 1 of five lowers placed to 4, copies ship 4 into slot 1 and changes the
// row that said 4 to say 1. No selection, or a row without a valid slot, changes nothing.
void BUILDSCEN::DeleteShip(Table& shipTable) {
  ListBoxItem* row = SelectedRow(shipTable);
  if (!row || placed == 0) return;
  const int d = row->userValue;
  if (d < 0 || d >= placed) return;
  const int side = SideOf(shipTable) ? SideOf(shipTable) : activeSide;
  SHIPCLASS& gone = *ShipItem(ShipHdr.get(), d);
  PLAYER& player = Side(side);
  if (gone.classIndex < AllClasses.size())
    player.points = static_cast<int16_t>(player.points - AllClasses[gone.classIndex].data.costOrSlot);
  ShowPoints(side);
  const int rate = std::clamp<int>(gone.rate, 1, 7);
  if (rateCounts[rate - 1] > 0) --rateCounts[rate - 1];
  --placed;
  --ShipHdr->count;

  if (placed > 0 && d == Status->currentShip) {
    if (boardHooks.nextShip) boardHooks.nextShip();
    else Status->currentShip = static_cast<int8_t>(d == placed ? 0 : d + 1);
  }
  if (placed == 0) Status->currentShip = 0;

  if (boardHooks.deleteClickArea) boardHooks.deleteClickArea(d);
  if (SeaNet) {
    if (SEAOBJECT* node = SeaNet->Node(d)) {
      // The node leaves the net before its ship number becomes 255.
      SeaNet->Remove(node);
      node->ship = 255;
    }
  }
  gone.path.reset();

  // After the decrement, placed is the index of the former last ship.
  const int last = placed;
  if (d != last && placed > 0) {
    // The last ship fills the hole, so the ships stay packed from slot 0.
    if (boardHooks.deleteClickArea) boardHooks.deleteClickArea(last);
    // With five ships and current ship 3 deleted, the choice above can be 4; that ship is about to
    // become 3.
    if (Status->currentShip == last) Status->currentShip = static_cast<int8_t>(d);
    SHIPCLASS& moved = *ShipItem(ShipHdr.get(), last);
    gone.Copy(moved);
    moved.path.reset();
    if (SeaNet) {
      SEAOBJECT* from = SeaNet->Node(last);
      SEAOBJECT* to = SeaNet->Node(d);
      if (from && to) {
        SeaNet->Remove(from);
        from->ship = 255;
        to->ship = static_cast<uint8_t>(d);
        SeaNet->Insert(to);
      }
    }
    ListBoxItem* follower = nullptr;
    // The moved ship may belong to either side, so both ship tables are searched for its row.
    for (Table* table : {&ActiveShipTable(), Side(activeSide == 1 ? 2 : 1).shipTable.get()}) {
      for (ListBoxItem* r = table->Head(); r && !follower; r = r->next)
        if (r->userValue == last) follower = r;
      if (follower) break;
    }
    if (follower) follower->userValue = d;
  }
  // Until this call two rows can carry the value d, so the row is removed by pointer and not by
  // number.
  shipTable.DeleteItem(row, false);
  if (shipTable.parent) shipTable.Draw();
  int8_t& count = SideCount(side);
  if (count > 0) --count;
  Refresh();
}

// Checks all ships before touching anything, so a refusal leaves the tables and counts alone. Rows
// and points are added to what is already there, so both sides must start empty. The side counts
// in Status supply the number of ships and are not changed.
bool BUILDSCEN::RebuildSides() {
  const int n = Status ? Status->side1Ships + Status->side2Ships : 0;
  if (!ShipHdr || n < 0 || n > kBuilderMaxShips || static_cast<size_t>(n) > ShipHdr->ships.size()) {
    ShowMessage("Scenario Error", "This scenario holds more ships than the builder can take.");
    return false;
  }
  for (int i = 0; i < n; ++i) {
    const SHIPCLASS& ship = ShipHdr->ships[static_cast<size_t>(i)];
    if (ship.classIndex >= AllClasses.size() || (ship.side != 1 && ship.side != 2) || ship.rate < 1 ||
        ship.rate > 7) {
      ShowMessage("Scenario Error", "This scenario was made with other ship classes and cannot be edited.");
      return false;
    }
  }
  ShipHdr->count = 0;
  ClearRateCounts();
  for (int i = 0; i < n; ++i) {
    const SHIPCLASS& ship = ShipHdr->ships[static_cast<size_t>(i)];
    const BYOS_SHIPCLASS& c = AllClasses[ship.classIndex];
    PLAYER& player = Side(ship.side);
    player.points = static_cast<int16_t>(player.points + c.data.costOrSlot);
    // The quality shown comes from the ship, while the class text and cost come from its class.
    const std::string cells[5] = {ship.name, c.classText, BuilderNumber(ship.rate), CrewQualityName(ship.crewQuality),
                                  BuilderNumber(c.data.costOrSlot)};
    AddRow(*player.shipTable, cells, i, true);
    ++rateCounts[ship.rate - 1];
    ++placed;
    ++ShipHdr->count;
  }
  return true;
}

// The suffix is added to the original name, cut as needed to stay within 20 characters. If
// "Victory" is taken, "Victory 1" is tried next; a taken 20-letter name keeps 18 letters before "
// 1" and 17 before " 10".
std::string BUILDSCEN::UniqueShipName(const std::string& name, const Table& shipTable) const {
  const std::string whole = name.substr(0, kBuilderNameRoom);
  if (!TableHasName(shipTable, whole)) return whole;
  for (int i = 1;; ++i) {
    // The number always fits: the name gives way to it.
    const size_t room = kBuilderNameRoom - 1 - static_cast<size_t>(Digits(i));
    const std::string candidate = name.substr(0, room) + " " + std::to_string(i);
    if (!TableHasName(shipTable, candidate)) return candidate;
  }
}

void BUILDSCEN::RenameSelectedShip(Table& shipTable, const std::string& typed) {
  ListBoxItem* row = SelectedRow(shipTable);
  if (!row || row->userValue < 0 || row->userValue >= placed) return;
  const std::string name = typed.substr(0, kBuilderNameRoom);
  if (name.empty() || name == TableCell(*row, 0)) return;
  // The row's own name does not count against the new one.
  const std::string old = TableCell(*row, 0);
  // With "Hero" and "Hero 1" in the table, renaming the second to "Hero" finds "Hero 1" free again
  // and keeps it, where it would otherwise become "Hero 2".
  SetTableCell(shipTable, std::string(), 0);
  const std::string unique = UniqueShipName(name, shipTable);
  SetTableCell(shipTable, unique.empty() ? old : unique, 0);
  if (!unique.empty()) ShipItem(ShipHdr.get(), row->userValue)->SetName(unique);
  Refresh();
}

// Status is set to the opening state before SaveGame asks for its answer, so those values stay
// even when the save is cancelled.
int BUILDSCEN::SaveScenario(const std::string& background) {
  if (Status->side1Ships == 0 || Status->side2Ships == 0) {
    ShowMessage("Save Game", "Both Sides must have at least one ship.");
    return -1;
  }
  Status->currentShip = 0;
  Status->side = 1;
  Status->opponent = 1;
  Status->running = 1;
  Status->turn = 1;
  Status->helmMethod = 1;
  wind.ToStatus(*Status);

  // The file holds side 1's ships first; the builder's own table keeps its order, so its rows
  // still name the right ships after the save.
  auto saved = std::make_unique<SHIPCLASSHDR>(placed);
  int at = 0;
  for (int side = 1; side <= 2; ++side)
    for (int i = 0; i < placed; ++i) {
      const SHIPCLASS& ship = *ShipItem(ShipHdr.get(), i);
      // Each pass keeps slot order within its side: slots of sides 1, 2, 1 are saved as 0, 2, 1.
      if (ship.side == side) ShipItem(saved.get(), at++)->Copy(ship);
    }
  saved->count = static_cast<int8_t>(at);
  saved->side1Count = static_cast<uint8_t>(Status->side1Ships);
  saved->description = background.substr(0, kDescriptionRoom);
  ShipHdr->description = saved->description;
  // SaveGame takes no arguments, so the sorted copy stands in as the global ShipHdr during the
  // call. The second swap must follow on every path; without it the sorted copy would stay in use
  // and the row slots would point at the wrong ships.
  std::swap(ShipHdr, saved);
  const int answer = SaveGame();
  std::swap(ShipHdr, saved);
  return answer;
}
