/*
 * Measures from the current ship to the mouse and draws the result into the board's composite
 * buffer. Draw reads the pointer, converts it to world yards for Range, and places the text with
 * LabelPoint.
 */
#include "battlescreen/range_tape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "battle/globals.h"
#include "battlescreen/board.h"
#include "platform/draw.h"
#include "services/font.h"
#include "toolkit/kit.h"

namespace {

constexpr int kLabelFont = 7;  // TRADIT08
// The tape never reaches into the command panel's columns, whatever the view.
constexpr platform::Rect kTapeClip{0, 439, 0, 479};

}  // namespace

// The label goes on the side of the pointer away from the ship, then is kept on the board. A
// pointer at (420, 425) with the ship at row 200 gives (400, 428).
Point MEASURE::LabelPoint(int x, int y, int shipRow) {
  const int ly = y > shipRow ? y + 15 : y - 15;
  return {std::clamp(x, 40, 400), std::clamp(ly, 20, 428)};
}

// Fractions are dropped: offsets of 1 and 1 give 1 yard.
int MEASURE::Range(Point a, Point b) {
  const double dx = std::fabs(static_cast<double>(a.x) - b.x);
  const double dy = std::fabs(static_cast<double>(a.y) - b.y);
  return TruncToInt(std::sqrt(dx * dx + dy * dy));
}

int MEASURE::Draw() {
  int x = 0, y = 0;
  kit::MouseState(x, y);
  const int moved = (x != last_.x || y != last_.y) ? 1 : 0;
  // Stored before the early return, so movement is tracked even when no tape can be drawn.
  last_ = {x, y};
  pointer = {x, y};
  pointerWorld = board_.ScreenToWorld(pointer);
  if (!ShipHdr || !Status || Status->currentShip < 0 || Status->currentShip >= ShipHdr->count ||
      board_.compositeBuffer < 0)
    return moved;
  const Point shipAt = ShipItem(ShipHdr.get(), Status->currentShip)->position;
  const Point s = board_.WorldToScreen(shipAt);

  platform::SetClip(kTapeClip);
  platform::VBMakeCurrent(board_.compositeBuffer);
  platform::SetColor(255);
  platform::DrawDashedLineClipped(s.x, s.y, x, y, 0x5555);
  platform::MoveTo(x, y);
  platform::DrawCircleClipped(3);

  kit::SelectFont(kLabelFont);
  FontJustify(0, 0);
  char label[32];
  std::snprintf(label, sizeof label, "%d yds", Range(pointerWorld, shipAt));
  const Point at = LabelPoint(x, y, s.y);
  const int length = static_cast<int>(std::char_traits<char>::length(label));
  // The text is printed twice, first in colour 0 one pixel up and left, to edge the copy in colour
  // 255.
  platform::SetColor(0);
  platform::MoveTo(at.x - 1, at.y - 1);
  FontPrintClipped(label, length);
  platform::SetColor(255);
  platform::MoveTo(at.x, at.y);
  FontPrintClipped(label, length);

  platform::VBClose();
  platform::SetClip({0, 639, 0, 479});
  return moved;
}
