#pragma once
// The bytes of a font file "%s.FGF": two factors a and b (each glyph cell holds S = a x b
// bytes), the widths and the heights of the 96 glyphs 0x20..0x7F, then the 96 cells. A glyph
// fills h rows of (w + 7) / 8 bytes of its cell, top row first, the leftmost pixel in the
// high bit of a row's first byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int kFontGlyphs = 96;
inline constexpr int kFontFirstChar = 0x20;
inline constexpr size_t kFontHeaderBytes = 2;

struct FontFileData {
  uint8_t a = 0;
  uint8_t b = 0;
  std::array<uint8_t, kFontGlyphs> widths{};
  std::array<uint8_t, kFontGlyphs> heights{};
  std::vector<uint8_t> cells;  // kFontGlyphs x CellSize(), in the file's row order

  int CellSize() const { return a * b; }
};

inline int GlyphRowBytes(int width) { return (width + 7) / 8; }

std::vector<uint8_t> EncodeFontFile(const FontFileData& font);

// Fills `font` from the file's bytes (bytes past the last cell are ignored). False when the
// bytes fall short, the cell size is 0, or a glyph does not fit its cell.
bool DecodeFontFile(const std::vector<uint8_t>& bytes, FontFileData& font);
