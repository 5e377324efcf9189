#pragma once
// What the battle board's pictures share: noise that tiles, the palette's own colours, and
// pinning a painted area to a chosen set of palette indices (the sea to the colours the gun
// flash lights, sprites away from their see-through keys).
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
