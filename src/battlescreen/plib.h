#pragma once
// A sprite sheet: one PCX picture of the game directory held in an off-screen surface and cut
// into equal cells with a one-pixel border. The cell in column c and row r covers x from
// c*(w+1)+1 to c*(w+1)+w and y from r*(h+1)+1 to r*(h+1)+h; the border is never read.
// A sheet is filled with its transparent colour when it is made, so a picture that cannot be
// read draws nothing; a sheet that could not be made is never drawn from.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/video.h"

class PLIB {
 public:
  PLIB() = default;
  PLIB(const PLIB&) = delete;
  PLIB& operator=(const PLIB&) = delete;
  PLIB(PLIB&& other) noexcept;
  PLIB& operator=(PLIB&& other) noexcept;
  ~PLIB();

  // Stores the sizes, makes the surface and loads the picture. False when the surface cannot
  // be made ("Error allocating memory for Plib buffer." on the error stream; the sheet stays
  // empty). A picture that cannot be read leaves the sheet in its transparent colour.
  bool Create(int sheetWidth, int sheetHeight, int cellHeightPx, int cellWidthPx, int cells, int reserved1,
              int reserved2, uint8_t transparentColour, const char* picture, uint8_t flagValue);
  // Reloads the sheet from another picture of the same size (0 when done).
  int LoadPicture(const char* picture);
  void Release();

  // The rectangle of a cell on the sheet.
  platform::Rect CellRect(int column, int row) const;
  // Copies the cell (column, row) with its lower-left corner at (x, y) of `destination`,
  // skipping the colours of `skip` (nullptr: opaque). The copy is cut to `limit` and to the
  // destination.
  void Blit(int row, int x, int y, int destination, int column, const platform::TransparentSet* skip,
            const platform::Rect* limit = nullptr) const;
  // Copies the row-0 cell of the column plainly.
  void BlitCell(int x, int y, int destination, int column) const;
  // Copies up to three vertical bands of the row-0 cell (fore x 0..73, main 74..155, mizzen
  // 156..last) to the same x offsets of the destination, bottom at the cell height, skipping
  // the colours of `skip`; each band only when its flag is set.
  void BlitSailRows(bool fore, bool main, bool mizzen, int destination, int column,
                    const platform::TransparentSet& skip) const;

  bool Loaded() const { return surface >= 0; }
  int Surface() const { return surface; }
  const std::string& Picture() const { return picture_; }

  uint8_t flag = 0;
  std::vector<uint8_t> buffer;  // sheet width x height, rows top first
  int32_t surface = -1;
  int32_t width = 0, height = 0;
  int32_t cellWidth = 0;
  int32_t cellHeight = 0;
  int32_t reserved[2] = {0, 0};
  uint8_t transparent = 6;
  int32_t cellCount = 0;

 private:
  std::string picture_;
};
