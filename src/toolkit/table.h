#pragma once
// A list box whose rows are split into columns: each row text holds its cells one after
// another, each followed by the separator byte 0xF0. Cells are cut to their column's width
// and the columns are parted by vertical lines. A table never draws through a buffer of its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/list_box.h"

inline constexpr char kCellSeparator = static_cast<char>(0xF0);

class Table : public ListBox {
 public:
  // Column starts are pixel offsets from the table's x1 + 4; they are copied.
  Table(int32_t x, int32_t y, int columns, int rows, uint8_t id, uint8_t font, int columnCount,
        const int32_t* columnStarts, int32_t hotkey, bool sorted, uint16_t flags, uint8_t spacing);

  void Draw() override;
  int Click(WinPoint point, bool fromKeyboard) override;
  void HandleKey(int key) override;

  // Joins the cells into one row (or reuses `existing`) and adds it.
  ListBoxItem* AddRow(const char* const* cells, ListBoxItem::ClickFn click, ListBoxItem::LeaveFn leave,
                      ListBoxItem* existing, uint32_t colour1, uint32_t colour2, uint32_t colour3, int32_t userValue,
                      uint8_t alignment);

  // The room a cell of column i has, and its left edge.
  int CellSpace(int column) const;
  int CellLeft(int column) const;
  // Whether the text shows whole in column i, in the table's font; a cell that does not is cut
  // from its end when drawn.
  bool CellFits(int column, std::string_view text) const;

  int32_t columnCount = 0;
  std::vector<int32_t> columnStarts;

 protected:
  void DrawRow(int row, ListBoxItem* item) override;

 private:
  void DrawColumnLines();
};

// Skips `skip` cells of a row text (without its colour escape) and takes `take` cells: the
// bytes up to the separator that ends the last cell taken, separators between them included.
// `next` receives the position after that separator.
std::string GetColumn(std::string_view row, int skip, int take, size_t* next = nullptr);
// The row text of cells joined with a separator after each.
std::string JoinCells(const char* const* cells, int count);
