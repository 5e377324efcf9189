#pragma once
// GIF pictures (87a and 89a, the first image of the file). Placed at the image's own position
// on its logical screen, or with kAtCursor by its upper-left corner at the graphics cursor.
// Without kKeepPalette the global (or the image's local) colour table goes into the display
// palette. Transparency and later frames are not shown.
#include <cstdint>
#include <cstdio>
#include <span>

#include "platform/image_bytes.h"
#include "platform/video.h"

namespace platform {

int GifDecode(std::span<const uint8_t> data, int options, const Surface& target);
// `budget` bytes at the file's current position into the drawing target.
int GifDisplay(std::FILE* file, long budget, int options);

}  // namespace platform
