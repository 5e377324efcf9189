#pragma once
// The captain's cabin, the hub of the front end: a picture of the cabin with five hot areas
// (the door, the signal locker, the chart, the logbook and the sea chest) whose captions show
// while the mouse is over them.
#include <cstdint>
#include <memory>

#include "toolkit/text_field.h"
#include "toolkit/window.h"

struct CabinArea {
  uint8_t id;
  int x1, y1, x2, y2;
  int32_t hotkey;
  uint8_t nextState;
  int32_t caption;  // offset in the main message file
  int captionX, captionY;
};
extern const CabinArea kCabinAreas[5];

class CAPTAINS_CABIN {
 public:
  CAPTAINS_CABIN() = default;
  ~CAPTAINS_CABIN();
  CAPTAINS_CABIN(const CAPTAINS_CABIN&) = delete;
  CAPTAINS_CABIN& operator=(const CAPTAINS_CABIN&) = delete;
  void Init();

  std::unique_ptr<Window> window;  // owns the areas and the caption
  Region* areas[5] = {};
  TextField* caption = nullptr;
  uint8_t shown = 0;  // the area whose caption is shown, 0 none
};

void CabinHandle(CAPTAINS_CABIN& cabin);
void HandleText(CAPTAINS_CABIN& cabin, int id, bool entering);
int CabinRegionCallback(Region* area, int leaving);
