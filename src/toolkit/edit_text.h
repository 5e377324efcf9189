#pragma once
// A one-line editor: a caret, a visible stretch of the text that scrolls sideways, the usual
// editing keys, and an input filter by character class.
#include <cstdint>

#include "toolkit/text_field.h"

// Input class bits: the class in bits 0-2, then the modifiers.
inline constexpr uint8_t kInputPrintable = 1;
inline constexpr uint8_t kInputLetters = 2;
inline constexpr uint8_t kInputDigits = 4;
inline constexpr uint8_t kInputLettersDigits = 6;
inline constexpr uint8_t kInputSpace = 0x20;
inline constexpr uint8_t kInputUpper = 0x40;
inline constexpr uint8_t kInputLower = 0x80;

inline constexpr int kMaxEditLength = 255;

class EditText : public TextField {
 public:
  using Filter = int (*)(int key, EditText* editor);
  EditText(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* text, int maxLength, uint8_t id, uint8_t font,
           int32_t hotkey, uint8_t highlightColour, uint8_t normalColour, uint16_t flags);

  // A null text changes nothing; a long one is cut to the maximum length.
  void SetText(const char* text);
  // The caret after the last character, the view scrolled so that it shows.
  void CaretToEnd();
  void Draw();
  // The first click (or key) only gives the focus; later ones place the caret.
  int Click(bool fromKeyboard);
  // Returns whether the editor was redrawn.
  bool HandleKey(int key);
  int FilterKey(int key) const;

  int MaxLength() const { return bufferSize - 3; }
  // The index of the last character shown, as the next drawing will show it.
  int LastVisible() const;

  int16_t curspos = 0;
  Filter filter = nullptr;
  uint8_t inputClass = kInputPrintable;
  int16_t maxLength = 0;
  int16_t fdisp = 0;
  int16_t ldisp = 0;

 private:
  int CharWidth(int index) const;
  int WidthOf(int first, int last) const;  // characters first..last inclusive
  bool Fits(int first, int last) const;
  int CaretAt(int x);
  void ClampView();
  void ScrollToCaret();
  void Remove(int index);
  void Insert(int index, char c);
};
