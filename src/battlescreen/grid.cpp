// The range grid: lines on the sea at whole multiples of the grid spacing in yards, so they
// stay with the water as the view scrolls; lines on multiples of 100 yards stand out.
#include "battlescreen/board.h"
#include "platform/draw.h"

namespace {

constexpr int kMinorLine = 153;
constexpr int kHundredYardLine = 158;

int LineColour(int32_t yards) { return yards % 100 == 0 ? kHundredYardLine : kMinorLine; }

}  // namespace

void BOARD::DrawGrid() {
  const platform::Rect oldClip = platform::GetClip();
  platform::SetClip({0, camera.x2, 0, camera.y2});

  int64_t a = gridSpacing > 0 ? camera.sy % gridSpacing : 0;
  int32_t row = 0;
  for (int drawn = 0; gridSpacing > 0 && drawn < horizontalLineLimit && (drawn == 0 || row > 0); ++drawn) {
    row = camera.DistanceToRow(a, false);
    DrawGridRow(row, camera.ToYards(a - camera.sy));
    a += gridSpacing;
  }

  if (gridSpacing > 0) {
    int64_t r = camera.sx % gridSpacing + camera.centre;
    int64_t l = r;
    int64_t reach = int64_t{gridSpacing} << verticalLineShift;
    if (camera.zoom < 0) reach *= 2;
    const int64_t end = r + reach;
    const int32_t horizon = camera.HorizonRow();
    const bool flat = camera.Flat();
    for (; r < end; r += gridSpacing, l -= gridSpacing) {
      for (int64_t c : {r, l}) {
        const int column = static_cast<int>(c);
        const Point top = flat ? Point{column, 0} : Point{camera.centre, horizon};
        DrawGridLine(top, {column, camera.y2}, camera.ToYards(c - camera.sx - camera.centre));
      }
    }
  }
  platform::SetClip(oldClip);
}

void BOARD::DrawGridRow(int32_t row, int32_t yards) {
  platform::SetColor(LineColour(yards));
  platform::DrawLineClipped(camera.x1, row, camera.x2, row);
}

void BOARD::DrawGridLine(Point from, Point to, int32_t yards) {
  platform::SetColor(LineColour(yards));
  platform::DrawLineClipped(from.x, from.y, to.x, to.y);
}
