#pragma once
// Shapes the battle screen's pictures are built from: discs, rings, thick lines, polygons,
// brass plates with engraved lettering, and the see-through ground.
#include <string>
#include <vector>

#include "canvas.h"
#include "recipes.h"

namespace shapes {
struct P {
  float x, y;
};

void Disc(Canvas& c, float cx, float cy, float r, Colour colour);
void Ring(Canvas& c, float cx, float cy, float r, float width, Colour colour);
void Line(Canvas& c, float x0, float y0, float x1, float y1, float width, Colour colour);
// Even-odd fill over the pixel centres.
void Polygon(Canvas& c, const std::vector<P>& corners, Colour colour);
// Every pixel pinned to the see-through colour (214), for pictures drawn over the board.
void SeeThrough(Canvas& c);
void PinRect(Canvas& c, int x0, int y0, int x1, int y1, int index);
// Shades a disc like a sphere lit from the upper left.
void Ball(Canvas& c, float cx, float cy, float r, Colour base);
// A brushed brass plate over a rectangle, raised or pressed.
void BrassPlate(Canvas& c, int x0, int y0, int x1, int y1, bool pressed, int seed);
// Centred lettering in one of the game's fonts; false when the font cannot be read.
bool Letter(const RecipeContext& context, Canvas& c, const std::string& font, const std::string& text, int cx,
            int cy, Colour ink);
// Lines of text split at '|', centred as a block.
bool Lines(const RecipeContext& context, Canvas& c, const std::string& font, const std::string& text, int cx,
           int cy, int lineHeight, Colour ink);
}  // namespace shapes

namespace shapes {
// Unpins every pixel that was painted (any colour but the canvas's untouched black), so a
// picture drawn over a see-through ground keeps only its painted parts.
void KeepPainted(Canvas& c);
}  // namespace shapes
