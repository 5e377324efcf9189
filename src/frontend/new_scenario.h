#pragma once
// The new-scenario screen: the scenarios by title, both sides' flags and nations with the
// human side marked, the choice of opponent, the historical background, the way into the
// scenario builder, and Begin.
#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/scene_list.h"

// Flags by nation (0 American, 1 British, 2 French, 3 Spanish) in the "SCENARIO" library.
inline constexpr int32_t kHumanFlags[4] = {432, 0, 90, 342};
inline constexpr int32_t kOtherFlags[4] = {444, 12, 102, 354};
inline constexpr int32_t kNoScenarioLeft = 38;
inline constexpr int32_t kNoScenarioRight = 52;

// Results of ManageNewScen.
inline constexpr int kNewScenCreate = 1, kNewScenEdit = 2, kNewScenBegin = 3, kNewScenQuit = 4;

class MANAGE_NEWSCEN : public SCENARIOS {
 public:
  MANAGE_NEWSCEN() = default;
  ~MANAGE_NEWSCEN() override;
  void Init();
  void Show();
  void DrawLabels();

  uint8_t humanSide = 1;
  uint8_t opponent = 255;
  std::vector<uint8_t> nameArea;  // the picture under the nation names
  int16_t nameWidth = 274, nameHeight = 36;
};

int ManageNewScen(MANAGE_NEWSCEN& screen);
void SelectOpponent(MANAGE_NEWSCEN& screen, int id);
void DrawScenarioSides(MANAGE_NEWSCEN& screen);

class NEWSCEN_SCR {
 public:
  NEWSCEN_SCR();
  void Init();
  uint8_t lastResult = 255;
  std::unique_ptr<MANAGE_NEWSCEN> manager;
};

void HandleNewScen(NEWSCEN_SCR& screen);
