/*
 * Routes screen work to the headless or the SDL backend, asked for anew at each call, and ends the
 * platform layer in order: audio, then the screen, then SDL.
 */
#include "platform/display.h"

#include <cstdio>
#include <cstdlib>

#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/video.h"

namespace platform {
namespace {
PlatformFatalFn fatalHook = nullptr;
}

DisplayBackend& Backend() {
  return IsHeadless() ? headless::TheHeadlessBackend() : sdl::TheSdlBackend();
}

void PresentNow() {
  if (ScreenIsOpen()) Backend().Present();
}

void Shutdown() {
  AudioClose();
  if (ScreenIsOpen()) SetVideoMode(kTextVideoMode);
  sdl::QuitSdl();
}

void SetPlatformFatal(PlatformFatalFn fatal) { fatalHook = fatal; }

void PlatformFatal(int code, const char* text) {
  // A hook may return; the program still prints the text and exits, as [[noreturn]] requires.
  if (fatalHook) fatalHook(code, text);
  std::fprintf(stderr, "%s\n", text);
  std::exit(code);
}

}  // namespace platform
