#pragma once
// The display system (theSystem): the image libraries, the fonts, the video mode and its
// two pages, the mouse, the current palette copy and the last click.
#include <cstdint>
#include <memory>

#include "services/library.h"
#include "services/palettes.h"  // the palette services go with the display system

class Mouse {
 public:
  Mouse();   // resets the mouse and checks it reaches the screen's right edge
  ~Mouse();  // removes the mouse handler
  Mouse(const Mouse&) = delete;
  Mouse& operator=(const Mouse&) = delete;

  int Init();
  void Shutdown();
  // Shows (1) or hides (0) the cursor; returns 1 when that changed its visibility.
  int Show(int on);

  uint8_t visible = 0;
  int8_t buttons = 0;  // as the mouse reported; -1 none
};

class System {
 public:
  System();
  ~System();
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  // Opens the fonts, then the image libraries, then sets the video mode and pages, then
  // starts the mouse and shows the cursor. A failure ends the program.
  int Init(const char* const* libraryNames, int libraryCount, const char* const* fontNames, int fontCount);
  void InitVideo();
  void Shutdown();
  void FreeVideo();

  std::unique_ptr<ImageLib> images;
  std::unique_ptr<FontLib> fonts;
  std::unique_ptr<Mouse> mouse;
  uint8_t userControls = 0;
  uint8_t palette[768] = {};
  int32_t visualPage = 0;
  int32_t workPage = 0;
  uint8_t workPageAllocated = 0;
  uint8_t clickKind = 0;
  int32_t lastClickTime = 0;
  int32_t lastClickX = 0;
  int32_t lastClickY = 0;
  const void* lastClickControl = nullptr;
  uint8_t savedVideoMode = 255;
};
