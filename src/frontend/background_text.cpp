/*
 * Keeps one string as the source and derives the display lines from it: an edit changes the
 * string, Wrap rebuilds the line starts and lengths and finds the caret's line, and PlaceCaret
 * then works out the caret's pixels and brings the view to it. Left, Right, Home, End and
 * scrolling keep the string and need PlaceCaret alone. The lines follow one another without gaps,
 * so a line break belongs to the line it ends, and even an empty text has one line.
 */
#include "frontend/background_text.h"

#include <algorithm>
#include <utility>

namespace {
bool IsWordChar(char c) { return static_cast<unsigned char>(c) > 0x20; }
}  // namespace

BackgroundText::BackgroundText(WidthFn width, int rowCount, int height)
    : rows(std::max(1, rowCount)), lineHeight(std::max(1, height)), width_(std::move(width)) {
  Wrap(0);
  PlaceCaret();
}

void BackgroundText::Load(std::string_view text) {
  const size_t end = std::min(text.find('\0'), text.size());
  text_.assign(text.substr(0, std::min<size_t>(end, kTextRoom)));
  firstLine = 0;
  Wrap(0);
  PlaceCaret();
}

int BackgroundText::Width(int from, int count) const {
  if (count <= 0) return 0;
  return width_ ? width_(std::string_view(text_).substr(static_cast<size_t>(from), static_cast<size_t>(count))) : 0;
}

std::string_view BackgroundText::LineText(int line) const {
  int n = LineLength(line);
  const int start = LineStart(line);
  if (n > 0 && text_[static_cast<size_t>(start + n - 1)] == kLineBreak) --n;
  return std::string_view(text_).substr(static_cast<size_t>(start), static_cast<size_t>(n));
}

void BackgroundText::Wrap(int position) {
  starts_.clear();
  lengths_.clear();
  const int length = Length();
  int start = 0;
  while (start < length) {
    if (LineCount() == kMaxLines - 1) {
      // The last line that is kept takes whatever is left.
      starts_.push_back(start);
      lengths_.push_back(length - start);
      start = length;
      break;
    }
    int n = std::min(kLineScan, length - start);
    for (int i = 0; i < n; ++i)
      if (text_[static_cast<size_t>(start + i)] == kLineBreak) {
        n = i + 1;
        break;
      }
    // A line keeps at least one character, whatever the font says, so the wrap always moves on.
    while (n > 1 && Width(start, n) >= kWrapWidth) --n;
    // The cut fell inside a word, so it moves back to just after the last blank. If "AB CD" fits
    // only as far as "AB C", n is 4, k steps back over C to 3, and the lines become "AB " and
    // "CD". A word with no blank before it on the line gives k = 0 and stays cut where the width
    // ended it.
    if (start + n < length && IsWordChar(text_[static_cast<size_t>(start + n)])) {
      int k = n;
      while (k > 0 && IsWordChar(text_[static_cast<size_t>(start + k - 1)])) --k;
      if (k > 0) n = k;
    }
    starts_.push_back(start);
    lengths_.push_back(n);
    start += n;
  }
  // An empty text, and a text that ends with a line break, end with an empty line.
  if (starts_.empty() || (text_.back() == kLineBreak && LineCount() < kMaxLines)) {
    starts_.push_back(length);
    lengths_.push_back(0);
  }

  caret = std::clamp(position, 0, length);
  caretLine = LineCount() - 1;
  for (int line = 0; line < LineCount(); ++line) {
    const int s = LineStart(line);
    const int e = s + LineLength(line);
    // The caret just after a line break stands at the start of the next line.
    const bool afterBreak = caret > 0 && text_[static_cast<size_t>(caret - 1)] == kLineBreak;
    // At a wrap without a line break the caret position is both the end of one line and the start
    // of the next; the first match wins, so the caret stands at the upper line's end.
    if (afterBreak ? caret == s : (caret >= s && caret <= e)) {
      caretLine = line;
      break;
    }
  }
}

void BackgroundText::PlaceCaret() {
  caretLine = std::clamp(caretLine, 0, LineCount() - 1);
  const int s = LineStart(caretLine);
  caretX = caret <= s ? 0 : Width(s, std::min(caret, s + LineLength(caretLine)) - s);
  if (caretLine < firstLine) firstLine = caretLine;
  if (caretLine >= firstLine + rows) firstLine = caretLine - rows + 1;
  firstLine = std::clamp(firstLine, 0, LineCount() - 1);
  caretY = (caretLine - firstLine) * lineHeight;
}

bool BackgroundText::Type(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (c != kLineBreak && (u < 0x20 || u > 0x7E)) return false;
  if (Length() > kTextRoom - 1 || LineCount() > kTypingLines - 1) return false;
  text_.insert(static_cast<size_t>(caret), 1, c);
  Wrap(caret + 1);
  PlaceCaret();
  return true;
}

bool BackgroundText::Backspace() {
  if (caret == 0) return false;
  text_.erase(static_cast<size_t>(caret - 1), 1);
  Wrap(caret - 1);
  PlaceCaret();
  return true;
}

bool BackgroundText::Delete() {
  if (caret >= Length()) return false;
  text_.erase(static_cast<size_t>(caret), 1);
  Wrap(caret);
  PlaceCaret();
  return true;
}

bool BackgroundText::Left() {
  if (caret == 0) return false;
  --caret;
  if (caretLine > 0 && caret < LineStart(caretLine)) --caretLine;
  PlaceCaret();
  return true;
}

bool BackgroundText::Right() {
  if (caret >= Length()) return false;
  ++caret;
  const int next = caretLine + 1;
  // A line break moves the caret down at once; at a plain wrap it first rests at the upper line's
  // end, as in Wrap, and goes down with the next step.
  if (next < LineCount() &&
      (text_[static_cast<size_t>(caret - 1)] == kLineBreak || caret > LineStart(next)))
    caretLine = next;
  PlaceCaret();
  return true;
}

void BackgroundText::Home() {
  caret = LineStart(caretLine);
  PlaceCaret();
}

void BackgroundText::End() {
  // The caret stops before the line's break, which belongs to the line it ends.
  const int s = LineStart(caretLine);
  const int n = LineLength(caretLine);
  caret = n > 0 && text_[static_cast<size_t>(s + n - 1)] == kLineBreak ? s + n - 1 : s + n;
  PlaceCaret();
}

void BackgroundText::Top() {
  Wrap(0);
  PlaceCaret();
}

void BackgroundText::Bottom() {
  Wrap(Length());
  PlaceCaret();
}

bool BackgroundText::ScrollUp() {
  if (firstLine <= 0) return false;
  --firstLine;
  // The caret would drop out below the view, and PlaceCaret would pull the view back and undo the
  // scroll, so the caret goes up to the start of the line above.
  if (caretLine >= firstLine + rows) {
    --caretLine;
    caret = LineStart(caretLine);
  }
  PlaceCaret();
  return true;
}

bool BackgroundText::ScrollDown() {
  if (firstLine >= LineCount() - 1) return false;
  ++firstLine;
  if (caretLine < firstLine) {
    ++caretLine;
    caret = LineStart(caretLine);
  }
  PlaceCaret();
  return true;
}
