#pragma once
// One-line texts: TextField (labels, text buttons, captions that light up) and the text
// routines PrintText, PrintOutlinedText and GetTextRect.
//
// A text buffer is 0x7F, the colour index, the characters, a zero byte. The colour may be 0,
// so a buffer's length is always carried beside it, never measured as a C string.
#include <cstdint>
#include <string_view>
#include <vector>

#include "toolkit/control.h"

inline constexpr char kColourEscape = 0x7F;
inline constexpr uint16_t kFlagOutlined = 0x10;  // EditText: draw the text outlined

// Background handling of text fields and lists.
inline constexpr uint8_t kDrawFilled = 1;      // fill in colour 255, outline in colour 128
inline constexpr uint8_t kDrawBackground = 2;  // put the saved background back first
inline constexpr uint8_t kSaveBackKeep = 0x01;
inline constexpr uint8_t kSaveBackTaken = 0x02;

// The copy of what lies under a text field or a list, taken on its first drawing.
struct SavedBackground {
  // Frees the copy; method 1 keeps a copy only when asked, method 2 always; a new copy of
  // w x h bytes is made ready when one is kept.
  void SetMethod(uint8_t method, bool save, int w, int h);
  void Reset(int w, int h);  // a new rectangle: the old copy is gone
  // Takes the copy of the drawing target (lower-left corner at x, y) when one is kept and not
  // yet taken; returns whether a copy had been taken before this call.
  bool TakeIfNeeded(int x, int y, int w, int h);
  void Restore(int x, int y, int w, int h) const;
  bool Taken() const { return !pixels.empty() && (saveBack & kSaveBackTaken) != 0; }

  uint8_t drawMethod = kDrawFilled;
  uint8_t saveBack = 0;
  std::vector<uint8_t> pixels;  // empty when there is no copy
};

class TextField : public CtrlHeader {
 public:
  // A null text leaves the field without a buffer.
  TextField(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* text, uint8_t id, uint8_t font, int32_t hotkey,
            uint8_t highlightColour, uint8_t normalColour, uint16_t flags);
  ~TextField() override;

  void SetDrawMethod(uint8_t method, bool save);
  void Draw(bool outlined);
  void RestoreBackground();
  // New text and rectangle (offset by the window when in one); nothing is drawn.
  void SetText(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* text);
  void SetHighlight(bool on, bool redraw);

  // The characters, without the colour escape.
  std::string_view Text() const;
  bool HasText() const { return !text.empty(); }
  int Width() const { return x2 - x1 + 1; }
  int Height() const { return y2 - y1 + 1; }

  std::vector<char> text;  // bufferSize bytes, empty when there is no text
  SavedBackground back;
  int16_t length = 0;
  int16_t bufferSize = 0;
  uint8_t font = 0;
  uint8_t highlightColour = 0;
  uint8_t normalColour = 0;

 protected:
  struct SizedBuffer {};
  // An empty buffer of `size` bytes with the escape in front (the editor's).
  TextField(SizedBuffer, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int size, uint8_t id, uint8_t font,
            int32_t hotkey, uint8_t highlightColour, uint8_t normalColour, uint16_t flags);
  uint8_t ColourNow() const { return On() ? highlightColour : normalColour; }
  // Takes the background copy and applies the draw method.
  void PrepareBackground();
  void StoreText(const char* chars, int count);
};

// Prints a non-empty text with the graphics cursor at (x, y) in the current font and colour.
void PrintText(const char* text, int x, int y);
// The text with a one-pixel outline in colour 0. With a prefixed length the text starts with
// the colour escape (its colour is used); with 0 it is plain and the current colour is used.
void PrintOutlinedText(const char* text, int x, int y, int prefixedLength);
// The rectangle a text covers at (x, y) in a font, widened by the margins; (0,0,0,0) for none.
WinRect GetTextRect(const char* text, uint8_t font, int x, int y, int marginX, int marginY);
