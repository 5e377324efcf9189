#pragma once
// SDL key events as the keyboard's DOS pairs (keys.h). Keypad keys follow Num Lock.
#include <SDL.h>

#include "platform/input.h"

namespace platform::sdl {

// The set 1 scan code of a physical key, 0 for keys that give no DOS key (modifiers...).
uint8_t SetOneScanCode(SDL_Scancode code);
// The pair a key press gives; false when it gives none.
bool SdlKeyToDos(SDL_Scancode code, Uint16 modState, KeyStroke& out);

}  // namespace platform::sdl
