#pragma once
// The crew quality chooser's rules: stepping through the five qualities and the word a ship's
// row shows for the one chosen.
#include <string>

// The next quality, 1 POOR .. 5 ELITE: up wraps from ELITE to POOR, down from POOR to ELITE.
int StepCrewQuality(int quality, bool up);
// The ship row's cell for a quality name: "Avg" for AVERAGE, else the name with every letter
// after the first in lower case ("Poor", "Green", "Crack", "Elite").
std::string CrewQualityCellText(const std::string& name);

class Table;
class Window;
class Region;

// The crew quality chooser: a modal window over the builder showing one quality name, stepped
// by presses on it, ended by "ENLIST NOW!" or Esc; the quality shown then goes to the ship of
// the ship table's selected row.
class CREWQUALITY {
 public:
  explicit CREWQUALITY(const std::string& qualityText);
  ~CREWQUALITY();
  CREWQUALITY(const CREWQUALITY&) = delete;
  CREWQUALITY& operator=(const CREWQUALITY&) = delete;
  void Run(Table& shipTable);

  static constexpr int kX = 193, kY = 30, kWidth = 254, kBottom = 449;

 private:
  Window* window_ = nullptr;
  Region* quality_ = nullptr;
  Region* enlist_ = nullptr;
};

// Lets the player choose the crew quality of the selected ship of the table.
void ModifyCrewQuality(Table& shipTable, const std::string& qualityText);
