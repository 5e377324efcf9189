/*
 * Works out where a ship's hull and masts sit inside their picture cells, so that hulls and
 * separately drawn sails line up on the board. Constant tables give each rate its hull cell and
 * its kind of sails, and several kinds can share one sail sheet. SailFeet averages the mast
 * positions of the rates sharing a sheet, and LayoutOf then shifts a raised hull towards those
 * averaged feet. Top-down pictures skip that step, because their masts are built together with the
 * hull. In both views the origin is finally held to the range that keeps the drawing in its cell.
 */
#include "board_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace board {

// Rates outside 1 to 7 take the nearest end of the table instead of failing.
const HullCell& HullCellOf(int rate) {
  static const HullCell cells[7] = {{162, 130, 1, 152, 174, 0},  {162, 130, 1, 152, 174, 0},
                                    {152, 118, 6, 146, 174, 1},  {152, 118, 6, 146, 174, 1},
                                    {142, 111, 11, 143, 174, 2}, {135, 103, 15, 140, 174, 6},
                                    {126, 104, 19, 140, 174, 7}};
  return cells[std::clamp(rate, 1, 7) - 1];
}

// Kinds sharing a sheet must list their parts in the same order, since SailFeet pairs them by
// index. Each part has five places, one per cell, so cell runs from 0 to 4.
const std::vector<SailKind>& SailKinds() {
  static const std::vector<SailKind> kinds = {
      {0, {1, 2}, "ship", 223, 111, 110,
       {{0, 72, 0, {{44, 121}, {65, 123}, {80, 126}, {77, 149}, {45, 146}}},
        {74, 154, 1, {{42, 138}, {34, 122}, {9, 118}, {22, 112}, {42, 111}}},
        {156, 222, 2, {{48, 169}, {21, 158}, {1, 132}, {13, 112}, {47, 112}}}}},
      {1, {3, 4}, "ship", 223, 111, 110,
       {{0, 72, 0, {{44, 126}, {63, 124}, {79, 129}, {65, 146}, {45, 159}}},
        {74, 154, 1, {{42, 138}, {28, 132}, {8, 122}, {13, 112}, {42, 111}}},
        {156, 222, 2, {{48, 169}, {14, 168}, {0, 136}, {5, 116}, {47, 112}}}}},
      {2, {5}, "ship", 223, 111, 110,
       {{0, 72, 0, {{44, 129}, {60, 130}, {78, 139}, {66, 152}, {45, 161}}},
        {74, 154, 1, {{42, 146}, {27, 142}, {9, 130}, {14, 119}, {42, 125}}},
        {156, 222, 2, {{48, 174}, {17, 171}, {2, 146}, {5, 124}, {47, 115}}}}},
      {6, {6}, "brig", 126, 101, 101,
       {{0, 69, 0, {{51, 163}, {67, 136}, {62, 141}, {69, 154}, {50, 154}}},
        {71, 125, 1, {{52, 134}, {43, 156}, {17, 125}, {47, 111}, {50, 101}}}}},
      {7, {7}, "cutter", 127, 126, 125, {{0, 126, 0, {{19, 155}, {19, 155}, {19, 155}, {19, 155}, {19, 155}}}}},
  };
  return kinds;
}

const SailKind& SailKindOf(int rate) {
  const int kind = HullCellOf(rate).sailKind;
  for (const SailKind& k : SailKinds()) {
    if (k.kind == kind) return k;
  }
  // Reached only if a hull cell names a sail kind that the table above lacks, so the two tables
  // have to be changed together.
  throw std::logic_error("no sail kind");
}

Camera CameraFor(bool raised, float originX, float originY) {
  Camera c;
  // 90 degrees looks straight down.
  c.elevationDegrees = raised ? kRaisedCamera : 90.0f;
  c.scale = kPixelsPerYard;
  c.originX = originX;
  c.originY = originY;
  return c;
}

namespace {

struct Box {
  // The box starts inside out, so the first point sets all four sides. x0 must stay declared first
  // because the others are initialised from it.
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
};
Box Bounds(const Scene& scene, const Camera& camera) {
  Box b;
  for (const Scene::Face& f : scene.Faces()) {
    for (const Corner& c : f.c) {
      const Vec3 p = camera.Project(c.p);
      b.x0 = std::min(b.x0, p.x);
      b.x1 = std::max(b.x1, p.x);
      b.y0 = std::min(b.y0, p.y);
      b.y1 = std::max(b.y1, p.y);
    }
  }
  return b;
}

// Turns a missing hull into an exception naming the rate, so callers can use the reference
// unchecked.
const HullSpec& HullOrThrow(const ShipModels& models, int rate) {
  const HullSpec* h = models.Hull(rate);
  if (!h) throw std::runtime_error("the ship models have no rate " + std::to_string(rate));
  return *h;
}
const RigSpec& RigOrThrow(const ShipModels& models, const char* name) {
  const RigSpec* r = models.Rig(name);
  if (!r) throw std::runtime_error(std::string("the ship models have no rig ") + name);
  return *r;
}

// The range of origins that keeps the hull inside its cell, a pixel clear of each edge.
void Allowed(const Box& b, int width, int height, float& xMin, float& xMax, float& yMin, float& yMax) {
  // The box was measured with the origin at 0, so its sides are offsets from the origin. For a
  // cell 162 wide and a hull from -70 to 70, xMin is 71 and xMax is 90, which puts the right side
  // at 160, one short of the last column.
  xMin = 1 - b.x0;
  xMax = static_cast<float>(width) - 2 - b.x1;
  yMin = 1 - b.y0;
  yMax = static_cast<float>(height) - 2 - b.y1;
  // A hull too big for the cell gives a minimum above the maximum. Both collapse to the midpoint,
  // which splits the overhang evenly and keeps the bounds valid for std::clamp in LayoutOf.
  if (xMin > xMax) xMin = xMax = (xMin + xMax) / 2;
  if (yMin > yMax) yMin = yMax = (yMin + yMax) / 2;
}

// The rate's hull with nothing moved: the ship's point where the board puts it.
void NaturalOrigin(int rate, bool raised, float& x, float& y) {
  const HullCell& cell = HullCellOf(rate);
  // The bottom row is inclusive, hence the + 1. Taking top and left away turns board positions
  // into positions within the cell.
  const int top = (raised ? cell.bottom3d : cell.bottom2d) - cell.height + 1;
  x = 82.0f - static_cast<float>(cell.left);
  // 2D pictures are centred on the ship's point, 3D ones stand three quarters above it.
  y = (raised ? 131.0f : 87.0f) - static_cast<float>(top);
}

// A mast's rig as drawn on the sail sheet, for its size.
Box RigBounds(const ShipModels& models, const SailKind& kind, int partIndex, int cell) {
  const HullSpec& hull = HullOrThrow(models, ModelRate(kind));
  // All three settings go into one scene, so the box covers the rig however it is set. The mast
  // stands at the zero point, which makes the box relative to its foot.
  Scene rig;
  for (int setting = 0; setting < 3; ++setting) {
    BuildMast(rig, RigOrThrow(models, kind.rig), hull, kind.parts[partIndex].mast, setting, {}, CellHeading(cell));
  }
  return Bounds(rig, CameraFor(true, 0, 0));
}

}  // namespace

std::vector<const SailKind*> SheetOf(const SailKind& kind) {
  std::vector<const SailKind*> sharing;
  for (const SailKind& k : SailKinds()) {
    // Rig names are compared as text, not as pointers. Kinds 0, 1 and 2 match one another; 6 and 7
    // each stand alone.
    if (std::string(k.rig) == kind.rig && k.cellWidth == kind.cellWidth) sharing.push_back(&k);
  }
  return sharing;
}

int ModelRate(const SailKind& kind) {
  std::vector<int> rates;
  for (const SailKind* k : SheetOf(kind)) rates.insert(rates.end(), k->rates.begin(), k->rates.end());
  // Takes the middle rate of the sheet: 1 to 5 give rate 3, while a sheet with a single rate gives
  // that one.
  return rates[rates.size() / 2];
}

std::vector<Vec3> SailFeet(const ShipModels& models, const SailKind& sheet, int cell) {
  const float heading = CellHeading(cell);
  const RigSpec& rig = RigOrThrow(models, sheet.rig);
  std::vector<Vec3> feet;
  for (size_t p = 0; p < sheet.parts.size(); ++p) {
    // Where each rate's mast stands when its hull sits at its natural place, in the part's
    // own pixels; the sheet, shared by several rates, takes the mean.
    float sx = 0, sy = 0, n = 0;
    for (const SailKind* kind : SheetOf(sheet)) {
     const SailKind::Part& part = kind->parts[p];
     for (int rate : kind->rates) {
      const HullSpec& hull = HullOrThrow(models, rate);
      const HullCell& hc = HullCellOf(rate);
      float ox, oy;
      NaturalOrigin(rate, true, ox, oy);
      // Parts and masts are numbered separately, so the foot is looked up by part.mast and not by
      // p.
      const Vec3 foot = CameraFor(true, ox, oy).Project(MastFeet(hull, rig, heading)[static_cast<size_t>(part.mast)]);
      const float shipX = foot.x + static_cast<float>(hc.left), shipY = foot.y + static_cast<float>(hc.bottom3d - hc.height + 1);
      // Moves the foot from the board to the sheet: take off where the part is placed, then add
      // its first column. For a part placed at x 42 with first column 74, a foot at board x 60
      // lands in column 92. Rows work the same way, with place matching lastRow.
      sx += shipX - static_cast<float>(part.place[cell][0]) + static_cast<float>(part.first);
      sy += shipY - static_cast<float>(part.place[cell][1]) + static_cast<float>(kind->lastRow);
      n += 1;
     }
    }
    const SailKind::Part& part = sheet.parts[p];
    float x = sx / n, y = sy / n;
    // Keep the rig inside its band: its yards within the columns, its trucks below the top.
    const Box b = RigBounds(models, sheet, static_cast<int>(p), cell);
    const float low = static_cast<float>(part.first) - b.x0 + 1, high = static_cast<float>(part.last) - b.x1 - 1;
    // A rig wider than its band has no valid range, so it is centred and spills equally on both
    // sides.
    x = low <= high ? std::clamp(x, low, high) : (low + high) / 2;
    // The foot may stand up to 10 rows below the last row. The clamp needs a rig reaching no more
    // than lastRow + 9 above its foot.
    y = std::clamp(y, 1 - b.y0, static_cast<float>(sheet.lastRow) + 10);
    feet.push_back({x, y, 0});
  }
  return feet;
}

Layout LayoutOf(const ShipModels& models, int rate, bool raised, int cell) {
  const HullSpec& hull = HullOrThrow(models, rate);
  const HullCell& hc = HullCellOf(rate);
  const SailKind& kind = SailKindOf(rate);
  const float heading = CellHeading(cell);
  Layout layout{};
  NaturalOrigin(rate, raised, layout.originX, layout.originY);
  Scene scene;
  BuildHull(scene, hull, heading);
  // From above, the masts count towards the bounds, so the rig has to fit in the cell too. A
  // raised hull is measured alone, as its sails come from the sheet.
  if (!raised) {
    const std::vector<Vec3> feet = MastFeet(hull, RigOrThrow(models, kind.rig), heading);
    for (size_t m = 0; m < feet.size(); ++m) {
      BuildMast(scene, RigOrThrow(models, kind.rig), hull, static_cast<int>(m), 1, feet[m], heading, kTopDownFullness, false);
    }
  }
  const Box b = Bounds(scene, CameraFor(raised, 0, 0));
  float xMin, xMax, yMin, yMax;
  Allowed(b, hc.width, hc.height, xMin, xMax, yMin, yMax);
  if (raised) {
    // Move the hull by the mean miss between its masts and the sheet's.
    layout.feet = SailFeet(models, kind, cell);
    const std::vector<Vec3> masts = MastFeet(hull, RigOrThrow(models, kind.rig), heading);
    float dx = 0, dy = 0;
    for (size_t p = 0; p < kind.parts.size(); ++p) {
      const SailKind::Part& part = kind.parts[p];
      const Vec3 at = CameraFor(true, layout.originX, layout.originY).Project(masts[static_cast<size_t>(part.mast)]);
      // Reverses the mapping in SailFeet, from sheet to board, then subtracts the cell's corner to
      // compare with the projected mast.
      const float wantX = layout.feet[p].x - static_cast<float>(part.first) + static_cast<float>(part.place[cell][0]) -
                          static_cast<float>(hc.left);
      const float wantY = layout.feet[p].y - static_cast<float>(kind.lastRow) + static_cast<float>(part.place[cell][1]) -
                          static_cast<float>(hc.bottom3d - hc.height + 1);
      dx += wantX - at.x;
      dy += wantY - at.y;
    }
    // The origin moves only after the loop, so each miss is measured from the same natural
    // position.
    layout.originX += dx / static_cast<float>(kind.parts.size());
    layout.originY += dy / static_cast<float>(kind.parts.size());
  }
  // Clamping comes last, so staying inside the cell wins over meeting the masts exactly.
  layout.originX = std::clamp(layout.originX, xMin, xMax);
  layout.originY = std::clamp(layout.originY, yMin, yMax);
  return layout;
}

}  // namespace board
