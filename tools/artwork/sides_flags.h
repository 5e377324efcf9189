#pragma once
// The four nations' ensigns, painted into part of a picture: the crew screens' small side
// flags and the end-of-battle screen's flags of victor and vanquished.
#include <string>

#include "canvas.h"

namespace flags {

// Nation codes of the game: 0 American, 1 British, 2 French, 3 Spanish.
// Paints the ensign into the rectangle (x0, y0, w, h). `wave` bends the cloth in light and
// shade; `struck` darkens it with powder smoke, tears the fly and shoots holes through it.
void PaintEnsign(Canvas& c, int nation, int x0, int y0, int w, int h, float wave, bool struck, int seed);

// The nation argument of a recipe: "american", "british", "french" or "spanish"; -1 otherwise.
int NationOfName(const std::string& name);

}  // namespace flags
