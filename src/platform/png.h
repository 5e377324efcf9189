#pragma once
// PNG writing for headless frame dumps (published format; stored deflate blocks, no
// compression, which keeps it small code).
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

std::vector<uint8_t> PngEncodeRgb(const uint8_t* rgb, int width, int height);
// Writes the screen (through the display palette, without the cursor); 0 done, -1 failed.
int SavePng(const std::string& dosName);

}  // namespace platform
