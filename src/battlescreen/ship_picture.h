#pragma once
// How a ship's picture is put together from the sheets: which cell shows a heading (the three
// westerly headings are the easterly ones mirrored), where each rate's hull sits, which sail
// sheet and sail parts a rate carries in the raised view and where each part goes, the flag of
// each nation, and the rings that mark the current ship.
#include <cstdint>

#include "battle/point.h"

struct HeadingCell {
  int cell = 0;
  bool mirrored = false;
};
// False for a heading that is not a single compass bit.
bool CellForHeading(uint8_t heading, HeadingCell& out);

struct HullPlace {
  int sheet;
  int x;
  int bottom2d, bottom3d;
  int sailKind;
};
// nullptr for a rate outside 1..7.
const HullPlace* HullForRate(int rate);

// One part of a set of sails: sail-buffer columns first..last, governed by one mast's loss.
struct SailPart {
  int first, last;
  int mast;  // 0 fore, 1 main, 2 mizzen
};
struct SailKind {
  int sheet;
  int bottom;    // bottom row of the sail cell in the sail buffer
  int lastRow;   // the parts take sail-buffer rows 0..lastRow
  int partCount;
  SailPart parts[3];
  Point place[3][5];  // lower-left corner in the ship picture, by part and cell
};
// Sail kinds 0, 1, 2, 6 and 7; nullptr for any other.
const SailKind* SailsForKind(int kind);
// Sheet row of a sail setting: full 0, plain 1, setting 1 row 2; -1 for no sail set.
int SailSheetRow(uint8_t setting);
// Column of the flags sheet for a nation code (0 American, 1 British, 2 French, 3 Spanish).
int BannerColumn(int nation);
// Pixels between the current ship's rings at a zoom level.
int RingStep(int zoom);
// Ring colours (first, second, third) of a side.
void RingColours(int side, int colours[3]);
