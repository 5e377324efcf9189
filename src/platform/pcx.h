#pragma once
// PCX pictures: 8 bits a pixel, one plane, run-length coded, with the 256-colour palette at
// the end (published format, version 5). Placed at the picture's own origin (its header's
// xmin, ymin), or with kAtCursor by its upper-left corner at the graphics cursor. Without
// kKeepPalette the picture's palette goes into the display palette (never into the program's
// copy). Pixels outside the target are cut off.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "platform/image_bytes.h"
#include "platform/video.h"

namespace platform {

// Decodes into a surface. Results as in image_bytes.h.
int PcxDecode(std::span<const uint8_t> data, int options, const Surface& target);
// The picture's size without decoding it; false when the header is not one we decode.
bool PcxSize(std::span<const uint8_t> data, int& width, int& height);

// `budget` bytes at the file's current position: onto the screen / into the drawing target.
int PcxDisplay(std::FILE* file, long budget, int options);
int PcxLoad(std::FILE* file, long budget, int options);
// A PCX file of the game directory into the drawing target.
int PcxLoadFile(const std::string& dosName, int options);

// Encodes a w x h picture (rows top first) with a palette of 768 bytes of 0..63.
std::vector<uint8_t> PcxEncode(const uint8_t* pixels, int width, int height,
                               const uint8_t* palette6);
// Writes the screen rectangle with the display palette, replacing the file (through a
// temporary file). 0 when done, -1 when it cannot be written.
int SavePcx(const std::string& dosName, const Rect& area);

}  // namespace platform
