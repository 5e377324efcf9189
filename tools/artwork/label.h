#pragma once
// Lettering on a picture, drawn by the game's own font engine from the generated fonts.
#include <string>

#include "canvas.h"

// Draws `text` in the font file `fontPath` centred on (cx, cy) in `ink`; with `pinned` >= 0
// the letters keep that exact palette index. False when the font cannot be loaded.
bool DrawLabel(Canvas& canvas, const std::string& fontPath, const std::string& text, int cx, int cy, Colour ink,
               int pinned = -1);
// The same placed by the font engine's justification at (atX, atY): horizontal -1 left, 0
// centre, 1 right; vertical -1 baseline, 0 middle, 1 top.
bool DrawLabelJustified(Canvas& canvas, const std::string& fontPath, const std::string& text, int atX, int atY,
                        int horizontal, int vertical, Colour ink, int pinned = -1);
