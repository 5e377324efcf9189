#pragma once
// The display system: image libraries, fonts, video mode and pages, the mouse and the
// current palette. (Start-up only opens what exists so far; the display work fills it in.)

#include <memory>

class Mouse {
 public:
  // Shows (1) or hides (0) the cursor; returns 1 when that changed its visibility.
  int Show(int on);
  bool visible = false;
};

class System {
 public:
  System();
  ~System();

  // Opens the fonts, then the image libraries, then sets the video mode and pages, then
  // starts the mouse. Returns 1 on success.
  int Init(const char* const* libraries, int libraryCount, const char* const* fonts, int fontCount);

  std::unique_ptr<Mouse> mouse;
};

// Loads an all-black display palette.
void BlackPalette();
