// The ships on the board: each ship's picture built from hull, sails, shot holes, flag and
// marks, kept in the ship strip until the ship changes, then scaled by the projection and
// placed with a small hover region; the current ship's rings; and the playback's sprites.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "battle/globals.h"
#include "battle/sailing.h"
#include "battlescreen/board.h"
#include "battlescreen/cut_copy.h"
#include "battlescreen/ship_picture.h"
#include "platform/bitmap.h"
#include "platform/draw.h"
#include "platform/pcx.h"
#include "services/error.h"
#include "services/font.h"
#include "toolkit/kit.h"
#include "toolkit/window.h"

namespace {

constexpr int kNameFont = 6;  // COGNAC10
constexpr int kWhite = 255;
constexpr int kSecondPlotRing = 9;
constexpr int kIconWidth = 73, kIconHeight = 71;
// No sprite gets larger than this (a ship at the nearest row of the closest zoom is ~350).
constexpr int kMaxSpriteSide = 2048;

const char* const kIconFiles[3] = {"bulls.pcx", "grapple.pcx", "surrendr.pcx"};

int SpriteSide(int base, double pixelsPerYard) {
  return std::clamp(TruncToInt(base * pixelsPerYard), 1, kMaxSpriteSide);
}

// Rectangles here run x1, x2, y1, y2 with both ends included, so a 73 x 71 picture becomes {0, 72,
// 0, 70}.
platform::Rect Whole(int width, int height) { return {0, width - 1, 0, height - 1}; }

}  // namespace

// The current ship's rings go down before the ships, so the hulls lie over them. Ships are then
// drawn in index order, a later one covering an earlier one where they overlap. A scale of zero or
// less from the projection means no picture, and the ship's hover region is dropped too, so it
// can't be picked at its old place.
void BOARD::DrawShips() {
  if (!SeaNet || !SeaNet->First() || !ShipHdr) return;
  if (Status && Status->currentShip >= 0 && Status->currentShip < ShipHdr->count) {
    Point p = camera.ToRelative(ShipItem(ShipHdr.get(), Status->currentShip)->position);
    const float scale = camera.Project(p, true);
    if (scale > 0) MarkCurrentShip(p, scale);
  }
  for (int i = 0; i < ShipHdr->count; ++i) {
    Point p = camera.ToRelative(ShipItem(ShipHdr.get(), i)->position);
    const float scale = camera.Project(p, true);
    if (scale > 0)
      DrawShip(p, scale, i);
    else
      DropShipRegion(i);
  }
}

// DrawShipMarker draws round the graphics cursor of the current buffer, so the composite buffer is
// selected and the cursor put on the ship's projected point first.
void BOARD::MarkCurrentShip(Point board, float scale) {
  if (!Host().BattleScreenExists() && !Host().BuilderExists()) return;
  if (compositeBuffer < 0) return;
  platform::VBMakeCurrent(compositeBuffer);
  platform::MoveTo(board.x, board.y);
  DrawShipMarker(PixelsPerYard(camera, scale));
  platform::VBClose();
}

// Two layouts share the ring helper. If the host supplies an ahead leg, the rings show its one or
// two lengths and no name is printed. Otherwise three rings run inward from the ship's forward
// step length, with the name below them. In the raised view a ring becomes an ellipse half as high
// as it is wide.
void BOARD::DrawShipMarker(double s) {
  if (!ShipHdr || !Status || Status->currentShip < 0 || Status->currentShip >= ShipHdr->count) return;
  const SHIPCLASS& ship = *ShipItem(ShipHdr.get(), Status->currentShip);
  int colours[3];
  RingColours(ship.side, colours);
  const bool raised = Board3D();
  auto ring = [&](int r, int colour) {
    if (r <= 0) return;  // a ring shrunk to nothing or below is left out
    platform::SetColor(colour);
    if (raised)
      platform::DrawEllipse(r, r >> 1);
    else
      platform::DrawCircle(r);
  };

  float first = 0, second = 0;
  if (Host().BattleScreenExists() && Host().AheadLeg(first, second)) {
    // Legs are cut to whole numbers before scaling: a leg of 7.9 at a scale of 2 gives a radius of
    // 14, not 15. A negative leg counts as 0.
    const int r1 = TruncToInt((first > 0 ? std::trunc(first) : 0) * s);
    const int r2 = TruncToInt((second > 0 ? std::trunc(second) : 0) * s);
    ring(r1, colours[0]);
    if (r2 != 0) ring(r2, kSecondPlotRing);
    return;
  }
  const int r = TruncToInt(ForwardStepLength(ship.rate) * s);
  const int d = RingStep(camera.zoom);
  // With r = 10 and a step of 6 the radii are 10, 4 and -2, and the helper leaves out the last.
  for (int k = 0; k < 3; ++k) ring(r - k * d, colours[k]);

  const platform::Point at = platform::GetCursor();
  // The name starts five pixels below the outer ring, whose lower edge is only half as far down in
  // the raised view: for r = 40 that is 45 pixels below the centre when flat, 25 when raised.
  platform::MoveTo(at.x, at.y + (raised ? (r >> 1) : r) + 5);
  platform::SetColor(kWhite);
  kit::SelectFont(kNameFont);
  FontJustify(0, 1);
  FontPrintClipped(ship.name.c_str(), static_cast<int>(ship.name.size()));
  // The cursor goes back to the ring centre after the move made for the name.
  platform::MoveTo(at.x, at.y);
}

// Kind is an index into kIconFiles. The icon is loaded into a temporary buffer filled with colour
// 6, and that colour is skipped in the copy, so what the file doesn't cover leaves the ship
// visible. Its lower-left corner goes to column 46, row 122 of the ship picture, so it covers
// columns 46..118 and rows 52..122.
void BOARD::DrawShipIcon(int ship, int kind) {
  if (kind < 0 || kind > 2 || shipBuffer < 0) return;
  std::vector<uint8_t> icon(static_cast<size_t>(kIconWidth) * kIconHeight, 6);
  const int work = platform::VBDefine(icon.data(), kIconWidth, kIconHeight);
  if (work < 0) return;
  const int previous = platform::VBCurrent();
  platform::VBMakeCurrent(work);
  // The file is loaded at the cursor, so the cursor must be at the corner of the work buffer.
  platform::MoveTo(0, 0);
  platform::PcxLoadFile(kIconFiles[kind], platform::kKeepPalette | platform::kAtCursor);
  // The screen is returned to with VBClose; another buffer is selected again by its handle.
  if (previous == platform::kScreenHandle)
    platform::VBClose();
  else
    platform::VBMakeCurrent(previous);
  const platform::TransparentSet skip = Skipping({6});
  CutCopy(work, Whole(kIconWidth, kIconHeight), shipBuffer, 46, 122, Whole(kShipPictureWidth, kShipPictureHeight),
          &skip);
  platform::VBRelease(work);
}

// Composes one ship in the shared ship buffer, which belongs to no ship in particular, and files
// the result in the ship's own slot of the strip. The order is hull, sails, mirroring, flag,
// icons, with each layer pasted over those before it. A rate without a hull entry gets neither
// hull, sails nor flag, but its icons are still drawn.
void BOARD::BuildShipPicture(SHIPCLASS& ship, int index) {
  const platform::Rect picture = Whole(kShipPictureWidth, kShipPictureHeight);
  // Colour 6 is what the later copies treat as see-through, so the fill both wipes the previous
  // ship and makes the untouched area transparent.
  std::fill(shipMemory_.begin(), shipMemory_.end(), uint8_t{6});
  // A heading of 0 is no single compass bit and would end in ErrorExit below, so it is stored as
  // NORTH in the ship itself.
  if (ship.heading == 0) ship.heading = NORTH;
  HeadingCell cell;
  if (!CellForHeading(ship.heading, cell)) {
    ErrorExit(1, "Invalid heading for ShipBuffer\n");
    return;
  }
  const bool raised = Board3D();
  const HullPlace* hull = HullForRate(ship.rate);
  if (hull && hull->sheet < static_cast<int>(sheets.size()))
    sheets[static_cast<size_t>(hull->sheet)].BlitCell(hull->x, raised ? hull->bottom3d : hull->bottom2d, shipBuffer,
                                                      cell.cell);

  const SailKind* sails = hull ? SailsForKind(hull->sailKind) : nullptr;
  // Sails exist only in the raised view. They are gathered in a separate buffer first, because
  // shot holes are laid over the whole set before it is cut into parts for the masts.
  if (raised && sails && sailBuffer >= 0 && sails->sheet < static_cast<int>(sheets.size())) {
    std::fill(sailMemory_.begin(), sailMemory_.end(), uint8_t{6});
    const int row = SailSheetRow(ship.sailSetting);
    if (row >= 0) {
      const platform::TransparentSet noBlack = Skipping({0});
      sheets[static_cast<size_t>(sails->sheet)].Blit(row, 0, sails->bottom, sailBuffer, cell.cell, &noBlack);
    }
    const uint8_t* loss = ship.riggingLossPct;
    const platform::TransparentSet keep = Skipping({5});
    if (kSheetSailHits < static_cast<int>(sheets.size()))
      sheets[kSheetSailHits].BlitSailRows(loss[0] != 0, loss[1] != 0, loss[2] != 0, sailBuffer, cell.cell, keep);
    const platform::TransparentSet see = Skipping({6});
    // Cells 3 and up paste the parts in the opposite order, which reverses which sail covers
    // which: three parts go 2, 1, 0 instead of 0, 1, 2.
    const bool reversed = cell.cell >= 3;
    for (int n = 0; n < sails->partCount; ++n) {
      const int k = reversed ? sails->partCount - 1 - n : n;
      const SailPart& part = sails->parts[k];
      // A mast with 100 percent rigging loss shows none of the sail parts it governs.
      if (loss[part.mast] >= 100) continue;
      const Point at = sails->place[k][cell.cell];
      CutCopy(sailBuffer, {part.first, part.last, 0, sails->lastRow}, shipBuffer, at.x, at.y, picture, &see);
    }
  }

  // Hull and sails are reversed together, row by row in place. This has to come before the flag
  // and the icons, which would otherwise appear back to front on westerly headings.
  if (cell.mirrored)
    for (int y = 0; y < kShipPictureHeight; ++y) {
      auto row = shipMemory_.begin() + static_cast<long>(y) * kShipPictureWidth;
      std::reverse(row, row + kShipPictureWidth);
    }

  if (hull && kSheetBanners < static_cast<int>(sheets.size())) {
    const platform::TransparentSet noBlack = Skipping({0});
    // The flag's bottom row depends on the sail kind: row 10 for kind 0, row 24 for kind 7.
    sheets[kSheetBanners].Blit(0, 82, 10 + 2 * hull->sailKind, shipBuffer, BannerColumn(ship.nation), &noBlack, &picture);
  }
  // The icons share one position, so where several apply the later one covers the earlier. Bit 2
  // of boardMarks brings the grapple icon and bit 1 the bulls icon; any state other than 1 brings
  // the surrender icon.
  if (ship.state != 1) DrawShipIcon(index, 2);
  if (ship.boardMarks & 2) DrawShipIcon(index, 1);
  if (ship.boardMarks & 1) DrawShipIcon(index, 0);

  // Slots lie side by side in the strip: with pictures 165 wide, ship 2 starts at column 330. The
  // redraw flag is cleared only after this copy, so a picture given up earlier is still due.
  platform::VBCopy(shipBuffer, picture, shipStrip, index * kShipPictureWidth, kShipPictureHeight - 1);
  ship.redraw = 0;
}

// Two caches keep this cheap. The strip picture is rebuilt only when the ship's redraw flag is
// set; the scaled pixels and runs are remade after that, or when the size on the board changes.
// Panning at one scale therefore reuses both.
void BOARD::DrawShip(Point board, float scale, int index) {
  if (!ShipHdr || index < 0 || index >= ShipHdr->count || index >= static_cast<int>(shipRegions.size())) return;
  if (shipBuffer < 0 || shipStrip < 0 || compositeBuffer < 0) return;
  SHIPCLASS& ship = *ShipItem(ShipHdr.get(), index);
  // The list grows before a reference into it is taken, because a resize can move its elements.
  if (spriteRuns_.size() < shipRegions.size()) spriteRuns_.resize(shipRegions.size());
  SpriteRuns& sprite = spriteRuns_[static_cast<size_t>(index)];
  if (ship.redraw) {
    BuildShipPicture(ship, index);
    sprite.valid = false;
  }

  const double s = PixelsPerYard(camera, scale);
  const int w = SpriteSide(kShipSpriteWidth, s);
  const int h = SpriteSide(kShipSpriteHeight, s);
  if (!sprite.valid || sprite.width != w || sprite.height != h) {
    // The cached picture of the strip, scaled.
    const platform::Surface strip = platform::VBSurface(shipStrip);
    if (!strip.pixels) return;
    MakeSpriteRuns(sprite, strip.pixels + static_cast<long>(index) * kShipPictureWidth, strip.width, w, h);
  }
  const int left = board.x - w / 2;
  // The picture is centred on the ship's point in the flat view. In the raised view only a quarter
  // of it hangs below: with h = 80 and board.y = 200 the bottom row is 240 flat and 220 raised.
  const int bottom = Board3D() ? board.y + h / 4 : board.y + h / 2;
  DrawSpriteRuns(sprite, left, bottom);
  PlaceShipRegion(index, left, bottom, w, h);
}

// Scales the picture once and records, row by row, the stretches of visible pixels, so that
// drawing can copy whole stretches without testing colours. The runs of row y lie from
// rowFirstRun[y] up to rowFirstRun[y + 1]; the extra last entry closes the bottom row, and an
// empty row has two equal entries.
void BOARD::MakeSpriteRuns(SpriteRuns& sprite, const uint8_t* picture, int stride, int w, int h) {
  sprite.width = w;
  sprite.height = h;
  sprite.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  sprite.rowFirstRun.assign(static_cast<size_t>(h) + 1, 0);
  sprite.runs.clear();
  // Nearest-neighbour scaling of the 165 x 175 picture, as the kit's bitmap scaling does.
  std::vector<int> column(static_cast<size_t>(w));
  // The source column is worked out once for all rows. For w = 330, columns 2 and 3 both take
  // source column 1.
  for (int x = 0; x < w; ++x) column[static_cast<size_t>(x)] = static_cast<int>(static_cast<int64_t>(x) * kShipPictureWidth / w);
  for (int y = 0; y < h; ++y) {
    const uint8_t* from = picture + static_cast<long>(static_cast<int64_t>(y) * kShipPictureHeight / h) * stride;
    uint8_t* to = sprite.pixels.data() + static_cast<long>(y) * w;
    sprite.rowFirstRun[static_cast<size_t>(y)] = static_cast<int32_t>(sprite.runs.size());
    int runStart = -1;
    // The loop goes one step past the row, where nothing is visible, so that a run touching the
    // right edge is closed as well. Colours 6 9 9 6 9 give the runs {1, 2} and {4, 1}, each a
    // start and a length.
    for (int x = 0; x <= w; ++x) {
      const bool visible = x < w && (to[x] = from[column[static_cast<size_t>(x)]], to[x] != 6 && to[x] != 5);
      if (visible && runStart < 0) runStart = x;
      if (!visible && runStart >= 0) {
        sprite.runs.push_back({static_cast<int16_t>(runStart), static_cast<int16_t>(x - runStart)});
        runStart = -1;
      }
    }
  }
  sprite.rowFirstRun[static_cast<size_t>(h)] = static_cast<int32_t>(sprite.runs.size());
  sprite.valid = true;
}

void BOARD::DrawSpriteRuns(const SpriteRuns& sprite, int left, int bottom) {
  // The sprite's visible pixels (colours 6 and 5 are see-through), cut to the board's view.
  const platform::Surface c = platform::VBSurface(compositeBuffer);
  if (!c.pixels) return;
  const int maxx = std::min(camera.x2, c.width - 1), maxy = std::min(camera.y2, c.height - 1);
  const int top = bottom - sprite.height + 1;
  // Rows above the buffer are skipped: with bottom = 5 and height 10, top is -4 and drawing starts
  // at sprite row 4, on buffer row 0.
  for (int y = std::max(0, -top); y < sprite.height; ++y) {
    const int row = top + y;
    if (row > maxy) break;
    const uint8_t* from = sprite.pixels.data() + static_cast<long>(y) * sprite.width;
    uint8_t* to = c.Row(row);
    for (int r = sprite.rowFirstRun[static_cast<size_t>(y)]; r < sprite.rowFirstRun[static_cast<size_t>(y) + 1]; ++r) {
      int first = left + sprite.runs[static_cast<size_t>(r)].first;
      int last = first + sprite.runs[static_cast<size_t>(r)].second - 1;
      // A run starting left of column 0 loses its hidden part in both target and source. Starting
      // at -3 with length 10, it skips 3 pixels and fills columns 0..6. A run wholly outside ends
      // up with first > last.
      const int skip = first < 0 ? -first : 0;
      first += skip;
      last = std::min(last, maxx);
      if (first > last) continue;
      std::memcpy(to + first, from + sprite.runs[static_cast<size_t>(r)].first + skip, static_cast<size_t>(last - first + 1));
    }
  }
}

// The region is a quarter of the sprite each way, near its middle. For an 80 x 80 sprite it spans
// left + 30 to left + 50 and, in the flat view, bottom - 50 to bottom - 30; the raised view shifts
// it down by h / 8, here 10.
void BOARD::PlaceShipRegion(int index, int left, int bottom, int w, int h) {
  const int w4 = w >> 2, h4 = h >> 2;
  const int x1 = left + 3 * (w4 / 2);
  const int x2 = x1 + w4;
  const int y2 = Board3D() ? bottom + h / 8 - 3 * (h4 / 2) : bottom - 3 * (h4 / 2);
  const int y1 = y2 - h4;
  Region*& region = shipRegions[static_cast<size_t>(index)];
  if (region) {
    // An existing region is taken out of the window before its corners change and added again
    // below; the same object is kept.
    if (owner && region->parent) owner->RemoveControl(region, false);
    region->x1 = x1, region->y1 = y1, region->x2 = x2, region->y2 = y2;
  } else {
    region = new Region(x1, y1, x2, y2, static_cast<uint8_t>(kShipRegionFirstId + index), 0, Host().ShipHover(), 1);
  }
  if (owner) {
    owner->AddControl(region);
    // The current ship's region becomes the hovered one only if the window has none, so a region
    // already under the mouse keeps its place.
    if (Status && Status->currentShip == index && !owner->hovered) owner->hovered = region;
  }
}

void BOARD::DropShipRegion(int index) {
  if (index < 0 || index >= static_cast<int>(shipRegions.size())) return;
  Region*& region = shipRegions[static_cast<size_t>(index)];
  delete region;
  // The empty slot tells PlaceShipRegion to make a new region when the ship comes back into view.
  region = nullptr;
}

// Draws the ship at a position given by the caller and leaves the one stored in the ship
// untouched, with the same visible-or-drop choice as DrawShips.
void BOARD::MoveShipSprite(Point world, int index) {
  Point p = camera.ToRelative(world);
  const float scale = camera.Project(p, true);
  if (scale > 0)
    DrawShip(p, scale, index);
  else
    DropShipRegion(index);
}

// Draws the top-left width x height part of any surface, scaled for its place on the board. Unlike
// a ship, the sprite is not centred: its lower-left corner goes to the projected point. Nothing is
// cached, so each call scales afresh.
void BOARD::DrawSprite(int pictureSurface, int width, int height, Point world) {
  if (compositeBuffer < 0) return;
  const platform::Surface source = platform::VBSurface(pictureSurface);
  if (!source.pixels || width <= 0 || height <= 0 || width > source.width || height > source.height) return;
  Point p = camera.ToRelative(world);
  const float scale = camera.Project(p, true);
  if (scale <= 0) return;
  const double s = PixelsPerYard(camera, scale);
  const int w = SpriteSide(width, s);
  const int h = SpriteSide(height, s);
  std::vector<uint8_t> picture(static_cast<size_t>(width) * static_cast<size_t>(height));
  // The rows are packed together because ScaleBitmap is given no row stride, and the surface may
  // be wider than the part used.
  for (int y = 0; y < height; ++y)
    std::copy_n(source.Row(y), width, picture.begin() + static_cast<long>(y) * width);
  // The resize comes before VBDefine because it can move the memory that the buffer is defined
  // over.
  workMemory_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  platform::ScaleBitmap(picture.data(), width, height, workMemory_.data(), w, h);
  const int work = platform::VBDefine(workMemory_.data(), w, h);
  if (work < 0) return;
  const platform::TransparentSet skip = Skipping({6});
  CutCopy(work, Whole(w, h), compositeBuffer, p.x, p.y, {0, camera.x2, 0, camera.y2}, &skip);
  platform::VBRelease(work);
}
