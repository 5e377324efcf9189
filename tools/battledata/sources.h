#pragma once
// The readable sources of the battle data: ship tables (CSV) and scenario descriptions.
#include <memory>
#include <string>
#include <vector>

#include "battle/game_status.h"
#include "battle/ship.h"
#include "battle/ship_ref.h"

// Appends the records of one ship table; false with `error` set on a malformed line or a
// value outside its field's limits.
bool ReadShipTable(const std::string& path, std::vector<ShipRefRecord>& records, std::string& error);

// Whether the records make a ship.ref the builder and the campaign can both read: 50 campaign
// records, 16 US slots before the 34 British, every era-1 class before the first era-2 one,
// each era's classes grouped by country.
bool CheckShipRefLayout(const ShipRefFile& file, std::string& error);

struct Scenario {
  std::string title;
  std::string description;
  std::unique_ptr<GAMESTATUS> status;
  std::unique_ptr<SHIPCLASSHDR> ships;
};

// Reads a scenario source and makes its ships from the builder classes of `shipRef`, with the
// values the scenario builder gives a new ship.
bool ReadScenario(const std::string& path, const ShipRefFile& shipRef, Scenario& scenario, std::string& error);
