/*
 * Converts a font between its in-memory form and the flat byte layout of a font file. Decoding
 * fills a local value and moves it to the caller only after every check has passed, so a refused
 * file leaves the caller's font unchanged.
 */
#include "services/font_file.h"

#include <algorithm>

std::vector<uint8_t> EncodeFontFile(const FontFileData& font) {
  std::vector<uint8_t> bytes;
  const size_t cellBytes = static_cast<size_t>(kFontGlyphs) * static_cast<size_t>(font.CellSize());
  bytes.reserve(kFontHeaderBytes + 2 * kFontGlyphs + cellBytes);
  bytes.push_back(font.a);
  bytes.push_back(font.b);
  bytes.insert(bytes.end(), font.widths.begin(), font.widths.end());
  bytes.insert(bytes.end(), font.heights.begin(), font.heights.end());
  // Cut or zero-padded to exactly 96 cells, so the length of the output always agrees with a x b.
  std::vector<uint8_t> cells = font.cells;
  cells.resize(cellBytes, 0);
  bytes.insert(bytes.end(), cells.begin(), cells.end());
  return bytes;
}

bool DecodeFontFile(const std::vector<uint8_t>& bytes, FontFileData& font) {
  if (bytes.size() < kFontHeaderBytes) return false;
  FontFileData read;
  read.a = bytes[0];
  read.b = bytes[1];
  const size_t cell = static_cast<size_t>(read.CellSize());
  // A cell size of 0 would mark the slot free, so such a font cannot be held.
  if (cell == 0) return false;
  // With a = 2 and b = 8 a cell is 16 bytes, so 2 + 96 x 18 = 1730 bytes are needed.
  const size_t need = kFontHeaderBytes + kFontGlyphs * (cell + 2);
  if (bytes.size() < need) return false;
  auto at = bytes.begin() + kFontHeaderBytes;
  std::copy(at, at + kFontGlyphs, read.widths.begin());
  std::copy(at + kFontGlyphs, at + 2 * kFontGlyphs, read.heights.begin());
  for (int g = 0; g < kFontGlyphs; ++g) {
    const size_t used = static_cast<size_t>(read.heights[g]) * static_cast<size_t>(GlyphRowBytes(read.widths[g]));
    if (used > cell) return false;
  }
  read.cells.assign(at + 2 * kFontGlyphs, at + 2 * kFontGlyphs + static_cast<long>(kFontGlyphs * cell));
  font = std::move(read);
  return true;
}
