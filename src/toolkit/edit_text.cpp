/*
 * Edits one line of text inside a fixed buffer, whose characters start at offset 2 behind a
 * two-byte prefix. HandleKey changes the text and the caret, then calls Draw, which prints the
 * stretch that fits and adds the caret line if the editor has the focus. curspos is the caret as
 * an index from 0 to length, fdisp the first character shown and ldisp the last. Draw works ldisp
 * out again, and CaretAt and the End key rely on it. Widths are measured only after the editor's
 * font is selected.
 */
#include "toolkit/edit_text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/draw.h"
#include "platform/video.h"
#include "services/font.h"
#include "toolkit/key_routing.h"
#include "toolkit/kit.h"
#include "toolkit/window.h"

EditText::EditText(int32_t left, int32_t top, int32_t right, int32_t bottom, const char* chars, int maxLen,
                   uint8_t newId, uint8_t newFont, int32_t newHotkey, uint8_t highlight, uint8_t normal,
                   uint16_t newFlags)
    : TextField(SizedBuffer{}, left, top, right, bottom, std::clamp(maxLen, 0, kMaxEditLength) + 3, newId, newFont,
                newHotkey, highlight, normal, newFlags),
      maxLength(static_cast<int16_t>(std::clamp(maxLen, 0, kMaxEditLength))) {
  type = kTypeEditText;
  if (chars) SetText(chars);
}

void EditText::SetText(const char* chars) {
  if (!chars) return;
  const int count = std::min(static_cast<int>(std::strlen(chars)), MaxLength());
  // Clearing first leaves a zero after the copied characters, however few they are. It also means
  // chars must not point into this editor's own text.
  std::fill(text.begin() + 2, text.end(), 0);
  std::memcpy(text.data() + 2, chars, static_cast<size_t>(count));
  length = static_cast<int16_t>(count);
  curspos = fdisp = ldisp = 0;
}

void EditText::CaretToEnd() {
  kit::SelectFont(font);
  curspos = length;
  // Start from the whole text and drop characters on the left until the rest fits up to its end.
  fdisp = 0;
  while (fdisp < length && !Fits(fdisp, length - 1)) ++fdisp;
  ldisp = static_cast<int16_t>(LastVisible());
}

int EditText::CharWidth(int index) const { return FontStringWidth(text.data() + 2 + index, 1); }

int EditText::WidthOf(int first, int last) const {
  if (first < 0) first = 0;
  if (last >= length) last = length - 1;
  if (last < first) return 0;
  return FontStringWidth(text.data() + 2 + first, last - first + 1);
}

// Leaves 4 pixels free on each side: a box from 0 to 100 has 92 for text.
bool EditText::Fits(int first, int last) const { return WidthOf(first, last) <= x2 - x1 - 8; }

void EditText::ClampView() {
  curspos = static_cast<int16_t>(std::clamp<int>(curspos, 0, length));
  fdisp = static_cast<int16_t>(std::clamp<int>(fdisp, 0, length));
  ldisp = static_cast<int16_t>(std::clamp<int>(ldisp, 0, length));
}

int EditText::LastVisible() const {
  if (length == 0) return 0;
  kit::SelectFont(font);
  // In a box from 0 to 100 room is 91. With characters 10 wide and fdisp 0, nine take 90 and the
  // tenth makes 100, so the answer is index 8.
  const int room = x2 - x1 - 9;
  const int from = std::clamp<int>(fdisp, 0, length);
  int sum = 0;
  for (int i = from; i < length; ++i) {
    sum += CharWidth(i);
    if (sum > room) return i - 1;
  }
  return length - 1;
}

void EditText::ScrollToCaret() {
  kit::SelectFont(font);
  // The caret can stand at length, where there is no character to measure. The view then moves by
  // at most two characters, which suits callers that move the caret one place at a time.
  const int last = std::min<int>(curspos, length - 1);
  if (!Fits(fdisp, last)) {
    ++fdisp;
    if (!Fits(fdisp, last)) ++fdisp;
  }
  ClampView();
  ldisp = static_cast<int16_t>(LastVisible());
}

int EditText::CaretAt(int x) {
  if (length == 0) return 0;
  ClampView();
  kit::SelectFont(font);
  int at = x1 + 4;
  // Returns the first character whose right edge reaches x, so the caret goes in front of it. With
  // x1 0, fdisp 0 and widths of 10, the edges are 14 and 24, and x 17 gives index 1.
  for (int i = fdisp; i <= ldisp && i < length; ++i) {
    at += CharWidth(i);
    if (at >= x) return i;
  }
  return ldisp + 1;
}

void EditText::Draw() {
  if (!parent || !InsideParent()) return;
  kit::HiddenCursor hidden;
  PrepareBackground();
  ClampView();
  kit::SelectFont(font);
  if (fdisp < length) {
    int last = length - 1;
    int width = WidthOf(fdisp, last);
    while (last >= fdisp && x1 + 4 + width > x2 - 4) {
      width -= CharWidth(last);
      --last;
    }
    if (last >= fdisp) {
      // The colour prefix is built anew for each drawing, because the one in text stands before
      // character 0 and not before fdisp.
      std::string shown;
      shown.push_back(kColourEscape);
      shown.push_back(static_cast<char>(ColourNow()));
      shown.append(text.data() + 2 + fdisp, static_cast<size_t>(last - fdisp + 1));
      FontJustify(-1, 1);
      if (flags & kFlagOutlined) {
        PrintOutlinedText(shown.data(), x1 + 4, y1 + 4, static_cast<int>(shown.size()));
      } else {
        platform::MoveTo(x1 + 4, y1 + 4);
        FontPrint(shown.data(), static_cast<int>(shown.size()));
      }
    }
  }
  ldisp = static_cast<int16_t>(LastVisible());
  if (On()) {
    const int x = x1 + 4 + WidthOf(fdisp, curspos - 1);
    platform::SetColor(0);
    platform::DrawLine(x, y1 + 4, x, y1 + 4 + kit::FontHeight(font));
  }
}

int EditText::Click(bool fromKeyboard) {
  WinPoint release{};
  if (!fromKeyboard) WaitForRelease(release);
  if (!On()) {
    flags |= kFlagOn;
    Draw();
    return fromKeyboard ? 1 : (StrictlyInside(release.x, release.y) ? 1 : 0);
  }
  if (!fromKeyboard) curspos = static_cast<int16_t>(CaretAt(release.x));
  Draw();
  return 1;
}

void EditText::Remove(int index) {
  if (index < 0 || index >= length) return;
  char* chars = text.data() + 2;
  std::memmove(chars + index, chars + index + 1, static_cast<size_t>(length - index - 1));
  --length;
  chars[length] = 0;
}

void EditText::Insert(int index, char c) {
  // The buffer holds the escape, MaxLength characters and the zero byte.
  if (length >= MaxLength() || length + 3 > bufferSize || index < 0 || index > length) return;
  char* chars = text.data() + 2;
  std::memmove(chars + index + 1, chars + index, static_cast<size_t>(length - index));
  chars[index] = c;
  ++length;
  chars[length] = 0;
}

int EditText::FilterKey(int key) const {
  if (key == ' ' && (inputClass & kInputSpace)) return ' ';
  const bool upper = key >= 'A' && key <= 'Z';
  const bool lower = key >= 'a' && key <= 'z';
  const bool digit = key >= '0' && key <= '9';
  bool accepted = false;
  // Only the four named classes match; another value in bits 0 to 2, such as 0 or 3, rejects every
  // key but a space let through above.
  switch (inputClass & 0x07) {
    case kInputPrintable: accepted = key >= 0x20 && key <= 0x7E; break;
    case kInputLetters: accepted = upper || lower; break;
    case kInputDigits: accepted = digit; break;
    case kInputLettersDigits: accepted = upper || lower || digit; break;
    default: break;
  }
  if (!accepted) return 0;
  if (upper && (inputClass & kInputLower)) return key - 'A' + 'a';
  if (lower && (inputClass & kInputUpper)) return key - 'a' + 'A';
  return key;
}

bool EditText::HandleKey(int key) {
  using namespace keys;
  ClampView();
  const int max = MaxLength();
  switch (key) {
    case kBackspace:
      // At the left edge of a scrolled view, one more character is uncovered first; otherwise the
      // caret would end up left of fdisp.
      if (curspos == fdisp) {
        if (fdisp == 0) return false;
        --fdisp;
        ldisp = static_cast<int16_t>(LastVisible());
      }
      --curspos;
      Remove(curspos);
      break;
    case kDel:
      if (curspos >= length) return false;
      Remove(curspos);
      break;
    case kCtrlX:
      std::fill(text.begin() + 2, text.end(), 0);
      length = 0;
      curspos = fdisp = ldisp = 0;
      break;
    case kHome:
      curspos = fdisp;
      break;
    case kEnd:
      // Goes just behind the last character shown, which need not be the end of the text.
      curspos = static_cast<int16_t>(length == 0 ? 0 : ldisp + 1);
      break;
    case kCtrlHome:
      curspos = fdisp = 0;
      ldisp = static_cast<int16_t>(LastVisible());
      break;
    case kCtrlEnd:
      curspos = fdisp = ldisp = static_cast<int16_t>(length == max ? length - 1 : length);
      break;
    case kLeft:
      if (curspos == fdisp) {
        if (fdisp == 0) return false;
        --fdisp;
        --curspos;
        ldisp = static_cast<int16_t>(LastVisible());
      } else if (curspos > 0) {
        --curspos;
      }
      break;
    case kRight:
      if (curspos >= max) return false;
      if (curspos < length) {
        ++curspos;
        if (curspos > ldisp) ScrollToCaret();
      }
      break;
    case 0:
      break;
    default: {
      // A filter that is set replaces FilterKey altogether. A key it turns down, or one typed into
      // a full text, still leads to a redraw and returns true.
      int c = filter ? filter(key, this) : FilterKey(key);
      // Nothing below a space, and never the colour escape, whoever filtered it.
      if (c < 0x20 || c == 0x7F || c > 0xFF) c = 0;
      if (c != 0 && length < max) {
        Insert(curspos, static_cast<char>(c));
        ++curspos;
        if (curspos > ldisp) ScrollToCaret();
      }
      break;
    }
  }
  ClampView();
  Draw();
  return true;
}
