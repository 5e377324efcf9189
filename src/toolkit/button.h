#pragma once
// Push buttons with an up and a down picture, momentary or toggle; RadioButton is a button
// with its own type code. SelectInGroup marks the chosen control of an id range.
#include <cstdint>

#include "toolkit/control.h"

class Button : public CtrlHeader {
 public:
  using Callback = void (*)(Button* button);
  Button(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t id, int32_t upImage, int32_t downImage,
         int32_t hotkey, Callback callback, bool toggle, uint16_t flags);

  void Display(bool usePicturePalette);
  void Load(bool usePicturePalette);
  // Inverts the pressed state and draws the button; returns the new state.
  int Toggle();
  // Stores the state without drawing; 1 when it changed.
  int SetState(bool on);
  // Follows the press that GetEvent reported; returns whether the button fired.
  int Track(bool fromKeyboard);

  uint8_t toggle = 0;
  uint8_t pressed = 0;
  Callback callback = nullptr;
  int32_t upImage = 0;
  int32_t downImage = 0;

 private:
  void Draw(bool intoBuffer, bool usePicturePalette);
  void Show(bool down);
};

class RadioButton : public Button {
 public:
  RadioButton(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t id, int32_t upImage, int32_t downImage,
              int32_t hotkey, Callback callback, bool toggle, uint16_t flags);
};

class Window;
// Sets bit 0 of the control `chosen` and clears it on the others, walking from `first` while
// the ids do not pass `last`. Only the flags change; the caller redraws.
void SelectInGroup(uint8_t chosen, uint8_t first, uint8_t last, Window* window);
