/*
 * Loads bitmap fonts into a table of slots and measures and draws text with the current one.
 * FontLoad() decodes a file, turns its glyphs bottom row first, measures the descent and selects
 * the new slot. Measuring and printing share Walk(), so escapes and undrawable bytes are treated
 * alike in both. Print() starts from the graphics cursor, makes an extra measuring pass when the
 * text is justified, then draws glyph by glyph. The current font and the justification persist
 * between calls.
 */
#include "services/font.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/draw.h"
#include "platform/host_files.h"
#include "platform/video.h"
#include "services/font_file.h"

namespace {

constexpr unsigned char kEscape = 0x7F;
constexpr unsigned char kUnderlineSwitch = '_';
constexpr int kSpacing = 0;
constexpr int kUnderlineOffset = 2;

struct LoadedFont {
  FontFileData data;  // cells reordered bottom row first
  int cellSize = 0;   // 0 marks a free slot
  int descent = 0;
};

// Leaving slot 0 out lets handle 0 mean both a failed load and no current font.
std::array<LoadedFont, kMaxFonts + 1> slots;  // slot 0 unused
int current = 0;
int justifyH = -1;
int justifyV = -1;

bool Drawable(unsigned char c) { return c >= kFontFirstChar && c < kEscape; }

const LoadedFont* Current() { return current ? &slots[current] : nullptr; }

// Reverses each glyph in place over its own height, not the full cell, so bytes after its last row
// stay where they are.
void FlipRows(FontFileData& font) {
  const size_t cell = static_cast<size_t>(font.CellSize());
  for (int g = 0; g < kFontGlyphs; ++g) {
    const int rowBytes = GlyphRowBytes(font.widths[g]);
    uint8_t* base = font.cells.data() + g * cell;
    for (int top = 0, bottom = font.heights[g] - 1; top < bottom; ++top, --bottom) {
      // With 5 rows this swaps 0 with 4 and 1 with 3; the middle row stays.
      std::swap_ranges(base + top * rowBytes, base + (top + 1) * rowBytes, base + bottom * rowBytes);
    }
  }
}

// Blank rows under "A", counted in its bottom-first cell.
int DescentOf(const FontFileData& font) {
  const int a = 'A' - kFontFirstChar;
  const int rowBytes = GlyphRowBytes(font.widths[a]);
  if (rowBytes == 0) return 0;
  const int cell = font.CellSize();
  const uint8_t* base = font.cells.data() + a * cell;
  // Used when the whole cell is blank.
  int leading = cell - 1;
  for (int i = 0; i < cell; ++i) {
    if (base[i] != 0) {
      leading = i;
      break;
    }
  }
  // Whole rows before the first set byte: at 2 bytes a row, a first set byte at index 5 gives 2.
  return leading / rowBytes;
}

// Walks a counted text, calling glyph(c) for each drawable byte, escape(n) for each escape.
template <typename Glyph, typename Escape>
void Walk(const char* text, int count, Glyph glyph, Escape escape) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  for (int i = 0; i < count; ++i) {
    const unsigned char c = bytes[i];
    if (c == kEscape) {
      // A lone escape at the very end has nothing to act on.
      if (i + 1 < count) escape(bytes[i + 1]);
      // Steps over the escape's argument, so it is never drawn or measured as a glyph.
      ++i;
    } else if (Drawable(c)) {
      glyph(c);
    }
  }
}

int Print(const char* text, int count, bool clipped) {
  const LoadedFont* font = Current();
  if (!font || count <= 0) return 0;
  const FontFileData& data = font->data;
  const platform::Point start = platform::GetCursor();
  const int startX = start.x;
  const int startY = start.y;
  int x = startX;
  // Cells are placed by their lower edge, so moving down by the descent puts the foot of "A" on
  // the cursor's row.
  int base = startY + font->descent;

  if (justifyH != -1 || justifyV != -1) {
    int width = 0;
    int tallest = 0;
    Walk(
        text, count,
        [&](unsigned char c) {
          width += data.widths[c - kFontFirstChar];
          tallest = std::max<int>(tallest, data.heights[c - kFontFirstChar]);
        },
        [](unsigned char) {});
    // A text 41 wide moves left 20 when centred and 40 when right-justified, which puts its last
    // column on the cursor.
    if (justifyH != -1) x -= ((justifyH + 1) * (width - 1)) / 2;
    if (justifyV != -1) {
      // A floor halving: short texts make the value negative.
      const int lift = (justifyV + 1) * (tallest - 1 - font->descent);
      // With vertical 0, tallest 3 and descent 5, lift is -3 and this gives -2, where plain
      // division would give -1.
      base += lift >= 0 ? lift / 2 : -((-lift + 1) / 2);
    }
  }

  // Taking the descent off again gives the baseline after justification, so the line sits two rows
  // below it.
  const int underlineRow = base - font->descent + kUnderlineOffset;
  bool underlining = false;
  int underlineFrom = 0;
  Walk(
      text, count,
      [&](unsigned char c) {
        const int g = c - kFontFirstChar;
        const uint8_t* cell = data.cells.data() + g * font->cellSize;
        // A glyph without pixels is not drawn, but its width still advances x below.
        if (data.heights[g] > 0 && data.widths[g] > 0) {
          platform::MoveTo(x, base);
          if (clipped) {
            platform::DrawMaskClipped(cell, GlyphRowBytes(data.widths[g]), data.heights[g]);
          } else {
            platform::DrawMask(cell, GlyphRowBytes(data.widths[g]), data.heights[g]);
          }
        }
        x += data.widths[g] + kSpacing;
      },
      [&](unsigned char n) {
        // The switch shares its byte with colour 95, so that colour cannot be chosen by an escape.
        if (n != kUnderlineSwitch) {
          platform::SetColor(n);
        } else if (!underlining) {
          underlining = true;
          underlineFrom = x;
        } else {
          underlining = false;
          const int end = x - kSpacing - 1;
          const platform::Rect line{underlineFrom, end, underlineRow, underlineRow};
          // Skips a pair of switches with no width between them.
          if (end >= underlineFrom) clipped ? platform::FillRectClipped(line) : platform::FillRect(line);
        }
      });
  // Glyphs were placed at base, so y is put back to let the next print continue on the same line.
  platform::MoveTo(x, startY);
  return 0;
}

}  // namespace

int FontLoad(const char* fileName) {
  std::FILE* file = platform::OpenFile(fileName, "rb");
  if (!file) return 0;
  int slot = 0;
  for (int i = 1; i <= kMaxFonts; ++i) {
    if (slots[i].cellSize == 0) {
      slot = i;
      break;
    }
  }
  // The two factors give the size of the rest; only that much is read.
  std::vector<uint8_t> bytes(kFontHeaderBytes);
  if (slot && std::fread(bytes.data(), 1, kFontHeaderBytes, file) == kFontHeaderBytes) {
    // The factors are single bytes, which bounds the read at 65,027 bytes a glyph even for a bad
    // header.
    const size_t rest = kFontGlyphs * (static_cast<size_t>(bytes[0]) * bytes[1] + 2);
    bytes.resize(kFontHeaderBytes + rest);
    // Trims to what was really read, so the decoder sees a short file as short.
    bytes.resize(kFontHeaderBytes + std::fread(bytes.data() + kFontHeaderBytes, 1, rest, file));
  }
  std::fclose(file);
  FontFileData data;
  if (!slot || !DecodeFontFile(bytes, data)) return 0;
  // Must come before DescentOf(), which counts rows from the bottom.
  FlipRows(data);
  LoadedFont& loaded = slots[slot];
  loaded.cellSize = data.CellSize();
  loaded.descent = DescentOf(data);
  // Moved last, since the cell size and descent are taken from data; a load that fails earlier
  // leaves the current font selected.
  loaded.data = std::move(data);
  current = slot;
  return slot;
}

void FontUnload(int handle) {
  if (handle < 0) {
    for (auto& slot : slots) slot = LoadedFont{};
    current = 0;
    return;
  }
  if (handle == 0 || handle > kMaxFonts) return;
  slots[handle] = LoadedFont{};
  if (current == handle) current = 0;
}

int FontSelect(int handle) {
  if (handle > 0 && handle <= kMaxFonts && slots[handle].cellSize != 0) current = handle;
  return 0;
}

int FontCurrent() { return current; }

int FontJustify(int horizontal, int vertical) {
  justifyH = horizontal;
  justifyV = vertical;
  return 0;
}

int FontStringWidth(const char* text, int count) {
  const LoadedFont* font = Current();
  if (!font || count <= 0) return 0;
  int width = 0;
  Walk(
      text, count, [&](unsigned char c) { width += font->data.widths[c - kFontFirstChar] + kSpacing; },
      [](unsigned char) {});
  return width;
}

int FontStringHeight(const char* text, int count) {
  const LoadedFont* font = Current();
  if (!font || count <= 0) return 0;
  int tallest = 0;
  // Takes full glyph heights, including any rows below the baseline.
  Walk(
      text, count, [&](unsigned char c) { tallest = std::max<int>(tallest, font->data.heights[c - kFontFirstChar]); },
      [](unsigned char) {});
  return tallest;
}

int FontPrint(const char* text, int count) { return Print(text, count, false); }
int FontPrintClipped(const char* text, int count) { return Print(text, count, true); }

int FontDescent(int handle) {
  if (handle <= 0 || handle > kMaxFonts || slots[handle].cellSize == 0) return 0;
  return slots[handle].descent;
}
