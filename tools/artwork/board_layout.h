#pragma once
// Where the ship sheets put things: the hull cells of each rate, the sail parts of each sail
// kind and where the board lays them in the 165 x 175 ship picture, and the hull's place in
// its cell so that the masts drawn on the sail sheets stand on its deck.
#include <vector>

#include "board_render.h"
#include "board_ship.h"

namespace board {

constexpr int kHeadingCells = 5;  // North, NorthEast, East, SouthEast, South; the rest mirrored
inline float CellHeading(int cell) { return 45.0f * static_cast<float>(cell); }
constexpr float kRaisedCamera = 35.0f;  // degrees above the sea of the 3D pictures
constexpr float kPixelsPerYard = 2.0f;
constexpr float kTopDownFullness = 2.4f;  // seen from above, sails show by their belly alone  // the ship picture is shown at half size at 1 pixel a yard

struct HullCell {
  int width, height, left, bottom2d, bottom3d, sailKind;
};
const HullCell& HullCellOf(int rate);

struct SailKind {
  int kind;
  std::vector<int> rates;  // the rates whose pictures take these sails
  const char* rig;
  int cellWidth, cellHeight;
  int lastRow;  // the last sail-buffer row a part copies
  struct Part {
    int first, last;  // sail-buffer columns
    int mast;         // index into the ship's masts, fore first
    int place[kHeadingCells][2];  // lower-left corner in the ship picture, by heading cell
  };
  std::vector<Part> parts;
};
const std::vector<SailKind>& SailKinds();
const SailKind& SailKindOf(int rate);

struct Layout {
  // The world origin (the ship's point at the waterline) in hull-cell pixels.
  float originX, originY;
  // For each sail part: the mast's foot in the sail cell's pixels (3D only).
  std::vector<Vec3> feet;
};
// 2D: the hull (with its rig) centred in the cell. 3D: the hull moved as far as its cell
// allows so that its masts meet the masts of the shared sail sheet.
Layout LayoutOf(const ShipModels& models, int rate, bool raised, int cell);
// The sail kinds drawn on one sheet (kinds 0 to 2 share theirs), and the rate whose hull the
// sheet's head sails are drawn for.
std::vector<const SailKind*> SheetOf(const SailKind& kind);
int ModelRate(const SailKind& kind);
// Where the sheet's masts stand in each part's sail-cell pixels, for a heading: the same for
// every rate that takes the sheet.
std::vector<Vec3> SailFeet(const ShipModels& models, const SailKind& sheet, int cell);

Camera CameraFor(bool raised, float originX, float originY);

}  // namespace board
