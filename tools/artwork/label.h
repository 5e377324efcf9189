#pragma once
// Lettering on a picture, drawn by the game's own font engine from the generated fonts.
#include <string>

#include "canvas.h"

// Draws `text` in the font file `fontPath` centred on (cx, cy) in `ink`; with `pinned` >= 0
// the letters keep that exact palette index. False when the font cannot be loaded.
bool DrawLabel(Canvas& canvas, const std::string& fontPath, const std::string& text, int cx, int cy, Colour ink,
               int pinned = -1);
