#pragma once
// The camera of the sea board: the zoom level's scale, the scroll position and the projection
// that turns yards ahead of and beside the board's bottom row into board rows and columns. In
// the flat (2D) view rows are yards times the scale; in the raised (3D) view the picture plane
// leans away from an eye standing above the bottom row, so the sea shrinks toward a horizon
// above the board. Everything here is pure arithmetic in double precision with truncation
// toward zero, and every projected value is range-checked before it becomes an integer.
#include <cstdint>

#include "battle/point.h"

// The zoom levels of the board: 2^level board pixels per yard.
inline constexpr int kMinZoom = -2;
inline constexpr int kMaxZoom = 2;
// The bird's-eye view goes below the lowest zoom level to fit every ship, but never below this.
inline constexpr int kLowestBirdsEyeZoom = -16;

// Degrees to radians as the board has always reckoned them (not pi/180).
inline constexpr double kDegreesToRadians = 0.01745;

struct Camera {
  int32_t x1 = 0, y1 = 0, x2 = 639, y2 = 479;  // the view rectangle, board pixels
  int32_t centre = 319;                        // the centre column: x2 halved
  int32_t zoom = 0;                            // kLowestBirdsEyeZoom .. kMaxZoom
  int32_t eye = 100;                           // camera height above the bottom row, pixels
  int32_t viewAngle = 90;                      // degrees; 90 is the flat view
  double tilt = 0;                             // radians between picture plane and sea
  int32_t sx = 0, sy = 0;                      // scroll position, pixels at this zoom level

  // Sets the eye and angle of a view and the tilt that follows from the angle.
  void SetView(int32_t eyeDistance, int32_t angle);
  bool Flat() const { return viewAngle == 90; }

  // Yards to board pixels and back at this level: 2^zoom, by multiplication by powers of two
  // with the rounding of an arithmetic shift (toward minus infinity when dividing).
  int32_t ToPixels(int64_t yards) const;
  int32_t ToYards(int64_t pixels) const;

  // Board row of a ground distance ahead of the bottom row (yards when `scaled`, else pixels).
  int32_t DistanceToRow(int64_t distance, bool scaled) const;
  // The horizon row: where an endlessly distant point would show.
  int32_t HorizonRow() const;
  // Board column of a lateral offset (yards) at a distance ahead.
  int32_t LateralToColumn(int64_t lateral, int64_t distance, bool scaled) const;
  // Ground distance in yards seen at a board row.
  int32_t RowToDistance(int32_t row) const;
  // Lateral offset in yards of a board column at a board row.
  int32_t ColumnToLateral(int32_t column, int32_t row) const;
  // Scale of a view-relative point (about 1 near the bottom row), 0 when it is out of view:
  // within 15 yards of the view's side at its row, or not strictly between the distances of
  // the bottom and top rows. With `write` and a non-zero scale the point becomes its board
  // column and row.
  float Project(Point& relative, bool write) const;

  // A world point seen from the board, and back.
  Point ToRelative(Point world) const;
  Point WorldToScreen(Point world) const;
  Point ScreenToWorld(Point board) const;
  // The world point under the middle of the view.
  Point CenterPoint() const;
  // Scrolls so that a world point shows at the middle of the view / at a board point.
  void CenterOnPoint(Point world);
  void KeepPointAt(Point world, Point board);
};

// Board pixels per yard at a point of scale `scale` (the projection's scale at this level).
double PixelsPerYard(const Camera& camera, float scale);

// Truncates toward zero after limiting the value to the 32-bit range (NaN gives 0), so that a
// far-off point or one near the horizon cannot make an undefined conversion.
int32_t TruncToInt(double value);
