#pragma once
// The bitmap font engine: up to 32 fonts loaded from "%s.FGF" (handles 1..32), one of them
// current, texts measured and drawn at the graphics cursor in the drawing colour.
//
// Inside a text, 0x7F '_' switches underlining on or off and 0x7F n sets the drawing colour
// to n (it stays set after the call); bytes below 0x20 and from 0x80 up take no room. The
// underline state belongs to one call: an underline still open at the end is not drawn.

inline constexpr int kMaxFonts = 32;

// A handle 1..32 that becomes current, or 0 when the file is missing, short or malformed,
// or all 32 slots are taken.
int FontLoad(const char* fileName);
// -1 (any negative) releases every font; 1..32 releases that one. Releasing the current
// font leaves none current.
void FontUnload(int handle);
// Makes a loaded font current; anything else changes nothing. Returns 0.
int FontSelect(int handle);
int FontCurrent();
// Horizontal -1 left, 0 centre, 1 right; vertical -1 baseline, 0 middle, 1 top. Returns 0.
int FontJustify(int horizontal, int vertical);

int FontStringWidth(const char* text, int count);
int FontStringHeight(const char* text, int count);
// Draws the first `count` bytes and moves the cursor's x past the last glyph. Returns 0.
int FontPrint(const char* text, int count);
// The same, keeping glyphs and underlines inside the clip rectangle.
int FontPrintClipped(const char* text, int count);

// The descent (blank rows under "A") of a loaded font, 0 for any other handle.
int FontDescent(int handle);
