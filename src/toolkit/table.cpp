/*
 * Draws and builds list rows that are split into columns by a separator byte. AddRow joins the
 * cells into one string and hands it to the list as an ordinary item; DrawRow later splits that
 * string again and prints each cell on its own, cut to the room CellSpace gives and placed from
 * CellLeft. Both of these and the dividing lines rest on the same columnStarts, so a change to one
 * offset must be matched in the others. Clicks and keys go on to ListBox once ownBuffer is
 * cleared.
 */
#include "toolkit/table.h"

#include <algorithm>
#include <cstring>

#include "platform/draw.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/font.h"
#include "toolkit/kit.h"

// columnStarts gets exactly columnCount entries, which lets CellSpace read entry i + 1 for every
// column but the last. With null starts all offsets are 0, so each column before the last has
// negative room and prints nothing.
Table::Table(int32_t x, int32_t y, int columns, int rows, uint8_t newId, uint8_t font, int count,
             const int32_t* starts, int32_t newHotkey, bool isSorted, uint16_t newFlags, uint8_t spacing)
    : ListBox(x, y, columns, rows, newId, font, newHotkey, isSorted, newFlags, spacing, false) {
  type = kTypeTable;
  if (count < 0) count = 0;
  columnCount = count;
  if (starts && count > 0) columnStarts.assign(starts, starts + count);
  else columnStarts.assign(static_cast<size_t>(count), 0);
}

// With x1 = 100, x2 = 399 and starts 0, 100, 200, column 0 has 100 - 0 - 2 - 1 = 97 pixels from x
// = 104, ending at 200, short of the line at 204. The last column is given 399 - 200 - 9 = 190,
// but starts at 306, so it is held to 93. The result can be negative when starts lie too close
// together.
int Table::CellSpace(int i) const {
  if (i < 0 || i >= columnCount) return 0;
  if (i == columnCount - 1) {
    // The last column is given the table's right end less its start, counted from the screen's
    // edge; so away from the screen's left edge it reaches the table's right edge, and the
    // builder's three-figure costs show whole. It never reaches past the table, where the
    // saved background ends and a redraw would leave ink behind.
    const int given = x2 - columnStarts[i] - 8 - (columnCount > 1 ? 1 : 0);
    return std::min(given, x2 - CellLeft(i));
  }
  return columnStarts[i + 1] - columnStarts[i] - 2 - (i == 0 ? 1 : 0);
}

bool Table::CellFits(int i, std::string_view text) const {
  kit::SelectFont(Font);
  return FontStringWidth(text.data(), static_cast<int>(text.size())) <= CellSpace(i);
}

int Table::CellLeft(int i) const {
  if (i < 0 || i >= columnCount) return x1;
  return x1 + columnStarts[i] + (i == 0 ? 4 : 6);
}

void Table::DrawColumnLines() {
  // Bit 1 is set in kDrawFilled but not in kDrawBackground, so a table that shows its background
  // has no lines.
  if (columnCount <= 1 || !(back.drawMethod & 1)) return;
  platform::SetColor(0);
  for (int i = 1; i < columnCount; ++i) {
    const int x = x1 + 4 + columnStarts[i];
    platform::DrawLine(x, y1, x, y2);
  }
}

void Table::DrawRow(int row, ListBoxItem* item) {
  if (!item || item->text.size() < 3) return;
  kit::HiddenCursor hidden;
  kit::SelectFont(Font);
  uint32_t colour = item->colour2;
  // A row with no characters takes colour 0; otherwise selection wins over the lit colour, and a
  // colour1 of 0 means the row has no lit colour.
  if (item->textSize <= 3) colour = 0;
  else if (item == Selected) colour = item->colour3;
  else if (On() && item->colour1 != 0) colour = item->colour1;
  item->text[1] = static_cast<char>(colour);
  const int top = RowTop(row);
  const std::string_view rowText = item->Text();
  size_t at = 0;
  for (int i = 0; i < columnCount; ++i) {
    size_t end = rowText.find(kCellSeparator, at);
    if (end == std::string_view::npos) end = rowText.size();
    std::string_view cell = rowText.substr(at, end - at);
    // After the last cell, at stays at the end of the row, so a row with too few cells yields
    // empty ones for the remaining columns.
    at = end < rowText.size() ? end + 1 : end;

    const int space = CellSpace(i);
    const int left = CellLeft(i);
    while (!cell.empty() && !CellFits(i, cell)) cell.remove_suffix(1);
    if (cell.empty() || space < 0) continue;
    int x = left;
    switch (item->alignment) {
      case kAlignLeft: FontJustify(-1, 1); break;
      // The anchor is the last pixel of the cell's room: left 206 with 98 pixels gives x = 303.
      case kAlignRight: FontJustify(1, 1), x = left + space - 1; break;
      case kAlignCentre: FontJustify(0, 1), x = left + space / 2; break;
      default: continue;
    }
    std::string shown;
    // Cells are printed separately, so each needs its own escape and colour byte; the length is
    // passed along because the colour may be 0.
    shown.push_back(kColourEscape);
    shown.push_back(static_cast<char>(colour));
    shown.append(cell);
    platform::MoveTo(x, top);
    FontPrint(shown.data(), static_cast<int>(shown.size()));
  }
  DrawColumnLines();
}

void Table::Draw() {
  if (!ItemList) return;
  if (parent && !InsideParent()) return;
  kit::HiddenCursor hidden;
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  // The copy must be taken before anything is painted. On the first drawing there is nothing to
  // put back yet; on later ones the restore wipes the old row text.
  const bool takenBefore = back.TakeIfNeeded(x1, y2, w, h);
  if (back.drawMethod == kDrawFilled) {
    platform::SetColor(255);
    platform::FillRect({x1, x2, y1, y2});
    platform::SetColor(128);
    platform::OutlineRect({x1, x2, y1, y2});
    platform::SetColor(0);
  } else if (back.drawMethod == kDrawBackground) {
    if (takenBefore) back.Restore(x1, y2, w, h);
  } else {
    DebugMsg(0, "Unknown Draw Method\n");
  }
  if (Count() > 0) {
    ListBoxItem* item = First;
    for (int row = 0; row < display && item; ++row, item = item->next) DrawRow(row, item);
  } else {
    DrawColumnLines();
  }
}

int Table::Click(WinPoint point, bool fromKeyboard) {
  // The list's click, which never finds an own buffer here.
  ownBuffer = 0;
  return ListBox::Click(point, fromKeyboard);
}

void Table::HandleKey(int key) {
  ownBuffer = 0;
  ListBox::HandleKey(key);
}

ListBoxItem* Table::AddRow(const char* const* cells, ListBoxItem::ClickFn click, ListBoxItem::LeaveFn leave,
                           ListBoxItem* existing, uint32_t colour1, uint32_t colour2, uint32_t colour3,
                           int32_t userValue, uint8_t alignment) {
  ListBoxItem* item = nullptr;
  // With an existing item the cells are ignored and may be null; otherwise cells must hold
  // columnCount entries.
  if (existing) {
    item = AddItem(nullptr, click, leave, existing, colour1, colour2, colour3, userValue, alignment);
  } else {
    const std::string row = JoinCells(cells, columnCount);
    item = AddItem(row.c_str(), click, leave, nullptr, colour1, colour2, colour3, userValue, alignment);
  }
  if (item) item->click = click, item->leave = leave;
  return item;
}

// A null cell, or a null array, still gets its separator, so later cells keep their column: "Ore",
// null, "12" becomes Ore, two separators, 12 and a final separator.
std::string JoinCells(const char* const* cells, int count) {
  std::string row;
  for (int i = 0; i < count; ++i) {
    if (cells && cells[i]) row += cells[i];
    row.push_back(kCellSeparator);
  }
  return row;
}

// For cells A, B and C, each with its separator, skip 1 and take 1 give "B" and next = 4; take 2
// gives B, separator, C and next = 6. Skipping past the end gives an empty string and next =
// row.size().
std::string GetColumn(std::string_view row, int skip, int take, size_t* next) {
  size_t at = 0;
  for (int i = 0; i < skip && at < row.size(); ++i) {
    const size_t end = row.find(kCellSeparator, at);
    at = end == std::string_view::npos ? row.size() : end + 1;
  }
  size_t end = at;
  for (int i = 0; i < take && end < row.size(); ++i) {
    const size_t sep = row.find(kCellSeparator, end);
    if (sep == std::string_view::npos) {
      end = row.size();
      break;
    }
    end = sep + (i + 1 < take ? 1 : 0);
    if (i + 1 < take) continue;
  }
  std::string taken(row.substr(at, end - at));
  if (next) *next = end < row.size() ? end + 1 : row.size();
  return taken;
}
