#include "toolkit/text_parser.h"

#include <cstring>

#include "services/error.h"
#include "services/font.h"
#include "toolkit/kit.h"

namespace {
bool IsWhiteSpace(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
}  // namespace

TextWrapper::TextWrapper(const char* source, int32_t lineWidth) : width(lineWidth) {
  if (source) text.assign(source, strnlen(source, kParseTextRoom));
}

void TextWrapper::ResetLine() {
  brk = -1;
  last = -1;
  used = 0;
  atLineStart = 1;
  inWord = 0;
}

bool TextWrapper::Add(const char* chars, int count, int w) {
  if (used + w > width) return false;
  if (last + count >= kParseLineRoom) {
    DebugMsg(0, "Line too long for Parser (len %d)\n", last + 1);
    return false;
  }
  for (int k = 0; k < count; ++k) line[++last] = chars[k];
  used += w;
  return true;
}

void TextWrapper::EmitLine() {
  Emit(line, brk + 1);
  ++total_;
  lineCount = static_cast<int8_t>(total_);
}

int TextWrapper::Wrap() {
  ResetLine();
  total_ = 0;
  lineCount = 0;
  const int n = static_cast<int>(text.size());
  int wordStart = 0;
  for (int i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      if (inWord) brk = last;
      EmitLine();
      ResetLine();
      continue;
    }
    // A blank before a full stop belongs to the word: the log's ". . ." stays whole on the
    // line of the word it follows, never begins a line.
    const bool glued = c == ' ' && inWord && i + 1 < n && text[i + 1] == '.';
    if (!IsWhiteSpace(c) || glued) {
      // A colour escape and its colour byte go together and take no room.
      const bool escape = c == 0x7F && i + 1 < n;
      const int count = escape ? 2 : 1;
      const int w = escape ? 0 : Measure(c);
      atLineStart = 0;
      if (!inWord) wordStart = i;
      if (Add(text.data() + i, count, w)) {
        inWord = 1;
        i += count - 1;
        continue;
      }
      if (last < 0) {
        // Not even one character fits an empty line: the character is left out.
        TooNarrow();
        continue;
      }
      if (brk == -1) {
        brk = last;  // no whole word in the line: the word is broken here
        wordStart = i;
      }
      EmitLine();
      ResetLine();
      i = wordStart - 1;  // the unfinished word moves whole to the next line
      continue;
    }
    if (atLineStart && !(c == '\t' && KeepsLeadingTab())) continue;
    if (inWord) {
      brk = last;
      inWord = 0;
    }
    const char space = static_cast<char>(c);
    if (!Add(&space, 1, Measure(c))) {
      EmitLine();
      ResetLine();
    }
  }
  if (last >= 0) {
    if (inWord || (brk == -1 && KeepsLeadingTab())) brk = last;
    EmitLine();
  }
  return total_;
}

// ---- ParseString

ParseString::ParseString(const char* source, ListBox* list)
    : TextWrapper(source, list ? list->x2 - list->x1 - 7 : 0), list_(list) {}

int ParseString::Measure(unsigned char c) {
  const char ch = static_cast<char>(c);
  return FontStringWidth(&ch, 1);
}

void ParseString::TooNarrow() {
  DebugMsg(1, "Font %d is too wide for the speci" "fied ListBox\n", list_ ? list_->Font : 0);
}

void ParseString::Emit(const char* chars, int count) {
  if (!list_) return;
  const std::string lineText(chars, static_cast<size_t>(count > 0 ? count : 0));
  list_->AddItem(lineText.c_str(), click_, leave_, nullptr, colour1_, colour2_, colour3_, 0, kAlignLeft);
}

int ParseString::Parse(uint32_t colour1, uint32_t colour2, uint32_t colour3, ListBoxItem::ClickFn click,
                       ListBoxItem::LeaveFn leave) {
  colour1_ = colour1, colour2_ = colour2, colour3_ = colour3;
  click_ = click, leave_ = leave;
  if (!list_) return 0;
  const int before = FontCurrent();
  kit::SelectFont(list_->Font);
  const int lines = Wrap();
  FontSelect(before);
  return lines;
}

// ---- Parse2File

Parse2File::Parse2File(std::FILE* output, const char* source) : TextWrapper(source, kFileLineWidth), output_(output) {}

void Parse2File::Emit(const char* chars, int count) {
  if (!output_) return;
  if (count > 0) std::fwrite(chars, 1, static_cast<size_t>(count), output_);
  std::fputc('\n', output_);
}

int Parse2File::Parse(bool blankLineFirst) {
  if (blankLineFirst && output_) std::fputc('\n', output_);
  return Wrap();
}
