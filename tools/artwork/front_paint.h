#pragma once
// Shapes shared by the front end's pictures: frames, discs, lines, a painted sea, a ship
// under sail and large lettering.
#include <string>
#include <vector>

#include "canvas.h"

namespace front_paint {

void Disc(Canvas& c, float cx, float cy, float r, Colour colour);
void Line(Canvas& c, float x0, float y0, float x1, float y1, float width, Colour colour);
// A rectangle of oak with a raised rim, inclusive corners.
void WoodPanel(Canvas& c, int x0, int y0, int x1, int y1, int seed, int rim);
// A brass-lined wooden frame around (x0,y0)-(x1,y1) of `width` pixels.
void Frame(Canvas& c, int x0, int y0, int x1, int y1, int width, int seed);
// Waves under a sky from the horizon down to y1.
void Sea(Canvas& c, int x0, int y0, int x1, int y1, int horizon, int seed, bool night);
// A ship in profile, its waterline centre at (cx, cy), `size` its length in pixels.
void Ship(Canvas& c, float cx, float cy, float size, bool facingRight, Colour hull, Colour sails);
// Lettering drawn with a game font and blown up `scale` times, centred on (cx, cy); the
// colour of each pixel comes from `ink` with its position inside the letters (0..1 top to
// bottom). False when the font cannot be loaded.
bool BigText(Canvas& c, const std::string& fontPath, const std::string& text, int cx, int cy, int scale,
             Colour (*ink)(float down), Colour outline);

}  // namespace front_paint
