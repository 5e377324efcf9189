// The ship sheets of the battle board: hulls by rate from above and from the raised camera,
// and the sails of the three rigs in three settings, drawn from the ship models.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board_layout.h"
#include "board_paint.h"
#include "board_render.h"
#include "board_ship.h"
#include "recipes.h"

namespace {
using namespace board;

constexpr int kSamples = 4;
constexpr int kHullKey = 6;  // the sprites' see-through blue
constexpr int kSailKey = 0;  // sails have no black

bool LoadModels(const RecipeContext& context, ShipModels& models, std::string& why) {
  return LoadShipModels(context.sourceDir + "/" + context.Text("models", "board.ships"), models, why);
}

void Unpin(Canvas& c, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) c.Pin(x, y, -1);
  }
}

// rate=1..7 view=2d|3d: the rate's hull in the five heading cells; from above it carries its
// masts, yards and plain sail, from the raised camera it is the hull alone.
bool Hulls(const RecipeContext& context, Canvas& c, std::string& why) {
  ShipModels models;
  if (!LoadModels(context, models, why)) return false;
  const int rate = context.Number("rate", 0);
  const bool raised = context.Text("view", "2d") == "3d";
  const HullSpec* hull = models.Hull(rate);
  if (!hull) {
    why = "no model for rate " + std::to_string(rate);
    return false;
  }
  const HullCell& cell = HullCellOf(rate);
  const SailKind& kind = SailKindOf(rate);
  const RigSpec* rig = models.Rig(kind.rig);
  if (!rig) {
    why = std::string("no rig ") + kind.rig;
    return false;
  }
  if (c.Width() < kHeadingCells * (cell.width + 1) + 1 || c.Height() < cell.height + 2) {
    why = "the sheet is smaller than its cells";
    return false;
  }
  PinAll(c, kHullKey);
  const Colour outline{5, 5, 6};
  for (int h = 0; h < kHeadingCells; ++h) {
    const Layout layout = LayoutOf(models, rate, raised, h);
    Scene scene;
    BuildHull(scene, *hull, CellHeading(h));
    if (!raised) {
      const std::vector<Vec3> feet = MastFeet(*hull, *rig, CellHeading(h));
      for (size_t m = 0; m < feet.size(); ++m) BuildMast(scene, *rig, *hull, static_cast<int>(m), 1, feet[m], CellHeading(h), kTopDownFullness, false);
    }
    Renderer renderer(cell.width, cell.height, kSamples);
    renderer.Draw(scene, CameraFor(raised, layout.originX, layout.originY),
                  [hull](const Sample& s) { return PaintShip(s, *hull); });
    const int left = h * (cell.width + 1) + 1;
    Unpin(c, left, 1, cell.width, cell.height);
    renderer.Resolve(c, left, 1, kHullKey, &outline);
  }
  PinTo(c, SpriteIndices());
  return true;
}

// kind=0|6|7: the sail sheet of the ships of rates 1 to 5, the brig or the cutter. Rows are
// full sail, plain sail and fighting sail; each mast's rig stands in its own band of columns.
bool Sails(const RecipeContext& context, Canvas& c, std::string& why) {
  ShipModels models;
  if (!LoadModels(context, models, why)) return false;
  const int kindNumber = context.Number("kind", 0);
  const SailKind* kind = nullptr;
  for (const SailKind& k : SailKinds()) {
    if (k.kind == kindNumber) kind = &k;
  }
  if (!kind) {
    why = "no sail kind " + std::to_string(kindNumber);
    return false;
  }
  const RigSpec* rig = models.Rig(kind->rig);
  const HullSpec* hull = models.Hull(ModelRate(*kind));
  if (!rig || !hull) {
    why = "the ship models lack the sheet's rig or hull";
    return false;
  }
  if (c.Width() < kHeadingCells * (kind->cellWidth + 1) + 1 || c.Height() < 3 * (kind->cellHeight + 1) + 1) {
    why = "the sheet is smaller than its cells";
    return false;
  }
  PinAll(c, kSailKey);
  for (int h = 0; h < kHeadingCells; ++h) {
    const std::vector<Vec3> feet = SailFeet(models, *kind, h);
    for (int setting = 0; setting < 3; ++setting) {
      const int left = h * (kind->cellWidth + 1) + 1, top = setting * (kind->cellHeight + 1) + 1;
      for (size_t p = 0; p < kind->parts.size(); ++p) {
        const SailKind::Part& part = kind->parts[p];
        const int width = part.last - part.first + 1;
        Scene scene;
        BuildMast(scene, *rig, *hull, part.mast, setting, {}, CellHeading(h));
        Renderer renderer(width, kind->cellHeight, kSamples);
        renderer.Draw(scene, CameraFor(true, feet[p].x - static_cast<float>(part.first), feet[p].y),
                      [hull](const Sample& s) { return PaintShip(s, *hull); });
        Unpin(c, left + part.first, top, width, kind->cellHeight);
        renderer.Resolve(c, left + part.first, top, kSailKey);
      }
    }
  }
  PinTo(c, SpriteIndices());
  return true;
}

// The shot holes laid over the sails of a damaged mast: colour 6 punches a hole, scorched
// canvas is drawn round it, 5 leaves the sail as it is. The holes fall where every setting
// of the ships' sails has canvas, one row below the sail cell's own row. The same picture is
// laid over the narrower sails of the brig and the cutter, so the scorch is drawn only where
// their sails have canvas too: elsewhere it would hang in the air.
bool SailHoles(const RecipeContext& context, Canvas& c, std::string& why) {
  constexpr int kKeep = 5, kHole = 6;
  struct Sheet {
    const SailKind* kind;
    Canvas picture;
  };
  std::vector<Sheet> sheets;
  for (const SailKind& k : SailKinds()) {
    if (SheetOf(k).front() != &k) continue;  // one picture per sheet
    Sheet sheet{&k, Canvas(kHeadingCells * (k.cellWidth + 1) + 1, 3 * (k.cellHeight + 1) + 1)};
    RecipeContext drawn = context;
    drawn.arguments["kind"] = std::to_string(k.kind);
    if (!Sails(drawn, sheet.picture, why)) return false;
    sheets.push_back(std::move(sheet));
  }
  // Canvas in every setting of a sheet at sail-buffer column x, row y of a heading.
  auto canvas = [&](const Sheet& sheet, int cell, int x, int y) {
    const SailKind& k = *sheet.kind;
    if (x < 0 || x >= k.cellWidth || y < 0 || y >= k.cellHeight) return false;
    for (int row = 0; row < 3; ++row) {
      if (sheet.picture.Pinned(cell * (k.cellWidth + 1) + 1 + x, row * (k.cellHeight + 1) + 1 + y) == kSailKey) return false;
    }
    return true;
  };
  PinAll(c, kKeep);
  const SailKind& kind = *sheets.front().kind;
  const int w = kind.cellWidth, h = kind.cellHeight;
  for (int cell = 0; cell < kHeadingCells; ++cell) {
    const int left = cell * (w + 1) + 1;
    // Overlay row y lands on sail-buffer row y + 1.
    auto ships = [&](int x, int y) { return canvas(sheets.front(), cell, x, y + 1); };
    auto everyRig = [&](int x, int y) {
      for (const Sheet& sheet : sheets) {
        if (!canvas(sheet, cell, x, y + 1)) return false;
      }
      return true;
    };
    const int bands[3][2] = {{0, 73}, {74, 155}, {156, 222}};
    for (int b = 0; b < 3; ++b) {
      int made = 0;
      for (int attempt = 0; attempt < 400 && made < 12; ++attempt) {
        const int x = bands[b][0] + static_cast<int>(Random(attempt, cell * 3 + b, 61) * static_cast<float>(bands[b][1] - bands[b][0]));
        const int y = static_cast<int>(Random(attempt, cell * 3 + b, 62) * static_cast<float>(h - 2));
        if (!ships(x, y) || !ships(x - 2, y) || !ships(x + 2, y)) continue;
        ++made;
        const float radius = 0.9f + 1.3f * Random(attempt, cell, 63);
        for (int dy = -4; dy <= 4; ++dy) {
          for (int dx = -4; dx <= 4; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < bands[b][0] || px > bands[b][1] || py < 0 || py >= h) continue;
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy)) * (0.8f + 0.4f * Random(px, py, 64));
            if (d <= radius) {
              c.Pin(left + px, 1 + py, kHole);
            } else if (d <= radius + 1.3f && everyRig(px, py) && c.Pinned(left + px, 1 + py) == kKeep) {
              c.Pin(left + px, 1 + py, -1);
              c.Set(left + px, 1 + py, Mix(Colour{18, 15, 11}, Colour{36, 32, 25}, Random(px, py, 65)));
            }
          }
        }
      }
    }
  }
  PinTo(c, SpriteIndices());
  return true;
}

const RecipeRegistrar kShips[] = {
    {"hulls", Hulls},
    {"sailsheet", Sails},
    {"sailholes", SailHoles},
};

}  // namespace
