#pragma once
// The backend behind the platform layer: the SDL2 window or the headless frame. The rest of
// the layer (and the game) never sees which one runs.
#include <string>

namespace platform {

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  // Opens the 640x480 screen; false with the reason in `error`.
  virtual bool Open(std::string& error) = 0;
  virtual void Close() = 0;
  // One input poll: gather host events; the window may show a frame.
  virtual void Poll() = 0;
  // The display palette changed: show it (the window waits for one refresh).
  virtual void PaletteLoaded() = 0;
  // Show the screen now (an animation frame).
  virtual void Present() = 0;
};

// The backend chosen by TOLM_BACKEND (platform/backend.h).
DisplayBackend& Backend();

// Presents the screen when the window is open (does nothing headless).
void PresentNow();

// Ends the platform layer at program exit: closes the audio device, restores and closes the
// window and leaves SDL. Safe to call twice and before anything was opened.
void Shutdown();

// How fatal conditions of the platform end the program (the services install theirs;
// by default the text goes to the error stream and the program exits with the code).
using PlatformFatalFn = void (*)(int code, const char* text);
void SetPlatformFatal(PlatformFatalFn fatal);
[[noreturn]] void PlatformFatal(int code, const char* text);

}  // namespace platform
