#pragma once
// The crew screen's record: its window and regions, the station picked as the source of men,
// the typed amount and the view (percent or men, own side or the other side). Made on the
// stack of ShowCrewStatus; the drawing is in crew_screen_draw.cpp.
#include <cstdint>
#include <memory>

#include "battlescreen/crew_display.h"
#include "battlescreen/crew_screen_rules.h"
#include "toolkit/control.h"

class Window;
class Region;
class EditText;
struct SHIPCLASS;

class STATSCRN {
 public:
  STATSCRN() = default;
  ~STATSCRN();
  STATSCRN(const STATSCRN&) = delete;
  STATSCRN& operator=(const STATSCRN&) = delete;

  void CreateWindow();
  void Run();
  void Close(int mode);
  void ShowNewShip();

  // The station regions' flag marking the other side's ship (read by the hover callback).
  static constexpr uint16_t kOtherSideFlag = 0x40;

 private:
  void FillVB();
  void Dispatch(int id);
  int IdOfEvent(CtrlHeader* hit) const;
  void SelectStation(int station);
  bool MoveCrew();
  void EditAmount(bool handleKey);
  void CloseEntry();
  bool StepShip(int direction);
  void SwitchSide();
  void MarkOtherSide(bool on);
  void ShowText(const char* text, int x, int y, bool waitFirst) const;

  void ShowFirePower();
  void ShowSailNeeds();
  void ShowRepairState();
  void ShowNumbers();
  void ShowLabels();

  SHIPCLASS& Ship() const;

  Window* crewWin_ = nullptr;
  WinEvent event_;
  Region* stations_[4] = {};  // guns, aloft, boarding party, repairs
  Region* strip_ = nullptr;
  Region* flag_ = nullptr;
  Region* exit_ = nullptr;
  Region* critical_ = nullptr;
  bool percent_ = true;
  int8_t source_ = crew::kNoStation;
  int8_t target_ = crew::kNoStation;
  bool shipChanged_ = true;
  crew::AmountEntry entry_;
  std::unique_ptr<crew::IconStrip> icons_;
  EditText* editor_ = nullptr;  // in the window's list while the entry is open
  int spare_ = 0;
  bool otherSide_ = false;
  bool leave_ = false;
};

// The hover callback of the crew screen's regions: the cursor of each.
int CrewRegionHover(Region* region, int leaving);
