#pragma once
// Rectangle copies between surfaces cut to a limit rectangle of the destination on all four
// sides, for pictures that must stay inside the board (or a cell) rather than merely inside
// the destination surface.
#include "platform/video.h"

// Copies `from` of surface `src` with its lower-left corner at (x, y) of `dst`, keeping only
// what lands inside `limit`; skips the colours of `skip` unless it is nullptr.
void CutCopy(int src, platform::Rect from, int dst, int x, int y, const platform::Rect& limit,
             const platform::TransparentSet* skip);
// A transparent set of the given colours.
platform::TransparentSet Skipping(std::initializer_list<int> colours);
