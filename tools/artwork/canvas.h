#pragma once
// A picture being painted: colours in the palette's own scale (0..63 a component), and
// pixels pinned to a palette index (see-through corners, exact inks) that quantising keeps.
#include <cstddef>
#include <cstdint>
#include <vector>

struct Colour {
  float r = 0, g = 0, b = 0;
};

Colour Mix(Colour a, Colour b, float t);
Colour Scale(Colour c, float f);

class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Colour Get(int x, int y) const { return colours_[Index(x, y)]; }
  void Set(int x, int y, Colour c);
  void Pin(int x, int y, int paletteIndex);
  int Pinned(int x, int y) const { return pinned_[Index(x, y)]; }
  void FillRect(int x0, int y0, int x1, int y1, Colour c);

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }
  int width_, height_;
  std::vector<Colour> colours_;
  std::vector<int> pinned_;  // -1: free
};

// Smooth value noise in 0..1, the same for the same arguments on every build.
float Noise(float x, float y, int seed);

// The palette index of every pixel: pinned ones as pinned, the rest the nearest colour of
// the table, leaving out `excluded` indices. A light ordered dither hides ramp steps.
std::vector<uint8_t> Quantise(const Canvas& canvas, const uint8_t* table, const std::vector<int>& excluded);
