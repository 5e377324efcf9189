#pragma once
// Word wrapping: ParseString lays a text out in the lines of a list box, measured in the
// list's font; Parse2File lays it out in lines of at most 74 characters of a text file.
// Whole words stay together, a word longer than a line is broken at the line's end, a line
// feed ends the line, and white space at the start of a line is dropped. A blank before a
// full stop does not break the line (an ellipsis written ". . ." moves with its word).
#include <cstdint>
#include <cstdio>
#include <string>

#include "toolkit/list_box.h"

inline constexpr size_t kParseTextRoom = 4096;  // a longer text is cut
inline constexpr int kParseLineRoom = 255;      // characters a line can hold
inline constexpr int kFileLineWidth = 74;

// The wrapping shared by both: what a character measures and where a line goes are theirs.
class TextWrapper {
 public:
  virtual ~TextWrapper() = default;

 protected:
  explicit TextWrapper(const char* text, int32_t width);
  // Runs the wrapping; returns the line count.
  int Wrap();
  virtual int Measure(unsigned char c) = 0;
  virtual void Emit(const char* chars, int count) = 0;
  // A tab at the start of a line is kept (file lines), not dropped.
  virtual bool KeepsLeadingTab() const { return false; }
  // Called when even an empty line cannot take a character.
  virtual void TooNarrow() {}

  char line[kParseLineRoom + 1] = {};
  std::string text;
  int8_t lineCount = 0;
  int32_t brk = -1;
  int32_t last = -1;
  int32_t atLineStart = 1;
  int32_t inWord = 0;
  int32_t used = 0;
  int32_t width = 0;

 private:
  void ResetLine();
  // Appends the bytes as one unit of the given width; false when the line is full.
  bool Add(const char* chars, int count, int w);
  void EmitLine();
  int total_ = 0;
};

class ParseString : public TextWrapper {
 public:
  ParseString(const char* text, ListBox* list);
  // Adds the lines to the list with these colours and callbacks; returns the line count.
  int Parse(uint32_t colour1, uint32_t colour2, uint32_t colour3, ListBoxItem::ClickFn click,
            ListBoxItem::LeaveFn leave);

 protected:
  int Measure(unsigned char c) override;
  void Emit(const char* chars, int count) override;
  void TooNarrow() override;

 private:
  ListBox* list_;
  uint32_t colour1_ = 0, colour2_ = 0, colour3_ = 0;
  ListBoxItem::ClickFn click_ = nullptr;
  ListBoxItem::LeaveFn leave_ = nullptr;
};

class Parse2File : public TextWrapper {
 public:
  // The file stays the caller's.
  Parse2File(std::FILE* output, const char* text);
  // With blankLineFirst an empty line is written before the text. Returns the line count.
  int Parse(bool blankLineFirst);

 protected:
  int Measure(unsigned char) override { return 1; }
  void Emit(const char* chars, int count) override;
  bool KeepsLeadingTab() const override { return true; }

 private:
  std::FILE* output_;
};
