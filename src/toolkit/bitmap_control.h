#pragma once
// Picture controls: Bitmap shows one picture of its image library; msBitmap cycles through
// several (the multi-state selectors of the battle screen and the scenario builder).
#include <cstdint>
#include <vector>

#include "toolkit/control.h"

class Bitmap : public CtrlHeader {
 public:
  using Callback = void (*)(CtrlHeader* control);
  Bitmap(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t id, int32_t image, int32_t hotkey, Callback callback,
         uint16_t flags);

  // Onto the drawing target with fgi_display (also without a window).
  void Display(bool usePicturePalette);
  // Into the active off-screen buffer with fgi_loadpcx (only while in a window).
  void Load(bool usePicturePalette);

  Callback callback = nullptr;
  int32_t image = 0;

 protected:
  void Draw(bool intoBuffer, bool usePicturePalette, bool namedInError);
};

class msBitmap : public Bitmap {
 public:
  // The picture references are copied; at least one is needed.
  msBitmap(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t id, const int32_t* images, int count,
           int32_t hotkey, Callback callback, uint16_t flags);

  void Display(bool usePicturePalette) { Draw(false, usePicturePalette, true); }
  void Load(bool usePicturePalette) { Draw(true, usePicturePalette, true); }
  // A key steps forward; a click steps forward with the left button alone and back otherwise,
  // and so does Backspace (back). The first action only switches bit 0 on. Returns 1 when it acted.
  int Track(int buttons, int32_t key);
  // Shows picture `index` (kept in range) without drawing.
  void SetIndex(int index);

  Callback changed = nullptr;
  int8_t count = 0;
  int8_t current = 0;
  std::vector<int32_t> images;
};
