#pragma once
// The keyboard and the mouse as the game sees them: a keyboard buffer of (character, scan
// code) pairs and a virtual mouse in screen pixels. Every query polls the backend first, so
// that busy-wait loops keep the window alive (and, headless, move the script and the
// virtual clock on).
#include <cstdint>

#include "platform/video.h"

namespace platform {

// Mouse buttons as MouseGetState reports them.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

struct KeyStroke {
  uint8_t character = 0;  // 0 for an extended key
  uint8_t scan = 0;       // the key's scan code
};

// The key code the game works with: the character, or scan code x 256 when it is 0.
inline int KeyCode(KeyStroke k) { return k.character ? k.character : k.scan << 8; }

// ---- Keyboard.
// Whether a key is waiting (polls first).
bool KeyWaiting();
// The next key; waits (polling) until there is one.
KeyStroke ReadKey();
// Backends and tests put keys into the buffer; a full buffer (kKeyBufferSize) drops the key.
inline constexpr int kKeyBufferSize = 16;
void PushKey(KeyStroke k);
void ClearKeys();

// ---- Mouse.
// Resets the mouse; the number of buttons, or -1 when there is none (tests only).
int MouseInit();
// Shows (on non-zero) or hides the cursor.
void MouseShow(int on);
bool MouseVisible();
// Position and buttons (polls first).
void MouseGetState(int& x, int& y, int& buttons);
// Moves the pointer (clamped to the confinement).
void MouseMove(int x, int y);
// Keeps the pointer inside a rectangle / anywhere on the screen again.
void MouseConfine(const Rect& area);
void MouseRelease();
Rect MouseConfinement();
// The cursor shape: 16 words of screen mask, then 16 words of cursor mask, first word the top
// row, most significant bit the leftmost pixel; the hot spot is the pixel at the position.
void MouseSetCursor(const uint16_t masks[32], int hotX, int hotY);
// Removes the mouse handler at the end (the cursor hides).
void MouseShutdown();

// Backends report the pointer and the buttons (position clamped to the confinement).
void SetMousePosition(int x, int y);
void SetMouseButtons(int buttons);
int MouseButtons();
Point MousePosition();

// One poll of the backend: gathers host events (and, headless, runs the script on).
void PollInput();

// Tests: no mouse driver (MouseInit gives -1), and the whole input state back to its start.
void SetMouseMissingForTest(bool missing);
void ResetInputForTest();

}  // namespace platform
