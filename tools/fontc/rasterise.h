#pragma once
// Turns an outline font into one of the game's bitmap fonts: one-colour glyphs for the
// characters 0x20..0x7E, laid into their cells by glyph_cells.h.
#include <string>

#include "services/font_file.h"

// How the outline becomes pixels: the face's own hints at one bit a pixel (crisp for faces
// hinted for it); FreeType's automatic hinter at one bit a pixel (stems snapped to whole
// pixels, for faces whose hints do not serve small sizes); the automatic hinter's grey
// coverage cut at a threshold (fuller strokes for the book faces); or grey coverage under
// light hinting cut at a threshold (keeps the broad-nibbed strokes of large display faces).
enum class Render { FaceHints, AutoHints, AutoGrey, Grey };

struct FontSize {
  int emPixels = 0;
  Render render = Render::FaceHints;
  // How wide the outline is drawn, in hundredths of its own width: below 100 the glyphs are
  // drawn narrower at the same height, for lists whose columns are narrow.
  int widthPercent = 100;
};

// Rasterises `outline` at the size. False with the reason in `why`.
bool RasteriseFont(const std::string& outline, const FontSize& size, FontFileData& font, std::string& why);
