#include "battlescreen/world.h"

#include "battle/globals.h"
#include "platform/video.h"
#include "services/globals.h"

WORLD::WORLD() {
  if (GameSettings) {
    switch (GameSettings->scrollSpeed) {
      case 1: scrollStep = 20; break;
      case 2: scrollStep = 32; break;
      default:
        scrollStep = 12;
        GameSettings->scrollSpeed = 0;
        break;
    }
  }
  shipUnderCursor = Status ? Status->currentShip : -1;
}

WORLD::~WORLD() {
  for (int32_t* handle : {&compassBuffer, &windBuffer, &headingBuffer, &telescopeBuffer, &panelBackBuffer}) {
    if (*handle >= 0) platform::VBRelease(*handle);
    *handle = -1;
  }
}
