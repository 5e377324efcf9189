#pragma once
// The campaign screen, the door to the 1812 cruise: choose one of the sixteen US ships and
// register her under a captain's name to begin a cruise, or pick a saved captain to resume or
// delete his cruise. The table of high scores stands beside the list.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/hi_scores.h"
#include "campaign/roster.h"
#include "frontend/scene_list.h"
#include "toolkit/edit_text.h"
#include "toolkit/text_field.h"

inline constexpr uint8_t kModeShips = 32;     // the ship list: a new captain
inline constexpr uint8_t kModeCaptains = 64;  // the captain list: resume a cruise

// The Delete Captain region's marks: which list is shown.
inline constexpr uint16_t kDeleteMarkShips = 0x20;
inline constexpr uint16_t kDeleteMarkCaptains = 0x40;

enum CampaignCommand : int {
  kCampNewCaptain = 1,
  kCampResume = 2,
  kCampDelete = 3,
  kCampBegin = 4,
  kCampQuit = 5,
  kCampScrollUp = 6,
  kCampScrollDown = 7,
  kCampShipList = 8,
  kCampCaptainList = 9,
  kCampName = 10,
};

class CAMPAIGN_SCR : public SCENARIOS {
 public:
  CAMPAIGN_SCR() = default;
  ~CAMPAIGN_SCR() override;

  void Init();
  void Redraw();
  void DrawCampaignCaptions();
  void BuildShipList();
  // 1 when the cruise was made (the logbook starts it), else 0.
  int BeginCruise();
  bool LoadSelectedCampaign();

  // The command a loop event gives (0 for none), by the screen's key routing.
  int CommandOf(CtrlHeader* control, const WinEvent& event);
  // One command; false when the screen is left.
  bool OnCommand(int id, const WinEvent& event);
  void SetMode(uint8_t mode);
  // The list now shown.
  ListBox* CurrentList() const { return listMode == kModeShips ? shipList : captainList; }

  uint8_t listMode = kModeShips;
  uint8_t captainCount = 0;
  std::vector<READ_SHIPREF> usRoster;
  std::vector<SceneEntry> shipEntries;  // the captain entries are the base's
  TextField* listLabel = nullptr;
  TextField* nameLabel = nullptr;
  TextField* deleteText = nullptr;
  TextField* captainText = nullptr;
  EditText* nameField = nullptr;
  ListBox* shipList = nullptr;
  ListBox* captainList = nullptr;
  Region* deleteRegion = nullptr;
  CtrlHeader* lastUsed = nullptr;

 private:
  void Focus(CtrlHeader* control);
  void ListCommand(ListBox* target, const WinEvent& event);
};

void HandleCampaign(CAMPAIGN_SCR& screen);

// Up to ten rows of the table: the captain's name and his score on the row's plate.
void DrawHighScores(const HiScoreEntry* table);
