#pragma once
// The keyboard's DOS (character, scan code) pairs for a physical key and the modifiers held,
// as the PC BIOS gives them with a US layout: Alt and Ctrl combinations go by the physical
// key, so they work on any layout.
#include <cstdint>

#include "platform/input.h"

namespace platform {

// Physical keys by their scan code set 1 number, as the game's codes use them.
namespace scan {
inline constexpr uint8_t kEsc = 0x01, kBackspace = 0x0E, kTab = 0x0F, kEnter = 0x1C,
                         kSpace = 0x39, kF1 = 0x3B, kF10 = 0x44, kF11 = 0x57, kF12 = 0x58,
                         kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B, kCentre = 0x4C,
                         kRight = 0x4D, kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51, kIns = 0x52,
                         kDel = 0x53;
}  // namespace scan

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool capsLock = false;  // turns the shift of letters round
};

// The pair a key press gives; character and scan both 0 when the combination gives nothing.
// `scanCode` is the set 1 number of the physical key (see scan::).
KeyStroke DosKey(uint8_t scanCode, Modifiers mods);

// The set 1 scan code of an unshifted US character ('a', '1', ';', ' '...), 0 when none.
uint8_t ScanOfCharacter(char c);
// The character and shift state that types `c` on a US keyboard; false when none does.
bool TypeCharacter(char c, uint8_t& scanCode, bool& shift);

}  // namespace platform
