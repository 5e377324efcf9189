#pragma once
// The crew quality chooser's rules: stepping through the five qualities and the word a ship's
// row shows for the one chosen.
#include <string>

// The next quality, 1 POOR .. 5 ELITE: up wraps from ELITE to POOR, down from POOR to ELITE.
int StepCrewQuality(int quality, bool up);
// The ship row's cell for a quality name: "Avg" for AVERAGE, else the name with every letter
// after the first in lower case ("Poor", "Green", "Crack", "Elite").
std::string CrewQualityCellText(const std::string& name);
