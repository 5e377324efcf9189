/*
 * Keeps a singly linked list of text items and draws the part of it that fits in the view. The
 * view and the selection are each held twice, as an index and as a pointer (first with First,
 * selected with Selected), and both halves must move together. Clicks and keys change them through
 * Select, the scroll methods or directly, and then redraw single rows or the whole list through
 * Draw. AddItem and DeleteItem relink items and adjust the indices but draw nothing, so the caller
 * redraws after them.
 */
#include "toolkit/list_box.h"

#include <algorithm>
#include <cstring>

#include "platform/bitmap.h"
#include "platform/draw.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/font.h"
#include "toolkit/key_routing.h"
#include "toolkit/kit.h"
#include "toolkit/window.h"

namespace {
// Byte-by-byte order of two texts, a shorter text first when it is the other's beginning.
bool Greater(std::string_view a, std::string_view b) {
  // Equal texts give false, and so does "AB" against "ABC". AddItem relies on the first to put a
  // new item behind those with the same text.
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) return ca > cb;
  }
  return a.size() > b.size();
}
}  // namespace

ListBox::ListBox(int32_t x, int32_t y, int columns, int rows, uint8_t newId, uint8_t font, int32_t newHotkey,
                 bool isSorted, uint16_t newFlags, uint8_t spacing, bool isOutline)
    : display(rows), Font(font), outline(isOutline ? 1 : 0), sorted(isSorted ? 1 : 0), spc(spacing) {
  // Returning before ItemList exists is what makes the shell: methods that work on items test that
  // pointer first.
  if (columns == 0) return;
  ItemList = std::make_unique<LBItemList>();
  // With x = 10 and 20 columns the right edge is 10 + 160 + 8 = 178. Five rows of a 12-pixel font
  // with spacing 4 take 5 * 16 + 4 = 84 pixels, the last 4 being the gap under the bottom row.
  const int32_t right = x + 8 * columns + 8;
  const int32_t bottom = y + display * (kit::FontHeight(font) + spc) + spc;
  SetHeader(kTypeListBox, x, y, right, bottom, newId, newHotkey, newFlags);
  bufferRect = {x1, y1, x2, y2};
}

ListBox::~ListBox() {
  // Leaves the parent first, so that the window no longer holds this list while its items go.
  if (parent) parent->RemoveControl(this, false);
  parent = nullptr;
  FreeItems();
  FreeVirtualBuffer();
}

void ListBox::FreeItems() {
  // The LBItemList object itself stays and is only reset, so the list can be filled again
  // afterwards.
  if (!ItemList) return;
  for (ListBoxItem* item = ItemList->ItemListHead; item;) {
    ListBoxItem* following = item->next;
    delete item;
    item = following;
  }
  *ItemList = LBItemList{};
  Selected = First = Previous = nullptr;
  first = selected = -1;
}

void ListBox::CreateVirtualBuffer() {
  FreeVirtualBuffer();
  const int w = bufferRect.x2 - bufferRect.x1 + 1, h = bufferRect.y2 - bufferRect.y1 + 1;
  // Both edges belong to the rectangle, hence the + 1 in the sizes. A negative handle means
  // failure; ownBuffer then stays 0 and Draw works directly on the screen.
  bufferHandle = w > 0 && h > 0 ? platform::VBDefine(nullptr, w, h) : -1;
  if (bufferHandle < 0) {
    DebugMsg(1, "Listbox::Virtual Buffer not created!\n");
    return;
  }
  // hasBuffer_ says that there is a handle to release, ownBuffer that drawing should go through
  // it. Click and Select clear ownBuffer for a while without giving up the buffer.
  hasBuffer_ = true;
  ownBuffer = 1;
}

void ListBox::FreeVirtualBuffer() {
  if (hasBuffer_) platform::VBRelease(bufferHandle);
  hasBuffer_ = false;
  bufferHandle = -1;
  ownBuffer = 0;
}

void ListBox::SetDrawMethod(uint8_t method, bool save) { back.SetMethod(method, save, x2 - x1 + 1, y2 - y1 + 1); }

void ListBox::RestoreBackground() { back.Restore(x1, y2, x2 - x1 + 1, y2 - y1 + 1); }

int ListBox::RowHeight() const { return kit::FontHeight(Font) + spc; }

int ListBox::RowsInUse() const {
  // Counts from the top row to the end of the list: 10 items with first = 8 and 4 rows give 2.
  if (Count() == 0 || first < 0) return 0;
  return std::max(0, std::min(Count() - first, display));
}

ListBoxItem* ListBox::ItemAt(int index) const {
  if (index < 0) return nullptr;
  ListBoxItem* item = Head();
  for (; item && index > 0; --index) item = item->next;
  return item;
}

int ListBox::IndexOf(const ListBoxItem* wanted) const {
  int index = 0;
  for (ListBoxItem* item = Head(); item; item = item->next, ++index)
    if (item == wanted) return index;
  return -1;
}

void ListBox::SetFirst(int index) {
  first = index;
  First = ItemAt(index);
}

void ListBox::SetSelected(int index) {
  selected = index;
  Selected = ItemAt(index);
  // With Previous set as well, a later click on this item counts as a repeated click, not as a new
  // selection.
  Previous = Selected;
}

void ListBox::DrawRow(int row, ListBoxItem* item) {
  if (!item || item->text.size() < 3) return;
  kit::SelectFont(Font);
  const bool empty = item->textSize <= 3;
  // The selection's colour3 wins over colour1, which needs the list to be on and a value other
  // than 0; colour2 serves the remaining items. The choice is written into the text itself, behind
  // the escape byte, just before printing.
  uint32_t colour = item->colour2;
  if (empty) colour = 0;
  else if (item == Selected) colour = item->colour3;
  else if (On() && item->colour1 != 0) colour = item->colour1;
  item->text[1] = static_cast<char>(colour);
  const int top = RowTop(row) - offsetY_;
  int x = 0;
  switch (item->alignment) {
    case kAlignLeft: FontJustify(-1, 1), x = x1 + 4; break;
    case kAlignRight: FontJustify(1, 1), x = x2 - 4; break;
    case kAlignCentre: FontJustify(0, 1), x = x1 + (x2 - x1 + 1) / 2; break;
    default: return;
  }
  x -= offsetX_;
  kit::HiddenCursor hidden;
  // textSize - 1 leaves out the closing zero: "ABC" has textSize 6, and 5 bytes are printed, two
  // of them the colour escape.
  if (outline) {
    PrintOutlinedText(item->text.data(), x, top, item->textSize - 1);
  } else {
    platform::MoveTo(x, top);
    FontPrint(item->text.data(), item->textSize - 1);
  }
}

void ListBox::RedrawIndex(int index) {
  if (Shown(index)) DrawRow(index - first, ItemAt(index));
}

void ListBox::Draw() {
  if (!ItemList) return;
  if (parent && !InsideParent()) return;
  kit::HiddenCursor hidden;
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  const bool buffered = ownBuffer && hasBuffer_;
  if (buffered) {
    platform::VBMakeCurrent(bufferHandle);
    // With the list's corner as the offset, left and top below become 0, and DrawRow lands inside
    // the buffer with the same arithmetic that it uses for the screen.
    offsetX_ = x1, offsetY_ = y1;
  }
  const int left = x1 - offsetX_, top = y1 - offsetY_;
  // The background calls take the lower left corner, so the bottom edge top + h - 1 is passed.
  const bool takenBefore = back.TakeIfNeeded(left, top + h - 1, w, h);
  if (back.drawMethod == kDrawFilled) {
    platform::SetColor(255);
    platform::FillRect({left, left + w - 1, top, top + h - 1});
    platform::SetColor(128);
    platform::OutlineRect({left, left + w - 1, top, top + h - 1});
    platform::SetColor(0);
  } else if (back.drawMethod == kDrawBackground && takenBefore) {
    back.Restore(left, top + h - 1, w, h);
  }
  ListBoxItem* item = First;
  for (int row = 0; row < display && item; ++row, item = item->next) DrawRow(row, item);
  if (buffered) {
    // The list's own coordinates are absolute on the screen, wherever its window lies.
    platform::VBPaste(bufferHandle, {0, w - 1, 0, h - 1}, x1, y2);
    platform::VBClose();
    // Outside Draw the offsets must be 0, since Click and Select print single rows directly on the
    // screen.
    offsetX_ = offsetY_ = 0;
  }
}

int ListBox::Click(WinPoint point, bool fromKeyboard) {
  if (!ItemList) return 0;
  if (!fromKeyboard) WaitForRelease(point);
  // A list that is off spends this click on switching itself on; the selection does not change and
  // no callback runs.
  if (!On()) {
    flags |= kFlagOn;
    Draw();
    return fromKeyboard ? 1 : (StrictlyInside(point.x, point.y) ? 1 : 0);
  }
  if (!StrictlyInside(point.x, point.y)) return 0;
  if (Count() == 0) return 1;
  int row = 0;
  // A point in the first row or above it keeps row 0. With y1 = 100, a 12-pixel font and spacing
  // 4, y = 135 gives (135 - 100 - 4) / 16 = 1. The clamp then turns a click below the last item
  // into a click on that item.
  if (point.y >= y1 + kit::FontHeight(Font) + spc) row = (point.y - y1 - spc) / RowHeight();
  row = std::clamp(row, 0, std::max(0, RowsInUse() - 1));
  const int index = std::max(first, 0) + row;
  ListBoxItem* item = ItemAt(index);
  if (!item) return 1;

  // Each return below puts this value back; otherwise later full redraws would bypass the buffer.
  const uint8_t hadBuffer = ownBuffer;
  ownBuffer = 0;  // rows go straight to the screen while a click is handled
  if (item != Previous) {
    // A nonzero answer from the old item's leave callback vetoes the change. Nothing has been
    // altered by then, so the selection stays as it was.
    if (Previous && Previous->leave && Previous->leave(1, Previous, this) != 0) {
      ownBuffer = hadBuffer;
      return 1;
    }
    const int oldSelected = selected;
    Selected = item;
    selected = index;
    // Selected already points at the new item, so DrawRow gives the old row its unselected colour.
    RedrawIndex(oldSelected);
    Previous = item;
    RedrawIndex(index);
    // The callback comes last, when the selection and both rows are up to date. It must not
    // destroy the list, because ownBuffer is written after it returns.
    if (item->click) item->click(1, item, this);
  } else {
    item->mark ^= 1u;
    // A lone item has no other item to be left for, so its leave callback is asked on a repeated
    // click instead.
    if (Count() == 1 && item->leave && item->leave(1, item, this) != 0) {
      ownBuffer = hadBuffer;
      return 1;
    }
    RedrawIndex(index);
    if (item->click) item->click(0, item, this);
  }
  ownBuffer = hadBuffer;
  return 1;
}

void ListBox::JumpToCharacter(int key) {
  ListBoxItem* head = Head();
  if (!head) return;
  const auto wanted = static_cast<signed char>(key);
  ListBoxItem* found = nullptr;
  ListBoxItem* start = head;
  if (sorted && Selected) {
    const signed char current = Selected->FirstChar();
    if (current == wanted) {
      // The same character again steps to the next item that begins with it, and stays put on the
      // last such item without wrapping round.
      found = Selected->next && Selected->next->FirstChar() == wanted ? Selected->next : Selected;
    } else if (wanted < current) {
      // The top row is a useful start only if it lies before the selection and still below the
      // wanted character; from any later item, earlier matches would be missed.
      start = First && first < selected && First->FirstChar() < wanted ? First : head;
    } else {
      if (First && selected < first && First->FirstChar() < wanted) start = First;
      else if (Selected->next) start = Selected->next;
      else found = Selected;
    }
  }
  if (!found) {
    ListBoxItem* before = nullptr;  // the item before `at` in the whole list
    for (ListBoxItem* it = head; it != start; it = it->next) before = it;
    // Takes the first match, or else the item before the first greater character: with A, C and F,
    // the key D meets F and settles on C. If no item is greater, the last one is taken.
    for (ListBoxItem* at = start; at; before = at, at = at->next) {
      if (at->FirstChar() == wanted) {
        found = at;
        break;
      }
      if (at->FirstChar() > wanted) {
        found = before ? before : head;
        break;
      }
    }
    if (!found) found = ItemList->tail;
  }
  const int index = IndexOf(found);
  if (found != Selected) {
    Select(index, true);
  } else if (!Shown(index)) {
    // The selection stays the same but was scrolled out of view, so only the view moves back to
    // it.
    SetFirst(Count() - index < display ? std::max(0, Count() - display) : index);
    Draw();
  }
}

void ListBox::HandleKey(int key) {
  using namespace keys;
  if (!ItemList) return;
  switch (key) {
    case kSpace:
      // Click divides RowTop back into the same row, so the space key acts as a click on the
      // selected item. With the selection out of view it does nothing.
      if (Shown(selected)) Click({x1 + 1, RowTop(selected - first)}, true);
      break;
    // Home, End and the page keys move the view and leave the selection alone; the page keys with
    // Ctrl move the selection.
    case kHome:
      if (Count() == 0) break;
      SetFirst(0);
      Draw();
      break;
    case kEnd:
      if (Count() > display && first + display < Count()) {
        SetFirst(Count() - display);
        Draw();
      }
      break;
    case kUp:
      if (selected <= 0) break;
      // With empty rows under the last item the view moves up by one line. Select would fill the
      // view instead: 10 items, 4 rows and first = selected = 8 give first = 7 here, but 6 there.
      if (selected == first && RowsInUse() < display && first > 0) {
        SetFirst(first - 1);
        SetSelected(first);
        Draw();
      } else {
        Select(selected - 1, true);
      }
      break;
    case kDown:
      if (selected < 0 || selected >= Count() - 1) break;
      // Scrolling one line keeps the new selection on the bottom row. With 10 items, 4 rows, first
      // = 0 and selected = 3 this gives first = 1, whereas Select(4) would put item 4 on the top
      // row.
      if (selected == first + display - 1 && RowsInUse() == display) {
        ScrollDown(1, false);
        SetSelected(selected + 1);
        Draw();
      } else {
        Select(selected + 1, true);
      }
      break;
    case kPgUp:
    case kPgDn:
      ScrollByKey(key, 1, true);
      break;
    case kCtrlPgUp:
      Select(0, true);
      break;
    case kCtrlPgDn:
      Select(Count() - 1, true);
      break;
    default:
      if (key >= 0x21 && key <= 0x7E) JumpToCharacter(key);
      break;
  }
}

int ListBox::Select(int index, bool redraw) {
  // Unlike Click, this runs no click or leave callback. An index out of range is clamped, so -1
  // selects the first item, while an empty list returns -1.
  if (!ItemList) return -1;
  if (ItemList->nItems == 0) {
    if (ItemList->ItemListHead)
      DebugMsg(1, "ItemList->nItems == 0, but the ItemList->ItemListHead was != NULL\n");
    return -1;
  }
  index = std::clamp(index, 0, Count() - 1);
  if (first < 0) SetFirst(0);
  if (selected < 0) SetSelected(0);
  if (Shown(index)) {
    const int old = selected;
    SetSelected(index);
    if (redraw) {
      const uint8_t hadBuffer = ownBuffer;
      ownBuffer = 0;
      RedrawIndex(old);
      RedrawIndex(index);
      ownBuffer = hadBuffer;
    }
  } else {
    // Keeps the view full at the end of the list: with 10 items and 4 rows, index 8 gives first =
    // 6, while index 3 goes to the top row.
    SetFirst(Count() - index < display ? std::max(0, Count() - display) : index);
    SetSelected(index);
    if (redraw) Draw();
  }
  return selected;
}

int ListBox::SetRecord(ListBoxItem* item, bool redraw) {
  const int index = IndexOf(item);
  if (index < 0) return -2;
  SetSelected(index);
  // Moves the item to the top row even if it was already in view, or as near to the top as a full
  // last page allows.
  SetFirst(Count() <= display ? 0 : std::min(index, Count() - display));
  if (redraw) Draw();
  return selected;
}

int ListBox::ScrollUp(int lines, bool redraw) {
  if (!ItemList || first <= 0 || lines <= 0) return 0;
  SetFirst(std::max(0, first - lines));
  if (redraw) Draw();
  return 1;
}

int ListBox::ScrollDown(int lines, bool redraw) {
  if (!ItemList || first < 0 || lines <= 0) return 0;
  // A list shorter than its view has no room to scroll, never a negative one.
  const int room = std::max(0, Count() - display - first);
  // With 10 items, 4 rows and first = 5 the room is 1, so a page of 4 moves one line. The result
  // tells whether the view moved; the selection is not touched.
  const int step = std::min(lines, room);
  if (step <= 0) return 0;
  SetFirst(first + step);
  if (redraw) Draw();
  return 1;
}

void ListBox::ScrollByButton(bool up, int buttons, int key) {
  // Both buttons together (3) match neither test, so without a fitting key nothing scrolls.
  if (buttons == 1 || key == (up ? keys::kUp : keys::kDown)) {
    if (up) ScrollUp(1, true);
    else ScrollDown(1, true);
  } else if (buttons == 2 || key == (up ? keys::kPgUp : keys::kPgDn)) {
    ScrollByKey(up ? keys::kPgUp : keys::kPgDn, 1, true);
  }
}

void ListBox::ScrollByKey(int key, int lines, bool redraw) {
  using namespace keys;
  switch (key) {
    case kUp: ScrollUp(lines, redraw); break;
    // For the page keys `lines` counts pages, each of `display` rows.
    case kPgUp: ScrollUp(display * lines, redraw); break;
    case kDown: ScrollDown(lines, redraw); break;
    case kPgDn: ScrollDown(display * lines, redraw); break;
    default: break;
  }
}

ListBoxItem* ListBox::AddItem(const char* chars, ListBoxItem::ClickFn click, ListBoxItem::LeaveFn leave,
                              ListBoxItem* existing, uint32_t colour1, uint32_t colour2, uint32_t colour3,
                              int32_t userValue, uint8_t alignment) {
  if (!ItemList) return nullptr;
  ListBoxItem* item = existing;
  // A reused item keeps its own text, colours, user value and alignment; the arguments for these
  // are ignored.
  if (item) {
    if (item->linked) DebugMsg(1, "ListBox %d: the item to reuse is still in a list\n", id);
  } else {
    item = new ListBoxItem;
    const size_t n = chars ? std::strlen(chars) : 0;
    // The zero fill also supplies the closing byte: "AB" becomes escape, colour, A, B, 0 with
    // textSize 5.
    item->text.assign(n + 3, 0);
    item->text[0] = kColourEscape;
    item->text[1] = static_cast<char>(colour1);
    if (n) std::memcpy(item->text.data() + 2, chars, n);
    item->textSize = static_cast<int32_t>(n + 3);
    item->colour1 = colour1, item->colour2 = colour2, item->colour3 = colour3;
    item->userValue = userValue;
    item->alignment = alignment;
  }
  item->next = nullptr;
  item->mark = 0;
  item->click = click;
  item->leave = leave;
  item->linked = true;

  LBItemList& list = *ItemList;
  // The first item becomes top row and selection at once, without a callback.
  if (!list.ItemListHead) {
    list.ItemListHead = list.tail = item;
    list.nItems = 1;
    First = Selected = Previous = item;
    first = selected = 0;
    return item;
  }
  int index = list.nItems;
  if (sorted) {
    ListBoxItem* before = nullptr;
    ListBoxItem* at = list.ItemListHead;
    index = 0;
    while (at && !Greater(at->Text(), item->Text())) before = at, at = at->next, ++index;
    item->next = at;
    if (before) before->next = item;
    else list.ItemListHead = item;
    if (!at) list.tail = item;
  } else {
    list.tail->next = item;
    list.tail = item;
  }
  ++list.nItems;
  // First and Selected still point at their items, but an insertion at or before them raises their
  // numbers: first = 2 and index = 2 give first = 3.
  if (index <= first) ++first;
  if (index <= selected) ++selected;
  return item;
}

void ListBox::DeleteItem(ListBoxItem* item, bool keep) {
  if (!ItemList || !item) return;
  LBItemList& list = *ItemList;
  ListBoxItem* before = nullptr;
  ListBoxItem* at = list.ItemListHead;
  int index = 0;
  while (at && at != item) before = at, at = at->next, ++index;
  if (!at) return;  // not in this list

  if (before) before->next = item->next;
  else list.ItemListHead = item->next;
  if (list.tail == item) list.tail = before;
  --list.nItems;

  if (list.nItems == 0) {
    First = Selected = Previous = nullptr;
    first = selected = -1;
  } else {
    // The item behind takes over the deleted one's number, so the index stays. Deleting the last
    // item falls back to the one before it, and the index drops: of four items with the last
    // selected, selected goes from 3 to 2.
    ListBoxItem* replacement = item->next ? item->next : before;
    const bool fromBehind = item->next == nullptr;
    if (item == Previous) Previous = replacement;
    if (item == Selected) {
      Selected = replacement;
      if (fromBehind) --selected;
    } else if (index < selected) {
      --selected;
    }
    if (item == First) {
      First = replacement;
      if (fromBehind) --first;
    } else if (index < first) {
      --first;
    }
  }
  item->next = nullptr;
  item->linked = false;
  // A kept item belongs to the caller from here on and can be given to AddItem again as
  // `existing`.
  if (!keep) delete item;
}

void ListBox::Clear() { FreeItems(); }
