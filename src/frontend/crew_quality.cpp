#include "frontend/crew_quality.h"

#include <cctype>

int StepCrewQuality(int quality, bool up) {
  if (up) return quality >= 5 || quality < 1 ? 1 : quality + 1;
  return quality <= 1 || quality > 5 ? 5 : quality - 1;
}

std::string CrewQualityCellText(const std::string& name) {
  if (!name.empty() && name[0] == 'A') return "Avg";
  std::string cell = name;
  for (size_t i = 1; i < cell.size(); ++i) cell[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(cell[i])));
  return cell;
}
