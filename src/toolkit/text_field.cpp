/*
 * Keeps a short text in a buffer that carries its own colour, and draws it over a background that
 * can be saved and put back. Drawing goes through PrepareBackground, which takes the copy if one
 * is wanted and then fills or restores the rectangle; only then is the text printed. The copy is
 * sized for one rectangle, so SetDrawMethod and SetText discard it and the next drawing takes a
 * fresh one. SavedBackground also serves lists, which call it directly.
 */
#include "toolkit/text_field.h"

#include <cstring>

#include "platform/bitmap.h"
#include "platform/draw.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/font.h"
#include "toolkit/kit.h"
#include "toolkit/window.h"

// ---- SavedBackground

void SavedBackground::SetMethod(uint8_t method, bool save, int w, int h) {
  pixels.clear();
  // Methods other than these two leave the keep bit as it was.
  if (method == kDrawFilled) saveBack = static_cast<uint8_t>(save ? (saveBack | kSaveBackKeep) : (saveBack & ~kSaveBackKeep));
  else if (method == kDrawBackground) saveBack |= kSaveBackKeep;
  saveBack &= static_cast<uint8_t>(~kSaveBackTaken);
  drawMethod = method;
  Reset(w, h);
}

void SavedBackground::Reset(int w, int h) {
  pixels.clear();
  saveBack &= static_cast<uint8_t>(~kSaveBackTaken);
  // The buffer is one byte per pixel. It exists before it holds a picture, which is why Taken
  // tests the bit as well as the size.
  if ((saveBack & kSaveBackKeep) && w > 0 && h > 0) pixels.assign(static_cast<size_t>(w) * h, 0);
}

bool SavedBackground::TakeIfNeeded(int x, int y, int w, int h) {
  const bool takenBefore = Taken();
  if (!pixels.empty() && (saveBack & kSaveBackKeep) && !(saveBack & kSaveBackTaken)) {
    platform::MoveTo(x, y);
    platform::GetBitmap(pixels.data(), w, h);
    saveBack |= kSaveBackTaken;
  }
  return takenBefore;
}

// w and h must be those given to the last Reset, since the copy is read as w x h bytes.
void SavedBackground::Restore(int x, int y, int w, int h) const {
  if (!Taken()) return;
  platform::MoveTo(x, y);
  platform::PutBitmap(pixels.data(), w, h);
}

// ---- TextField

TextField::TextField(int32_t left, int32_t top, int32_t right, int32_t bottom, const char* chars, uint8_t newId,
                     uint8_t newFont, int32_t newHotkey, uint8_t highlight, uint8_t normal, uint16_t newFlags)
    : font(newFont), highlightColour(highlight), normalColour(normal) {
  // The header is set before StoreText, which picks the colour byte through On(). A new field
  // keeps no background copy until SetDrawMethod asks for one.
  SetHeader(kTypeTextField, left, top, right, bottom, newId, newHotkey, newFlags);
  if (chars) StoreText(chars, static_cast<int>(std::strlen(chars)));
}

TextField::TextField(SizedBuffer, int32_t left, int32_t top, int32_t right, int32_t bottom, int size, uint8_t newId,
                     uint8_t newFont, int32_t newHotkey, uint8_t highlight, uint8_t normal, uint16_t newFlags)
    : font(newFont), highlightColour(highlight), normalColour(normal) {
  SetHeader(kTypeTextField, left, top, right, bottom, newId, newHotkey, newFlags);
  // size must be at least 2 for the escape and colour, and at most 32767 to fit bufferSize.
  text.assign(static_cast<size_t>(size), 0);
  text[0] = kColourEscape;
  text[1] = static_cast<char>(ColourNow());
  bufferSize = static_cast<int16_t>(size);
  length = 0;
}

TextField::~TextField() {
  if (parent) parent->RemoveControl(this, false);
  parent = nullptr;
}

void TextField::StoreText(const char* chars, int count) {
  // 32764 characters plus escape, colour and zero byte make 32767, the largest value bufferSize
  // can hold. chars must not point into this field's own buffer, which is overwritten before the
  // copy.
  if (count > 0x7FFF - 3) count = 0x7FFF - 3;
  text.assign(static_cast<size_t>(count) + 3, 0);
  text[0] = kColourEscape;
  text[1] = static_cast<char>(ColourNow());
  std::memcpy(text.data() + 2, chars, static_cast<size_t>(count));
  length = static_cast<int16_t>(count);
  bufferSize = static_cast<int16_t>(count + 3);
}

std::string_view TextField::Text() const {
  if (text.empty()) return {};
  // The view points into the buffer and is stale once the text is replaced.
  return std::string_view(text.data() + 2, static_cast<size_t>(length));
}

void TextField::SetDrawMethod(uint8_t method, bool save) { back.SetMethod(method, save, Width(), Height()); }

void TextField::PrepareBackground() {
  const bool takenBefore = back.TakeIfNeeded(x1, y2, Width(), Height());
  if (back.drawMethod == kDrawFilled) {
    platform::SetColor(255);
    platform::FillRect({x1, x2, y1, y2});
    platform::SetColor(128);
    platform::OutlineRect({x1, x2, y1, y2});
    platform::SetColor(0);
  } else if (back.drawMethod == kDrawBackground && takenBefore) {
    back.Restore(x1, y2, Width(), Height());
  }
}

void TextField::Draw(bool outlined) {
  if (parent && !InsideParent()) return;
  kit::HiddenCursor hidden;
  PrepareBackground();
  if (text.empty()) return;
  // The highlight may have changed since the text was stored, so the colour byte is renewed at
  // each drawing.
  text[1] = static_cast<char>(ColourNow());
  kit::SelectFont(font);
  FontJustify(-1, 1);
  if (outlined) {
    PrintOutlinedText(text.data(), x1 + 4, y1 + 4, length + 2);
  } else {
    platform::MoveTo(x1 + 4, y1 + 4);
    FontPrint(text.data(), length + 2);
  }
}

// The copy stays marked as taken, so a later Draw uses it again instead of reading the screen
// anew.
void TextField::RestoreBackground() {
  kit::HiddenCursor hidden;
  back.Restore(x1, y2, Width(), Height());
}

// The rectangle is relative to the window: left 10 in a window at x1 = 100 becomes 110. A field
// that is on screen needs RestoreBackground first, because its old copy is dropped here. Null
// chars leave a field that draws its background only.
void TextField::SetText(int32_t left, int32_t top, int32_t right, int32_t bottom, const char* chars) {
  x1 = left, y1 = top, x2 = right, y2 = bottom;
  if (parent) {
    x1 += parent->x1, x2 += parent->x1;
    y1 += parent->y1, y2 += parent->y1;
  }
  if (chars) StoreText(chars, static_cast<int>(std::strlen(chars)));
  else text.clear(), length = 0, bufferSize = 0;
  back.Reset(Width(), Height());
}

void TextField::SetHighlight(bool on, bool redraw) {
  const uint16_t before = flags;
  if (on) flags |= kFlagOn;
  else flags &= static_cast<uint16_t>(~kFlagOn);
  // Nothing is redrawn when the state is unchanged; the redraw prints without an outline.
  if (flags != before && redraw) Draw(false);
}

// ---- Text routines

void PrintText(const char* text, int x, int y) {
  if (!text || !*text) return;
  platform::MoveTo(x, y);
  // Because strlen measures it, a field's buffer with colour 0 would end after the escape here.
  FontPrint(text, static_cast<int>(std::strlen(text)));
}

void PrintOutlinedText(const char* text, int x, int y, int prefixedLength) {
  if (!text) return;
  const char* body = text;
  int count = 0;
  int colour = platform::GetColor();
  if (prefixedLength != 0) {
    if (prefixedLength < 2) return;
    // The escape is left off, or it would set the text colour during the outline passes. For "Ore"
    // Draw passes 5, leaving 3 characters.
    body = text + 2;
    count = prefixedLength - 2;
    colour = static_cast<uint8_t>(text[1]);
  } else {
    count = static_cast<int>(std::strlen(text));
  }
  if (count <= 0) return;
  kit::HiddenCursor hidden;
  static constexpr int kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
  platform::SetColor(0);
  for (const auto& d : kAround) {
    platform::MoveTo(x + d[0], y + d[1]);
    FontPrint(body, count);
  }
  // The text goes on last, over the eight shifted copies. In the plain case this also brings back
  // the caller's colour.
  platform::SetColor(colour);
  platform::MoveTo(x, y);
  FontPrint(body, count);
}

WinRect GetTextRect(const char* text, uint8_t font, int x, int y, int marginX, int marginY) {
  if (!text) return {0, 0, 0, 0};
  kit::SelectFont(font);
  const int count = static_cast<int>(std::strlen(text));
  const int width = FontStringWidth(text, count);
  const int height = FontStringHeight(text, count);
  kit::SelectCurrentFont();
  // A text 40 x 10 at (10, 20) with margins of 8 gives (10, 20, 58, 38). Draw starts 4 pixels in,
  // so a margin of 8 leaves about 4 on either side.
  return {x, y, x + width + marginX, y + height + marginY};
}
