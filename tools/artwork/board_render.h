#pragma once
// A small software renderer for the ship sprites: triangles with a depth buffer, seen by a
// parallel camera, several samples a pixel, then resolved into a canvas with every pixel
// either fully painted or left to the sheet's see-through key (sprites have no soft edges).
#include <functional>
#include <vector>

#include "canvas.h"

namespace board {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float f) { return {a.x * f, a.y * f, a.z * f}; }
float Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
Vec3 Normalised(Vec3 a);

// A corner of a surface: where it is (world yards: x East, y North, z up) and two coordinates
// along the surface that its paint reads (a plank's run, a port's row).
struct Corner {
  Vec3 p;
  float s = 0, t = 0;
};

// What the paint of a surface sees at one sample.
struct Sample {
  int material;
  float s, t;
  Vec3 position, normal;  // the normal faces the camera
};
using Paint = std::function<Colour(const Sample&)>;

class Scene {
 public:
  void Triangle(const Corner& a, const Corner& b, const Corner& c, int material);
  void Quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d, int material);
  // A round spar from `from` to `to` as a six-sided prism.
  void Spar(Vec3 from, Vec3 to, float radiusFrom, float radiusTo, int material);
  // A rope or stay: a thin flat ribbon seen from the camera's side.
  void Line(Vec3 from, Vec3 to, float width, int material);

  struct Face {
    Corner c[3];
    int material;
  };
  const std::vector<Face>& Faces() const { return faces_; }

 private:
  std::vector<Face> faces_;
};

// A parallel camera looking North (elevation 90: straight down, North up) with `scale`
// picture pixels a yard; the world origin lands on picture point (originX, originY).
struct Camera {
  float elevationDegrees = 35;
  float scale = 2;
  float originX = 0, originY = 0;
  // Picture position (x right, y down) and depth (larger is farther) of a world point.
  Vec3 Project(Vec3 p) const;
  Vec3 Towards() const;  // the unit vector from the scene to the camera
};

class Renderer {
 public:
  Renderer(int width, int height, int samples);
  void Clear();
  void Draw(const Scene& scene, const Camera& camera, const Paint& paint);
  // Writes the picture at (left, top) of the canvas: a pixel with at least half its samples
  // covered gets their mean colour, any other is pinned to `key`. With `outline` set, key
  // pixels beside painted ones get that colour, which keeps small sprites legible on the sea.
  void Resolve(Canvas& canvas, int left, int top, int key, const Colour* outline = nullptr) const;
  // Whether the picture pixel is covered (by the same rule).
  bool Covered(int x, int y) const;

 private:
  int width_, height_, samples_;
  std::vector<float> depth_;
  std::vector<Colour> colour_;
  std::vector<uint8_t> hit_;
};

}  // namespace board
