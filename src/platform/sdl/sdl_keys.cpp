/*
 * Translates SDL's physical key codes into set 1 scan codes, and those with the modifier state
 * into DOS character and scan pairs. SdlKeyToDos looks up the scan code first, answers keypad
 * characters itself while Num Lock is on, and leaves the other keys to DosKey.
 */
#include "platform/sdl/sdl_keys.h"

#include "platform/keys.h"

namespace platform::sdl {

uint8_t SetOneScanCode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    // SDL numbers the letters alphabetically, while set 1 follows the rows of the keyboard, hence
    // a table: Q is entry 16 and gives 0x10.
    static const uint8_t kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                         0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                         0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    return kLetters[code - SDL_SCANCODE_A];
  }
  // SDL places 0 after 9, as set 1 does, so one offset serves the row: 1 gives 0x02 and 0 gives
  // 0x0B.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) return static_cast<uint8_t>(0x02 + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10) return static_cast<uint8_t>(scan::kF1 + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_ESCAPE: return scan::kEsc;
    case SDL_SCANCODE_MINUS: return 0x0C;
    case SDL_SCANCODE_EQUALS: return 0x0D;
    case SDL_SCANCODE_BACKSPACE: return scan::kBackspace;
    case SDL_SCANCODE_TAB: return scan::kTab;
    case SDL_SCANCODE_LEFTBRACKET: return 0x1A;
    case SDL_SCANCODE_RIGHTBRACKET: return 0x1B;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return scan::kEnter;
    case SDL_SCANCODE_SEMICOLON: return 0x27;
    case SDL_SCANCODE_APOSTROPHE: return 0x28;
    case SDL_SCANCODE_GRAVE: return 0x29;
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSBACKSLASH: return 0x2B;
    case SDL_SCANCODE_COMMA: return 0x33;
    case SDL_SCANCODE_PERIOD: return 0x34;
    case SDL_SCANCODE_SLASH:
    case SDL_SCANCODE_KP_DIVIDE: return 0x35;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x37;
    case SDL_SCANCODE_SPACE: return scan::kSpace;
    case SDL_SCANCODE_F11: return scan::kF11;
    case SDL_SCANCODE_F12: return scan::kF12;
    // From here on keypad keys share the code of the navigation key printed on them; whether they
    // type a digit instead is settled in SdlKeyToDos.
    case SDL_SCANCODE_HOME: case SDL_SCANCODE_KP_7: return scan::kHome;
    case SDL_SCANCODE_UP: case SDL_SCANCODE_KP_8: return scan::kUp;
    case SDL_SCANCODE_PAGEUP: case SDL_SCANCODE_KP_9: return scan::kPgUp;
    case SDL_SCANCODE_KP_MINUS: return 0x4A;
    case SDL_SCANCODE_LEFT: case SDL_SCANCODE_KP_4: return scan::kLeft;
    case SDL_SCANCODE_KP_5: return scan::kCentre;
    case SDL_SCANCODE_RIGHT: case SDL_SCANCODE_KP_6: return scan::kRight;
    case SDL_SCANCODE_KP_PLUS: return 0x4E;
    case SDL_SCANCODE_END: case SDL_SCANCODE_KP_1: return scan::kEnd;
    case SDL_SCANCODE_DOWN: case SDL_SCANCODE_KP_2: return scan::kDown;
    case SDL_SCANCODE_PAGEDOWN: case SDL_SCANCODE_KP_3: return scan::kPgDn;
    case SDL_SCANCODE_INSERT: case SDL_SCANCODE_KP_0: return scan::kIns;
    case SDL_SCANCODE_DELETE: case SDL_SCANCODE_KP_PERIOD: return scan::kDel;
    default: return 0;
  }
}

bool SdlKeyToDos(SDL_Scancode code, Uint16 modState, KeyStroke& out) {
  const uint8_t s = SetOneScanCode(code);
  if (!s) return false;
  const Modifiers mods{(modState & KMOD_SHIFT) != 0, (modState & KMOD_CTRL) != 0,
                       (modState & KMOD_ALT) != 0, (modState & KMOD_CAPS) != 0};
  // Keypad digits and point type their characters while Num Lock is on.
  if ((modState & KMOD_NUM) && !mods.alt && !mods.ctrl) {
    // The string follows SDL's keypad order, in which 0 and the point come after 9: KP_0 is entry
    // 9. With Alt or Ctrl held, these keys go to DosKey like the rest.
    static const char kDigits[] = "1234567890.";
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_PERIOD) {
      out = KeyStroke{static_cast<uint8_t>(kDigits[code - SDL_SCANCODE_KP_1]), s};
      return true;
    }
  }
  out = DosKey(s, mods);
  // A pair with both halves zero means no key; out has been overwritten even then.
  return out.character || out.scan;
}

}  // namespace platform::sdl
