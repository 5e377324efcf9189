#pragma once
// A scrolling list of one-line texts: `display` rows from the `first` item on, one selected
// item in its own colour, optionally kept in text order, optionally drawn through an
// off-screen buffer of its own. Clicks select, keys move the selection and page the view.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/text_field.h"

class ListBox;

inline constexpr uint16_t kFlagChosen = 0x20;  // set by the file lists on a double click

enum ItemAlignment : uint8_t { kAlignLeft = 1, kAlignRight = 2, kAlignCentre = 3 };

struct ListBoxItem {
  using ClickFn = void (*)(int newSelection, ListBoxItem* item, ListBox* list);
  using LeaveFn = int (*)(int flag, ListBoxItem* item, ListBox* list);

  // The characters, without the colour escape.
  std::string_view Text() const {
    return text.size() < 3 ? std::string_view() : std::string_view(text.data() + 2, text.size() - 3);
  }
  // The first character, compared as a signed byte (0 for an empty text).
  signed char FirstChar() const { return text.size() > 3 ? static_cast<signed char>(text[2]) : 0; }

  ClickFn click = nullptr;
  LeaveFn leave = nullptr;
  std::vector<char> text;  // 0x7F, colour, characters, zero byte
  int32_t textSize = 0;    // characters + 3
  uint32_t mark = 0;
  int32_t userValue = 0;
  ListBoxItem* next = nullptr;
  uint8_t alignment = kAlignLeft;
  uint32_t colour1 = 0, colour2 = 0, colour3 = 0;
  bool linked = false;  // belongs to a list now
};

struct LBItemList {
  int32_t nItems = 0;
  ListBoxItem* ItemListHead = nullptr;
  ListBoxItem* tail = nullptr;
};

class ListBox : public CtrlHeader {
 public:
  // The size follows from the columns (8 pixels each) and the rows of the font's height plus
  // the spacing. A list of 0 columns is only a shell: every operation on it does nothing.
  ListBox(int32_t x, int32_t y, int columns, int rows, uint8_t id, uint8_t font, int32_t hotkey, bool sorted,
          uint16_t flags, uint8_t spacing, bool outline);
  ~ListBox() override;

  void CreateVirtualBuffer();
  void FreeVirtualBuffer();
  void SetDrawMethod(uint8_t method, bool save);
  void RestoreBackground();

  virtual void Draw();
  // Returns whether the list took the click.
  virtual int Click(WinPoint point, bool fromKeyboard);
  virtual void HandleKey(int key);
  int Select(int index, bool redraw);
  int SetRecord(ListBoxItem* item, bool redraw);
  void ScrollByKey(int key, int lines, bool redraw);
  // What a scroll button that fired does: a line for the left button or the arrow key, a page
  // for the right button or the page key (up or down by the button's direction).
  void ScrollByButton(bool up, int buttons, int key);
  int ScrollUp(int lines, bool redraw);
  int ScrollDown(int lines, bool redraw);

  // Reuses `existing` when given (it must not be in a list), else makes a new item.
  ListBoxItem* AddItem(const char* text, ListBoxItem::ClickFn click, ListBoxItem::LeaveFn leave,
                       ListBoxItem* existing, uint32_t colour1, uint32_t colour2, uint32_t colour3, int32_t userValue,
                       uint8_t alignment);
  void DeleteItem(ListBoxItem* item, bool keep);
  void Clear();

  int Count() const { return ItemList ? ItemList->nItems : 0; }
  ListBoxItem* Head() const { return ItemList ? ItemList->ItemListHead : nullptr; }
  ListBoxItem* ItemAt(int index) const;
  int IndexOf(const ListBoxItem* item) const;
  int RowHeight() const;
  // Text top of row r.
  int RowTop(int row) const { return y1 + spc + row * RowHeight(); }
  int RowsInUse() const;
  bool Shown(int index) const { return index >= first && index < first + display && index < Count(); }
  // Puts item `index` on the top row (no drawing).
  void SetFirst(int index);

  SavedBackground back;
  int32_t display = 0;
  int32_t first = -1;
  int32_t selected = -1;
  uint8_t ownBuffer = 0;
  WinRect bufferRect;
  int32_t bufferHandle = -1;
  std::unique_ptr<LBItemList> ItemList;
  ListBoxItem* Selected = nullptr;
  ListBoxItem* First = nullptr;
  ListBoxItem* Previous = nullptr;
  uint8_t Font = 0;
  uint8_t outline = 0;
  uint8_t sorted = 0;
  uint8_t spc = 0;

 protected:
  // One row, straight on the drawing target; the Table draws its cells instead.
  virtual void DrawRow(int row, ListBoxItem* item);
  // Redraws the row of an item when it is shown.
  void RedrawIndex(int index);
  void SetSelected(int index);
  void JumpToCharacter(int key);
  void FreeItems();
  // The offset from the list's coordinates to the drawing target's.
  int offsetX_ = 0, offsetY_ = 0;
  bool hasBuffer_ = false;
};
