/*
 * Rasterises triangles into buffers finer than the picture and then averages them down to pixels.
 * A Scene gathers faces, Camera::Project places their corners, and Draw keeps the nearest painted
 * sample at each point. Depth, colour and hit flags persist between calls, so several scenes drawn
 * in turn hide one another correctly; Clear begins a new picture. Resolve comes last and only
 * reads the buffers, so one drawing can be written out more than once.
 */
#include "board_render.h"

#include <algorithm>
#include <cmath>

namespace board {

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A zero-length vector becomes straight up, which spares callers a division by zero.
Vec3 Normalised(Vec3 a) {
  const float l = std::sqrt(Dot(a, a));
  return l > 0 ? a * (1.0f / l) : Vec3{0, 0, 1};
}

void Scene::Triangle(const Corner& a, const Corner& b, const Corner& c, int material) {
  faces_.push_back({{a, b, c}, material});
}

// The corners must go round the outline in order, since the split runs from a to c; a bent quad
// folds along that line.
void Scene::Quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d, int material) {
  Triangle(a, b, c, material);
  Triangle(a, c, d, material);
}

void Scene::Spar(Vec3 from, Vec3 to, float radiusFrom, float radiusTo, int material) {
  const Vec3 axis = Normalised(to - from);
  // The helper must not run along the axis, or the cross product vanishes: an upright mast takes
  // East, a level yard takes up.
  const Vec3 helper = std::abs(axis.z) < 0.9f ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
  const Vec3 u = Normalised(Cross(axis, helper)), v = Cross(axis, u);
  constexpr int kSides = 6;
  for (int i = 0; i < kSides; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / kSides, a1 = 6.2831853f * static_cast<float>(i + 1) / kSides;
    const Vec3 d0 = u * std::cos(a0) + v * std::sin(a0), d1 = u * std::cos(a1) + v * std::sin(a1);
    const float s0 = static_cast<float>(i) / kSides, s1 = static_cast<float>(i + 1) / kSides;
    Quad({from + d0 * radiusFrom, s0, 0}, {from + d1 * radiusFrom, s1, 0}, {to + d1 * radiusTo, s1, 1},
         {to + d0 * radiusTo, s0, 1}, material);
  }
}

void Scene::Line(Vec3 from, Vec3 to, float width, int material) {
  // Two crossed ribbons, so that it shows from any camera.
  const Vec3 axis = Normalised(to - from);
  // One ribbon for each helper that is not nearly parallel to the rope: an upright rope skips the
  // first and gets two, a slanting one can get three. A near-parallel helper would give no
  // dependable sideways direction.
  for (Vec3 helper : {Vec3{0, 0, 1}, Vec3{1, 0, 0}, Vec3{0, 1, 0}}) {
    if (std::abs(Dot(axis, helper)) > 0.95f) continue;
    const Vec3 side = Normalised(Cross(axis, helper)) * (width / 2);
    Quad({from - side, 0, 0}, {from + side, 1, 0}, {to + side, 1, 1}, {to - side, 0, 1}, material);
  }
}

// Splits the point along the picture's up and the view direction. At elevation 90 up is North and
// depth is -z; at 35 and scale 2, a masthead 10 yards high lands 10 * cos 35 * 2, about 16 pixels,
// above its foot. Depth stays in yards.
Vec3 Camera::Project(Vec3 p) const {
  const float e = elevationDegrees * 0.017453293f;
  const Vec3 up{0, std::sin(e), std::cos(e)}, ahead{0, std::cos(e), -std::sin(e)};
  return {originX + p.x * scale, originY - Dot(p, up) * scale, Dot(p, ahead)};
}

Vec3 Camera::Towards() const {
  const float e = elevationDegrees * 0.017453293f;
  return {0, -std::cos(e), std::sin(e)};
}

Renderer::Renderer(int width, int height, int samples)
    : width_(width),
      height_(height),
      samples_(samples),
      depth_(static_cast<size_t>(width) * height * samples * samples),
      colour_(depth_.size()),
      hit_(depth_.size()) {
  Clear();
}

// Old colours may stay, because they are read only where hit_ is set.
void Renderer::Clear() {
  std::fill(depth_.begin(), depth_.end(), 1e30f);
  std::fill(hit_.begin(), hit_.end(), 0);
}

void Renderer::Draw(const Scene& scene, const Camera& camera, const Paint& paint) {
  const int sw = width_ * samples_, sh = height_ * samples_;
  const float k = static_cast<float>(samples_);
  const Vec3 towards = camera.Towards();
  for (const Scene::Face& f : scene.Faces()) {
    Vec3 q[3];
    for (int i = 0; i < 3; ++i) {
      q[i] = camera.Project(f.c[i].p);
      q[i].x *= k;
      q[i].y *= k;
    }
    // Twice the signed area in samples. Dividing by it with its sign makes the weights positive
    // inside for either winding, so both sides of a face are drawn; edge-on faces are skipped
    // before that division.
    const float area = (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[2].x - q[0].x) * (q[1].y - q[0].y);
    if (std::abs(area) < 1e-6f) continue;
    Vec3 normal = Normalised(Cross(f.c[1].p - f.c[0].p, f.c[2].p - f.c[0].p));
    if (Dot(normal, towards) < 0) normal = normal * -1.0f;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({q[0].x, q[1].x, q[2].x}))));
    const int x1 = std::min(sw - 1, static_cast<int>(std::ceil(std::max({q[0].x, q[1].x, q[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({q[0].y, q[1].y, q[2].y}))));
    const int y1 = std::min(sh - 1, static_cast<int>(std::ceil(std::max({q[0].y, q[1].y, q[2].y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        const float w0 = ((q[1].x - px) * (q[2].y - py) - (q[2].x - px) * (q[1].y - py)) / area;
        const float w1 = ((q[2].x - px) * (q[0].y - py) - (q[0].x - px) * (q[2].y - py)) / area;
        const float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        // Straight interpolation is exact here because the camera is parallel; a perspective view
        // would need a correction.
        const float depth = q[0].z * w0 + q[1].z * w1 + q[2].z * w2;
        const size_t at = static_cast<size_t>(y) * sw + x;
        // At equal depth the face drawn first stays, so the order of faces decides between
        // coplanar ones.
        if (depth >= depth_[at]) continue;
        depth_[at] = depth;
        hit_[at] = 1;
        Sample s{f.material,
                 f.c[0].s * w0 + f.c[1].s * w1 + f.c[2].s * w2,
                 f.c[0].t * w0 + f.c[1].t * w1 + f.c[2].t * w2,
                 f.c[0].p * w0 + f.c[1].p * w1 + f.c[2].p * w2,
                 normal};
        colour_[at] = paint(s);
      }
    }
  }
}

// With 3 samples a side, 5 of 9 cover a pixel and 4 do not. Points outside the picture count as
// uncovered, so Resolve can ask about neighbours at the border.
bool Renderer::Covered(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  int count = 0;
  const int sw = width_ * samples_;
  for (int j = 0; j < samples_; ++j) {
    for (int i = 0; i < samples_; ++i) count += hit_[static_cast<size_t>(y * samples_ + j) * sw + x * samples_ + i];
  }
  return count * 2 >= samples_ * samples_;
}

void Renderer::Resolve(Canvas& canvas, int left, int top, int key, const Colour* outline) const {
  const int sw = width_ * samples_;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (!Covered(x, y)) {
        // Neighbours are judged from the sample buffer, not the canvas, so the outline stays one
        // pixel wide and cannot grow from itself.
        const bool edge = outline && (Covered(x - 1, y) || Covered(x + 1, y) || Covered(x, y - 1) || Covered(x, y + 1));
        if (edge) {
          canvas.Set(left + x, top + y, *outline);
        } else {
          canvas.Pin(left + x, top + y, key);
        }
        continue;
      }
      Colour sum{};
      int count = 0;
      for (int j = 0; j < samples_; ++j) {
        for (int i = 0; i < samples_; ++i) {
          const size_t at = static_cast<size_t>(y * samples_ + j) * sw + x * samples_ + i;
          if (!hit_[at]) continue;
          sum = {sum.r + colour_[at].r, sum.g + colour_[at].g, sum.b + colour_[at].b};
          ++count;
        }
      }
      canvas.Set(left + x, top + y, Scale(sum, 1.0f / static_cast<float>(count)));
    }
  }
}

}  // namespace board
