#pragma once
// What the battle board's pictures share: noise that tiles, the palette's own colours, and
// pinning a painted area to a chosen set of palette indices (the sea to the colours the gun
// flash lights, sprites away from their see-through keys).
#include <functional>
#include <vector>

#include "canvas.h"

namespace board {

// Value noise in 0..1 over a lattice that repeats every `periodX` x `periodY` cells, so a
// picture that spans whole periods tiles without a seam.
float TileNoise(float x, float y, int periodX, int periodY, int seed);
// A few octaves of TileNoise (each octave twice the lattice), still periodic.
float TileFractal(float x, float y, int periodX, int periodY, int octaves, int seed);
// A repeatable pseudo-random number in 0..1 for integer arguments.
float Random(int a, int b, int seed);

// The colour of palette index `index` in the battle's table.
Colour PaletteColour(int index);
// The sea's ramp, dark to foam: t in 0..1 walks the 23 colours the gun flash lights.
Colour SeaTone(float t);
const std::vector<int>& SeaIndices();

// Every pixel of the canvas that is not pinned yet is pinned to the nearest of `allowed`
// (with the quantiser's dither), so the picture tool cannot pick any other colour for it.
void PinTo(Canvas& c, const std::vector<int>& allowed);
// The colours a ship or a mark may be painted in: anything but black, the plain colours and
// the see-through keys of the board and its sprites, and not the sea.
const std::vector<int>& SpriteIndices();

}  // namespace board

namespace board {

// Paints a small shape into the w x h area at (left, top): `at` says, for a point of the area
// (pixel units, y down), whether the shape covers it and in what colour. A pixel at least half
// covered gets the mean colour, any other is pinned to `key`; with `outline`, key pixels beside
// the shape get that colour instead.
using ShapeAt = std::function<bool(float x, float y, Colour& colour)>;
void PaintShape(Canvas& c, int left, int top, int w, int h, const ShapeAt& at, int key,
                const Colour* outline = nullptr);

// Pins every pixel to `key`; pins the pixels of a sheet that no cell covers (the one-pixel
// grid lines, spare rows and columns, which the board never reads) to `key`.
void PinAll(Canvas& c, int key);
void PinOutsideCells(Canvas& c, int cellWidth, int cellHeight, int key);

// The sprite colours and a few of the plain ones, for flags and fire.
const std::vector<int>& FlagIndices();

}  // namespace board
