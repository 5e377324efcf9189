#pragma once
// Materials and finishes shared by the recipes: the period's wood, parchment and brass.
#include "canvas.h"

namespace paint {
inline const Colour kDarkWood{14, 8, 3};
inline const Colour kLightWood{40, 26, 13};
inline const Colour kParchmentDark{44, 38, 26};
inline const Colour kParchmentLight{60, 56, 44};
inline const Colour kBrassDark{30, 20, 4};
inline const Colour kBrassLight{60, 50, 24};
inline const Colour kInk{12, 8, 4};

// Oak planking: dark and light bands bent by noise, running along x.
Colour Wood(int x, int y, int seed);
// Aged paper: mottled, darker towards its edges.
Colour Parchment(int x, int y, int width, int height, int seed);
// A raised (or, pressed, sunken) rim of `width` pixels: light above and left, dark below and right.
void Bevel(Canvas& c, int width, bool pressed);
// Leaves the corners outside a rounded rectangle see-through.
void RoundCorners(Canvas& c, int radius);
}  // namespace paint
