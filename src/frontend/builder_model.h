#pragma once
// The scenario builder's model: the classes of ship.ref it offers by era and nation, the two
// sides with their class and ship tables, the limits on ships and rates, adding and removing
// ships, their names, and saving the scenario. The window over it (controls, board, panels)
// reaches the board through BuilderBoardHooks, so the model also runs without a screen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/point.h"
#include "battle/records.h"
#include "frontend/builder_wind.h"
#include "toolkit/table.h"

// One class the builder offers: its ship.ref record and texts.
struct BYOS_SHIPCLASS {
  SHIPFILEFORMAT data;
  std::string name;       // the default name of a new ship of the class
  std::string classText;  // "Frigate", "SOL 74", ...: its first letters give the ship type
  std::string country;    // "American", "British", "French", "Spanish"
};

inline constexpr int kBuilderMaxShips = 25;
inline constexpr int kBuilderMaxPerSide = 24;
inline constexpr int kBuilderMaxRates = 5;
inline constexpr size_t kBuilderNameRoom = 20;  // a ship name typed or made unique
inline constexpr int16_t kEraNapoleonic = 1;
inline constexpr int16_t kEraRevolutionary = 2;

// Table ids of the two sides.
inline constexpr uint8_t kSide1ClassTable = 5, kSide2ClassTable = 6;
inline constexpr uint8_t kSide1ShipTable = 7, kSide2ShipTable = 8;

// What the builder asks of the map and the screen; with none installed the model runs alone.
struct BuilderBoardHooks {
  Point (*screenToWorld)(int x, int y) = nullptr;  // the map point under a screen point
  void (*centerOnShip)(int ship) = nullptr;
  void (*refresh)() = nullptr;
  void (*deleteClickArea)(int ship) = nullptr;
  void (*nextShip)() = nullptr;  // makes the next ship current
  void (*showPoints)(int side) = nullptr;
};
void InstallBuilderBoardHooks(const BuilderBoardHooks& hooks);

// One side: its points and its two tables.
class PLAYER {
 public:
  PLAYER(int32_t x, int32_t y, uint8_t classTableId, int32_t pointsX, int32_t pointsY, uint8_t shipTableId);

  int16_t points = 0;
  int32_t pointsX = 0, pointsY = 0;
  uint8_t classTableId = 0, shipTableId = 0;
  int nation = 0;
  // The tables are the side's while no window holds them; the window takes them out again
  // before it goes.
  std::unique_ptr<Table> classTable;
  std::unique_ptr<Table> shipTable;
};

struct BuilderScreen;

class BUILDSCEN {
 public:
  BUILDSCEN();
  ~BUILDSCEN();

  // Reads ship.ref into AllClasses; a missing or damaged file ends the program.
  void LoadShipRef();
  // Fills a class table with the classes of the current era and the nation.
  void FillClassList(Table& table, int nation);

  // The Add command and a class row's callback: checks the ship limits, then adds a ship of
  // the class selected in the active class table. True when a ship was added.
  bool AddChecked();
  // Adds a ship of the class selected in the table, unless the rate limit refuses it.
  bool AddShipOfClass(Table& classTable);
  void SetupShipFromClass(int classIndex, const std::string& name);
  // Removes the ship of the selected row of the table.
  void DeleteShip(Table& shipTable);
  // Fills both sides from the ships of an edited scenario. False (with a notice) when a ship
  // names a class or side this ship.ref does not have.
  bool RebuildSides();
  // A name no row of the table has, at most 20 characters.
  std::string UniqueShipName(const std::string& name, const Table& shipTable) const;
  // Gives the selected ship row a new name, made unique among the side's ships.
  void RenameSelectedShip(Table& shipTable, const std::string& name);
  // Saves the scenario: 1 saved, 255 cancelled, -1 when a side has no ship.
  int SaveScenario(const std::string& background);

  int CountRatesUsed() const;
  void ClearRateCounts();
  PLAYER& Side(int side) { return side == 2 ? player2 : player1; }
  // The side whose table this is (1 or 2), 0 for another table.
  int SideOf(const Table& table) const;
  Table& ActiveClassTable() { return *Side(activeSide).classTable; }
  Table& ActiveShipTable() { return *Side(activeSide).shipTable; }

  // ---- The window (builder_window.cpp, builder_events.cpp).
  void Run(int editing);
  void CreateWindow();
  void HandleEvents();
  void AddControls();
  void RemoveControls();
  void DrawSidePanel();
  // A press on side `side`'s flag (its selector has stepped): that side becomes the active one.
  void SelectSide(int side);
  void UpdateActiveSide(int side, int nation);
  void ShowFlag(int side, int32_t reference);
  void ShowNationName(int side, bool highlight);
  void ShowPointsOf(int side);
  void DrawWindField(int field);
  // Everything the builder draws over its window's picture, after the full-map view.
  void RedrawPanels();  // 0 velocity, 1 direction, 2 change
  void ShipPress(int result, int previous);
  void DragCurrentShip();
  void NextShip(int buttons);
  void FullMap();
  // The class or the ship table of the active side takes the keys and the scroll buttons.
  void TurnOnTable(Table& table);

  std::unique_ptr<BuilderScreen> screen;  // null while the builder runs without a window

  int16_t rateCounts[7] = {0, 0, 0, 0, 0, 0, 0};
  uint8_t placed = 0;
  int16_t era = kEraRevolutionary;
  int16_t era2Start = 0;
  PLAYER player1;
  PLAYER player2;
  WINDCOND wind;
  std::vector<BYOS_SHIPCLASS> AllClasses;
  uint8_t touched = 0;
  uint8_t activeSide = 1;
  uint8_t fullMapDepth = 0;
};

// "%d" of a number, the way the tables show rates, guns and costs.
std::string BuilderNumber(int value);
// Replaces cell `cell` of the table's selected row and redraws the table when it is shown.
void SetTableCell(Table& table, const std::string& text, int cell);
// The text of cell `cell` of a row.
std::string TableCell(const ListBoxItem& row, int cell);
// The heading after a tap on a ship: one point anticlockwise (North 1 becomes NorthWest 128),
// or clockwise.
uint8_t TurnHeadingOnePoint(uint8_t heading, bool anticlockwise);
