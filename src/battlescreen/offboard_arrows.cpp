// Arrows around the compass panel that point to ships beyond the edges of the view, shown
// when no ship of the battle is on the board; each arrow picks the ship of its sector.
#include "battle/globals.h"
#include "battlescreen/board.h"
#include "battlescreen/cut_copy.h"
#include "platform/video.h"

namespace {

constexpr int kArrowSide = 18;

// Sector by band (north, middle, south) and column (west, centre, east).
constexpr int kSectors[3][3] = {{7, 0, 1}, {6, 4, 2}, {5, 4, 3}};

}  // namespace

int BOARD::FindOffBoardShips() {
  const int32_t nearest = camera.RowToDistance(camera.y2);
  const int32_t farthest = camera.RowToDistance(camera.y1);
  offBoardMask = 0;
  offBoardShips.fill(-1);
  const int ships = ShipHdr ? ShipHdr->count : 0;
  for (int j = 0; j < ships; ++j) {
    const Point p = camera.ToRelative(ShipItem(ShipHdr.get(), j)->position);
    const int32_t row = camera.DistanceToRow(p.y, true);
    const int64_t left = camera.ColumnToLateral(camera.x1, row);
    const int64_t right = camera.ColumnToLateral(camera.x2, row);
    const int band = p.y < nearest ? 2 : p.y < farthest ? 1 : 0;
    const int column = p.x <= left + 15 ? 0 : p.x >= right - 15 ? 2 : 1;
    const int sector = kSectors[band][column];
    offBoardShips[static_cast<size_t>(sector)] = static_cast<int8_t>(j);
    offBoardMask = static_cast<uint8_t>(offBoardMask | (1 << sector));
  }
  return ships;
}

void BOARD::DrawOffBoardArrows(int destination) {
  if (static_cast<int>(sheets.size()) <= kSheetArrows || !sheets[kSheetArrows].Loaded()) return;
  std::vector<uint8_t> memory(kArrowSide * kArrowSide, 6);
  const int work = platform::VBDefine(memory.data(), kArrowSide, kArrowSide);
  if (work < 0) return;  // no arrows this time
  const int target = destination == -1 ? platform::kScreenHandle : destination;
  const platform::Surface dst = platform::VBSurface(target);
  const platform::Rect limit{0, dst.width - 1, 0, dst.height - 1};
  const platform::TransparentSet skip = [] {
    platform::TransparentSet set;
    set.set(6);
    set.set(5);
    return set;
  }();
  const Point panel = Host().PanelCorner();
  for (int k = 0; k < 8; ++k) {
    if (!(offBoardMask & (1 << k))) continue;
    sheets[kSheetArrows].BlitCell(0, kArrowSide - 1, work, k);
    const Point d = kArrowOffsets[k];
    CutCopy(work, {0, kArrowSide - 1, 0, kArrowSide - 1}, target, panel.x + 35 + d.x, panel.y + 53 + d.y, limit, &skip);
  }
  platform::VBRelease(work);
}
