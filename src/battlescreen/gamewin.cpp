#include "battlescreen/gamewin.h"

#include "battlescreen/plotter_link.h"
#include "battlescreen/world.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/globals.h"
#include "toolkit/window.h"

WORLD* World = nullptr;

GAMEWIN::GAMEWIN() {
  if (World) ErrorExit(1, "The world has been created!");
}

GAMEWIN::~GAMEWIN() {
  RemoveSideScreenHooks();
  DeletePlotter(plotter);
  plotter = nullptr;
  for (int32_t* handle : {&wheelBackBuffer, &wheelBuffer, &chestBuffer}) {
    if (*handle >= 0) platform::VBRelease(*handle);
    *handle = -1;
  }
  delete World;
  World = nullptr;
  // In the map-only view the panel's controls are out of the window, which frees only its own.
  if (WIN && !panelView)
    for (CtrlHeader* c : PanelControls()) delete c;
  delete WIN;
  WIN = nullptr;
  if (SoundSys) SoundSys->StopAll();
}
