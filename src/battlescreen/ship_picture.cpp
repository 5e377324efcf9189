/*
 * Maps ship and board values to places in the sprite sheets and to drawing colours through fixed
 * tables. The functions keep no changing state, and pointers they return refer to static tables,
 * so callers must not free them.
 */
#include "battlescreen/ship_picture.h"

#include "battle/sailing.h"

bool CellForHeading(uint8_t heading, HeadingCell& out) {
  static const HeadingCell kCells[8] = {{0, false}, {1, false}, {2, false}, {3, false},
                                        {4, false}, {3, true},  {2, true},  {1, true}};
  // Exactly one heading bit must be set: 4 & 3 is 0 and passes, 6 & 5 is 4 and is refused. out is
  // untouched on failure.
  if (heading == 0 || (heading & (heading - 1)) != 0) return false;
  const int index = DirIndex(heading) - 1;
  if (index < 0 || index > 7) return false;
  out = kCells[index];
  return true;
}

// Rates count from 1, so rate 3 reads the third row; outside 1..7 the result is null.
const HullPlace* HullForRate(int rate) {
  static const HullPlace kHulls[7] = {
      {0, 1, 152, 174, 0}, {1, 1, 152, 174, 0}, {2, 6, 146, 174, 1}, {3, 6, 146, 174, 1},
      {4, 11, 143, 174, 2}, {5, 15, 140, 174, 6}, {6, 19, 140, 174, 7},
  };
  return rate >= 1 && rate <= 7 ? &kHulls[rate - 1] : nullptr;
}

const SailKind* SailsForKind(int kind) {
  static const SailKind kKinds[5] = {
      {7, 110, 110, 3, {{0, 72, 0}, {74, 154, 1}, {156, 222, 2}},
       {{{44, 121}, {65, 123}, {80, 126}, {77, 149}, {45, 146}},
        {{42, 138}, {34, 122}, {9, 118}, {22, 112}, {42, 111}},
        {{48, 169}, {21, 158}, {1, 132}, {13, 112}, {47, 112}}}},
      {7, 110, 110, 3, {{0, 72, 0}, {74, 154, 1}, {156, 222, 2}},
       {{{44, 126}, {63, 124}, {79, 129}, {65, 146}, {45, 159}},
        {{42, 138}, {28, 132}, {8, 122}, {13, 112}, {42, 111}},
        {{48, 169}, {14, 168}, {0, 136}, {5, 116}, {47, 112}}}},
      {7, 110, 110, 3, {{0, 72, 0}, {74, 154, 1}, {156, 222, 2}},
       {{{44, 129}, {60, 130}, {78, 139}, {66, 152}, {45, 161}},
        {{42, 146}, {27, 142}, {9, 130}, {14, 119}, {42, 125}},
        {{48, 174}, {17, 171}, {2, 146}, {5, 124}, {47, 115}}}},
      {8, 100, 101, 2, {{0, 69, 0}, {71, 125, 2}, {0, 0, 0}},
       {{{51, 163}, {67, 136}, {62, 141}, {69, 154}, {50, 154}},
        {{52, 134}, {43, 156}, {17, 125}, {47, 111}, {50, 101}},
        {}}},
      {9, 125, 125, 1, {{0, 126, 1}, {0, 0, 0}, {0, 0, 0}},
       {{{19, 155}, {19, 155}, {19, 155}, {19, 155}, {19, 155}}, {}, {}}},
  };
  // Kinds 6 and 7 use the fourth and fifth rows; 3 to 5 have no entry and give null, which callers
  // must expect.
  switch (kind) {
    case 0: return &kKinds[0];
    case 1: return &kKinds[1];
    case 2: return &kKinds[2];
    case 6: return &kKinds[3];
    case 7: return &kKinds[4];
    default: return nullptr;
  }
}

// The settings are single bits, highest first on the sheet; 0 or a combination such as 6 gives -1,
// meaning no row.
int SailSheetRow(uint8_t setting) {
  switch (setting) {
    case 4: return 0;
    case 2: return 1;
    case 1: return 2;
    default: return -1;
  }
}

int BannerColumn(int nation) {
  // The flags sheet holds British, American, French, Spanish.
  static const int kColumns[4] = {1, 0, 2, 3};
  // An unknown nation falls back to column 0, the same column as nation 1.
  return nation >= 0 && nation < 4 ? kColumns[nation] : 0;
}

int RingStep(int zoom) {
  switch (zoom) {
    case -2: return 2;
    case -1:
    case 0: return 4;
    case 1: return 6;
    case 2: return 8;
    // Zoom levels outside -2..2 get the smallest step, 1.
    default: return 1;
  }
}

// Fills three neighbouring palette entries in falling order; a side other than 1 gets the second
// set.
void RingColours(int side, int colours[3]) {
  const bool first = side == 1;
  colours[0] = first ? 156 : 212;
  colours[1] = first ? 155 : 211;
  colours[2] = first ? 154 : 210;
}
