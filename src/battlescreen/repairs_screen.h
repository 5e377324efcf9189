#pragma once
// The repair screen's record: its window and the eight item regions, the item chosen and the
// item under the mouse that may be mended. One object serves every ship of the side.
#include <cstdint>
#include <memory>

#include "battlescreen/crew_display.h"
#include "toolkit/control.h"
#include "toolkit/window.h"

class REPAIRS;

// An item region that knows the screen it belongs to, so its hover callback needs no global.
class RepairRegion : public Region {
 public:
  RepairRegion(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t item, REPAIRS* screen);
  REPAIRS* screen;
};

class REPAIRS {
 public:
  explicit REPAIRS(int side) : side_(static_cast<int8_t>(side)) {}
  ~REPAIRS();
  REPAIRS(const REPAIRS&) = delete;
  REPAIRS& operator=(const REPAIRS&) = delete;

  void Setup();
  // Mends the side's ships; returns how many ships were shown.
  int Resolve();

  // The hover callback's work (leaving or entering an item region).
  void Hover(uint8_t item, bool leaving);

 private:
  void ChooseItem();
  bool TryRepair(int item);
  void ShowNewShip();
  void ShowLabel(int32_t picture, int width, int height);
  void ShowBlankLabel();

  Window* window_ = nullptr;
  WinEvent event_;
  int8_t selection_ = 0;
  uint8_t hovered_ = 0;
  std::unique_ptr<crew::IconStrip> icons_;
  int8_t side_ = 1;
};

int RepairRegionCallback(Region* region, int leaving);
