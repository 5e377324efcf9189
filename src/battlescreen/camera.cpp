/*
 * Projects points of the sea onto the board and back along the sight line of an eye above the
 * bottom row. A world point is first shifted by the scroll into relative yards; its distance gives
 * the row, and that row's place below the horizon gives the column. Centring changes only sx and
 * sy, by the error measured through the way back.
 */
#include "battlescreen/camera.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr double kHalfPi = 1.5707963267948966;
// A distance far beyond any sea: where the horizon is looked for.
constexpr int64_t kHorizonDistance = 1073741823;
// Yards kept clear at each side of the view: a ship closer to the edge gets no sprite.
constexpr int32_t kSideMargin = 15;

int32_t Clamp32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// v times 2^k for k >= 0, or v divided by 2^-k rounding toward minus infinity (as an
// arithmetic shift would), without shifting a negative value.
int32_t ScaleByPowerOfTwo(int64_t v, int k) {
  if (k >= 0) {
    const int64_t factor = int64_t{1} << k;
    const int64_t limit = std::numeric_limits<int64_t>::max() / factor;
    if (v > limit) return std::numeric_limits<int32_t>::max();
    if (v < -limit) return std::numeric_limits<int32_t>::min();
    return Clamp32(v * factor);
  }
  const int64_t divisor = int64_t{1} << -k;
  int64_t q = v / divisor;
  // Division truncates toward zero, so a negative remainder needs one step down: -5 at k = -1
  // gives -3, not -2.
  if (v % divisor != 0 && v < 0) --q;
  return Clamp32(q);
}

}  // namespace

int32_t TruncToInt(double value) {
  // NaN fails both range tests below, so it must be caught before the cast.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

void Camera::SetView(int32_t eyeDistance, int32_t angle) {
  eye = eyeDistance;
  viewAngle = angle;
  // Subtracting in whole degrees makes the tilt exactly 0 at 90; the rounded constant times 90
  // falls just short of a right angle.
  tilt = (90 - angle) * kDegreesToRadians;
}

int32_t Camera::ToPixels(int64_t yards) const { return ScaleByPowerOfTwo(yards, zoom); }
int32_t Camera::ToYards(int64_t pixels) const { return ScaleByPowerOfTwo(pixels, -zoom); }

// Law of sines in the triangle of eye, bottom row and sea point. With eye 100, angle 45, zoom 0
// and y2 479, a distance of 100 rises 70 rows, to row 409.
int32_t Camera::DistanceToRow(int64_t distance, bool scaled) const {
  const double a = static_cast<double>(scaled ? ToPixels(distance) : distance);
  const double e = std::atan2(static_cast<double>(eye), a);
  // The ratio first: with no tilt it is exactly 1, so the flat view's rows are exact.
  const double r = a * (std::sin(e) / std::sin(tilt + e));
  return Clamp32(int64_t{y2} - TruncToInt(r));
}

int32_t Camera::HorizonRow() const { return DistanceToRow(kHorizonDistance, false); }

// Offsets shrink linearly from full size at the bottom row to nothing at the horizon. In the same
// view the horizon is row 338, so 100 yards at row 409 become 100 * 71 / 141 = 50 columns.
int32_t Camera::LateralToColumn(int64_t lateral, int64_t distance, bool scaled) const {
  const int64_t row = DistanceToRow(distance, scaled);
  const int64_t h = HorizonRow();
  const double depth = static_cast<double>(int64_t{y2} - h);
  if (depth == 0) return centre;
  const double c = static_cast<double>(row - h) * ToPixels(lateral) / depth;
  return Clamp32(int64_t{TruncToInt(c)} + centre);
}

int32_t Camera::RowToDistance(int32_t row) const {
  const double a = viewAngle * kDegreesToRadians;
  const double b = kHalfPi - a;
  const double p = eye * std::sin(b);
  const double q = eye * std::sin(a);
  const double d = static_cast<double>(int64_t{y2} - row);
  // p is where the perpendicular from the eye meets the picture plane, q its length; rows beyond p
  // flatten the sight line, nearer ones steepen it. Truncation here can cost a yard on a round
  // trip: flat, eye 100, zoom 0, 100 yards come back as 99.
  const double m = static_cast<double>(TruncToInt(std::fabs(d - p)));
  const double g = std::atan2(m, q);
  const double sight = d > p ? (kHalfPi - b) - g : (kHalfPi - b) + g;
  return ToYards(TruncToInt(eye / std::tan(sight)));
}

int32_t Camera::ColumnToLateral(int32_t column, int32_t row) const {
  const int64_t h = HorizonRow();
  const double below = static_cast<double>(int64_t{row} - h);
  if (below == 0) return 0;
  const double depth = static_cast<double>(int64_t{y2} - h);
  return TruncToInt(depth * ToYards(int64_t{column} - centre) / below);
}

float Camera::Project(Point& p, bool write) const {
  const int32_t nearest = RowToDistance(y2);
  const int32_t farthest = RowToDistance(y1);
  const int32_t row = DistanceToRow(p.y, true);
  const int32_t column = LateralToColumn(p.x, p.y, true);
  const int64_t left = ColumnToLateral(x1, row);
  const int64_t right = ColumnToLateral(x2, row);
  if (!(nearest < p.y && p.y < farthest)) return 0;
  if (!(left + kSideMargin < p.x && p.x < right - kSideMargin)) return 0;
  // The side test above leaves right - left over 30, so the divisor is never zero.
  const float scale = static_cast<float>(static_cast<double>(ToYards(x2)) / static_cast<double>(right - left));
  if (write && scale != 0) p = {column, row};
  return scale;
}

Point Camera::ToRelative(Point w) const {
  return {Clamp32(int64_t{w.x} + ToYards(sx)), Clamp32(int64_t{w.y} + ToYards(sy))};
}

Point Camera::WorldToScreen(Point w) const {
  const Point r = ToRelative(w);
  return {LateralToColumn(r.x, r.y, true), DistanceToRow(r.y, true)};
}

Point Camera::ScreenToWorld(Point b) const {
  return {Clamp32(int64_t{ColumnToLateral(b.x, b.y)} - ToYards(sx)), Clamp32(int64_t{RowToDistance(b.y)} - ToYards(sy))};
}

Point Camera::CenterPoint() const { return ScreenToWorld({centre, y2 >> 1}); }

void Camera::CenterOnPoint(Point w) {
  // The error is taken at the current zoom and scroll, then turned into pixels, since sx and sy
  // count pixels.
  const Point c = CenterPoint();
  sx = Clamp32(int64_t{sx} + ToPixels(int64_t{c.x} - w.x));
  sy = Clamp32(int64_t{sy} + ToPixels(int64_t{c.y} - w.y));
}

// After a zoom change, call this with the new zoom set and a world point read before it; the
// correction also absorbs the scroll left from the old level.
void Camera::KeepPointAt(Point w, Point b) {
  const Point p = ScreenToWorld(b);
  sx = Clamp32(int64_t{sx} + ToPixels(int64_t{p.x} - w.x));
  sy = Clamp32(int64_t{sy} + ToPixels(int64_t{p.y} - w.y));
}

// Keeps fractions that ToPixels would round away: scale 0.5 at zoom -1 gives 0.25.
double PixelsPerYard(const Camera& camera, float scale) { return std::ldexp(static_cast<double>(scale), camera.zoom); }
