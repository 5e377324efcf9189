#pragma once
// The text of the scenario background editor: the characters, their word-wrapped display
// lines, the caret and the lines in view. It measures text through a width function and
// draws nothing, so the editor window only shows what this holds.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class BackgroundText {
 public:
  using WidthFn = std::function<int(std::string_view)>;

  static constexpr char kLineBreak = 13;
  static constexpr int kTextRoom = 4095;    // characters a background holds
  static constexpr int kMaxLines = 155;     // display lines kept; the rest joins the last
  static constexpr int kTypingLines = 150;  // typing stops at this many lines
  static constexpr int kLineScan = 200;     // characters looked at for one line
  static constexpr int kWrapWidth = 335;    // pixels a line must stay below

  BackgroundText(WidthFn width, int rows, int lineHeight);

  // A text handed in: cut to the room, wrapped, the caret at its start.
  void Load(std::string_view text);
  const std::string& Text() const { return text_; }
  int Length() const { return static_cast<int>(text_.size()); }

  // The editing keys. Each returns false when it changed nothing.
  bool Type(char c);  // a printable character or the line break
  bool Backspace();
  bool Delete();
  bool Left();
  bool Right();
  void Home();
  void End();
  void Top();     // Ctrl-PgUp
  void Bottom();  // Ctrl-PgDn
  bool ScrollUp();
  bool ScrollDown();

  int LineCount() const { return static_cast<int>(starts_.size()); }
  int LineStart(int line) const { return starts_[static_cast<size_t>(line)]; }
  int LineLength(int line) const { return lengths_[static_cast<size_t>(line)]; }
  // The characters of a display line as they are shown (its line break left out).
  std::string_view LineText(int line) const;

  int caret = 0;
  int caretLine = 0;
  int firstLine = 0;
  int caretX = 0;
  int caretY = 0;
  int rows = 1;
  int lineHeight = 1;

 private:
  // Rebuilds the display lines and puts the caret at `position`.
  void Wrap(int position);
  // The caret's pixel place, with the view brought to the caret line.
  void PlaceCaret();
  int Width(int from, int count) const;

  WidthFn width_;
  std::string text_;
  std::vector<int> starts_;
  std::vector<int> lengths_;
};
