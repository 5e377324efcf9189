#pragma once
// Turns an outline font into one of the game's bitmap fonts: one-colour glyphs for the
// characters 0x20..0x7E sharing one bottom line, each as wide as its advance.
#include <string>

#include "services/font_file.h"

struct FontSize {
  int emPixels = 0;
  // Hinted one-bit rendering (crisp for well-hinted TrueType faces), or grey coverage cut
  // at a threshold (kinder to faces with weak hints).
  bool mono = false;
};

// Rasterises `outline` at the size. False with the reason in `why`.
bool RasteriseFont(const std::string& outline, const FontSize& size, FontFileData& font, std::string& why);
