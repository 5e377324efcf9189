/*
 * Keeps a sheet's pixels in a buffer the object owns, with a platform surface defined over them,
 * and copies cells from it to other surfaces. Create allocates the buffer, defines the surface and
 * then loads the picture, which LoadPicture can replace later. The drawing methods take their
 * source from CellRect, pass it to CutCopy, and draw nothing while there is no surface. Buffer and
 * surface belong together, so they are moved and released as a pair.
 */
#include "battlescreen/plib.h"

#include <cstdio>
#include <utility>

#include "battlescreen/cut_copy.h"
#include "platform/bitmap.h"
#include "platform/draw.h"
#include "platform/pcx.h"

namespace {

// Loads a PCX file of the game directory into a surface, leaving the display palette and the
// drawing target as they were.
int LoadInto(int surface, const char* picture) {
  const int previous = platform::VBCurrent();
  platform::VBMakeCurrent(surface);
  // kAtCursor places the picture at the drawing position, so that must be the new surface's
  // origin.
  platform::MoveTo(0, 0);
  const int result = platform::PcxLoadFile(picture, platform::kKeepPalette | platform::kAtCursor);
  // Drawing goes back to the screen through VBClose, not by making the screen's handle current.
  if (previous == platform::kScreenHandle)
    platform::VBClose();
  else
    platform::VBMakeCurrent(previous);
  return result;
}

}  // namespace

PLIB::PLIB(PLIB&& other) noexcept { *this = std::move(other); }

PLIB& PLIB::operator=(PLIB&& other) noexcept {
  if (this == &other) return *this;
  Release();
  flag = other.flag;
  // Moving the vector hands over its storage, so the pixel address given to VBDefine stays valid
  // for the surface taken next.
  buffer = std::move(other.buffer);
  // The source is left at -1, so its destructor does not release the same surface again.
  surface = std::exchange(other.surface, -1);
  width = other.width;
  height = other.height;
  cellWidth = other.cellWidth;
  cellHeight = other.cellHeight;
  reserved[0] = other.reserved[0];
  reserved[1] = other.reserved[1];
  transparent = other.transparent;
  cellCount = other.cellCount;
  picture_ = std::move(other.picture_);
  return *this;
}

PLIB::~PLIB() { Release(); }

// The cell's height comes before its width, unlike the sheet's sizes. The sizes are stored before
// they are checked, so they stay set after a failure; Loaded() tells whether the sheet is usable.
bool PLIB::Create(int sheetWidth, int sheetHeight, int cellHeightPx, int cellWidthPx, int cells, int reserved1,
                  int reserved2, uint8_t transparentColour, const char* picture, uint8_t flagValue) {
  Release();
  flag = flagValue;
  width = sheetWidth;
  height = sheetHeight;
  cellWidth = cellWidthPx;
  cellHeight = cellHeightPx;
  reserved[0] = reserved1;
  reserved[1] = reserved2;
  transparent = transparentColour;
  cellCount = cells;
  picture_ = picture ? picture : "";
  if (width <= 0 || height <= 0) {
    std::fputs("Error allocating memory for Plib buffer.\n", stderr);
    return false;
  }
  // An empty sheet holds only its see-through colour, so a picture that cannot be read adds
  // nothing to what is drawn from it (a shot-hole sheet without its picture punches no holes).
  buffer.assign(static_cast<size_t>(width) * static_cast<size_t>(height), transparent);
  surface = platform::VBDefine(buffer.data(), width, height);
  if (surface < 0) {
    buffer.clear();
    std::fputs("Error allocating memory for Plib buffer.\n", stderr);
    return false;
  }
  // The load result is dropped: true means that the surface exists, not that the picture was read.
  if (!picture_.empty()) LoadPicture(picture_.c_str());
  return true;
}

int PLIB::LoadPicture(const char* picture) {
  if (!Loaded() || !picture) return -1;
  picture_ = picture;
  return LoadInto(surface, picture);
}

// May be called repeatedly, because the handle is reset. The surface goes before the pixels it was
// defined on; sizes and picture name remain.
void PLIB::Release() {
  if (surface >= 0) platform::VBRelease(surface);
  surface = -1;
  buffer.clear();
  buffer.shrink_to_fit();
}

// With cells of 110 by 110, column 1 of row 0 gives x 112..221 and y 1..110. Indices are not
// checked here.
platform::Rect PLIB::CellRect(int column, int row) const {
  const int x = column * (cellWidth + 1) + 1;
  const int y = row * (cellHeight + 1) + 1;
  return {x, x + cellWidth - 1, y, y + cellHeight - 1};
}

void PLIB::Blit(int row, int x, int y, int destination, int column, const platform::TransparentSet* skip,
                const platform::Rect* limit) const {
  if (!Loaded()) return;
  const platform::Surface dst = platform::VBSurface(destination);
  if (!dst.pixels) return;
  const platform::Rect whole{0, dst.width - 1, 0, dst.height - 1};
  CutCopy(surface, CellRect(column, row), destination, x, y, limit ? *limit : whole, skip);
}

void PLIB::BlitCell(int x, int y, int destination, int column) const { Blit(0, x, y, destination, column, nullptr); }

void PLIB::BlitSailRows(bool fore, bool main, bool mizzen, int destination, int column,
                        const platform::TransparentSet& skip) const {
  if (!Loaded()) return;
  const platform::Rect cell = CellRect(column, 0);
  // The masts' bands across the cell, in cell columns.
  const struct {
    bool on;
    int first, last;
  } bands[3] = {{fore, 0, 73}, {main, 74, 155}, {mizzen, 156, cellWidth - 1}};
  const platform::Surface dst = platform::VBSurface(destination);
  if (!dst.pixels) return;
  const platform::Rect whole{0, dst.width - 1, 0, dst.height - 1};
  for (const auto& band : bands) {
    // In a cell 100 wide the mizzen band would run 156..99 and is skipped, while the main band is
    // cut to 74..99.
    if (!band.on || band.first > band.last || band.first >= cellWidth) continue;
    const platform::Rect from{cell.minx + band.first, cell.minx + std::min(band.last, cellWidth - 1), cell.miny,
                              cell.maxy};
    CutCopy(surface, from, destination, band.first, cellHeight, whole, &skip);
  }
}
