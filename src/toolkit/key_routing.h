#pragma once
// Which keys a list, a table or an editor takes when GetEvent returned a key without a control.
#include <cstdint>

#include "toolkit/control.h"

bool TypeAcceptsKey(uint8_t type, int key);
bool ControlAcceptsKey(const CtrlHeader* control, int key);
bool ControlAcceptsBasicKey(const CtrlHeader* control, int key);

// Key codes the toolkit acts on.
namespace keys {
inline constexpr int kBackspace = 8, kTab = 9, kLineFeed = 10, kEnter = 13, kCtrlX = 24, kEsc = 27, kSpace = 32;
inline constexpr int kHome = 0x4700, kEnd = 0x4F00, kUp = 0x4800, kDown = 0x5000, kLeft = 0x4B00, kRight = 0x4D00;
inline constexpr int kPgUp = 0x4900, kPgDn = 0x5100, kDel = 0x5300;
inline constexpr int kCtrlHome = 0x7700, kCtrlEnd = 0x7500, kCtrlPgUp = 0x8400, kCtrlPgDn = 0x7600;
inline constexpr int kAltY = 0x1500, kAltN = 0x3100, kAltC = 0x2E00;
}  // namespace keys
