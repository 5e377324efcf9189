#include "opponent/turn_tables.h"

#include <initializer_list>
#include <vector>

#include "battle/globals.h"
#include "battle/sailing.h"
#include "opponent/plan.h"
#include "services/error.h"
#include "services/random.h"

namespace {

uint8_t BitOfNumber(int number) { return static_cast<uint8_t>(1u << (number - 1)); }

// The rotated heading is North; the wind and the wanted heading are given by their numbers
// in that frame. Nothing is passed when the turn is impossible (-1).
int CheckedTurn(uint8_t& heading, uint8_t& wanted, uint8_t& wind) {
  if (Status->windStrength == 0 || heading == wanted) return -1;
  if (heading == Status->windDirection) {
    // A plan never ends head to wind; should one get here, it is left without a turn.
    ErrorExit(0, "* ERROR - GTT - Ship direction == Wind direction. Should never be possible!\n");
    return -1;
  }
  if (wanted == Status->windDirection) return -1;
  wind = Status->windDirection;
  RotateHeadings(heading, wanted, wind);
  return 0;
}

// Moves by rotated wind (rows NE..NW) and rotated wanted heading (columns NE..NW); several
// values are a pick, 0 the impossible diagonal.
using Cell = std::vector<int>;
const Cell kTackTable[7][7] = {
    /* NE */ {{0}, {48}, {49}, {50}, {35}, {33}, {31}},
    /* E  */ {{30}, {0}, {42}, {43}, {44, 35}, {33}, {31}},
    /* SE */ {{30}, {32}, {0}, {43}, {44, 35}, {33}, {31}},
    /* S  */ {{30}, {32}, {42, 47, 34}, {0}, {45, 44, 35}, {33}, {31}},
    /* SW */ {{30}, {32}, {34, 47}, {46}, {0}, {33}, {31}},
    /* W  */ {{30}, {32}, {34, 47}, {46}, {45}, {0}, {31}},
    /* NW */ {{30}, {32}, {34}, {53}, {52}, {51}, {0}},
};

}  // namespace

void RotateHeadings(uint8_t& first, uint8_t& second, uint8_t& third) {
  const int a = DirIndex(first);
  if (a <= 1) return;
  const int k = a - 1;
  auto turned = [&](uint8_t value) {
    int n = DirIndex(value) - k;
    if (a > DirIndex(value)) n += 8;
    return BitOfNumber(n);
  };
  second = turned(second);
  if (third != 0) third = turned(third);
  first = NORTH;
}

int GTT(uint8_t heading, uint8_t wanted) {
  uint8_t wind = 0;
  if (CheckedTurn(heading, wanted, wind) < 0) return -1;
  const int k = DirIndex(wanted) - 1;
  const int j = DirIndex(wind) - 1;
  if (j < k) return 29 + 2 * (8 - k);  // port, the wind lies on the starboard way round
  return 28 + 2 * k;
}

int GTT2(uint8_t heading, uint8_t wanted) {
  uint8_t wind = 0;
  if (CheckedTurn(heading, wanted, wind) < 0) return -1;
  const Cell& cell = kTackTable[DirIndex(wind) - 2][DirIndex(wanted) - 2];
  if (cell.size() == 1) return cell[0];
  return cell[static_cast<size_t>(lrand() % static_cast<int32_t>(cell.size()))];
}

int MirrorMove(int move) {
  if (move < 21 || move > 27) return -1;
  return 48 - move;
}

int PickReverseMove(const SHIPCLASS& ship) {
  const uint8_t reverse = TurnDirection(PlanEndHeading(ship), 4);
  int32_t side = 0;
  switch (PointOfSailSide(reverse, side)) {
    case POS_CLOSE_HAULED: return side > 0 ? 18 : 12;
    case POS_BEAM: return side > 0 ? 17 : 13;
    case POS_QUARTER: return side > 0 ? 16 : 14;
    case POS_BEFORE_WIND: return 15;
    case POS_HEAD_TO_WIND: return lrand() % 2 == 1 ? 18 : 12;
    default: return 12;  // no wind direction at all: nothing to reverse against
  }
}
