/*
 * Turns a physical key and its modifiers into a DOS key pair, and finds the key that types a
 * character. DosKey settles function, grey and keypad keys first, as their codes lie past the
 * character tables, then hands Alt and Ctrl combinations to AltChar and CtrlChar. Where several
 * modifiers are held, Alt wins over Ctrl and Ctrl over Shift. The reverse lookups search the same
 * tables, so a table change affects both directions.
 */
#include "platform/keys.h"

#include <cstring>

namespace platform {
namespace {

constexpr KeyStroke Char(int c, int scanCode) {
  return KeyStroke{static_cast<uint8_t>(c), static_cast<uint8_t>(scanCode)};
}
constexpr KeyStroke Ext(int scanCode) { return KeyStroke{0, static_cast<uint8_t>(scanCode)}; }
constexpr KeyStroke kNone{};

// The US layout's characters by scan code 0x00..0x39: unshifted, then shifted ('\0' none).
constexpr char kPlain[] =
    "\0\x1b" "1234567890-=\b\t" "qwertyuiop[]\r\0" "asdfghjkl;'`\0\\" "zxcvbnm,./\0*\0 ";
// One scan code indexes both tables, so an entry added to one needs its partner in the other.
constexpr char kShifted[] =
    "\0\x1b" "!@#$%^&*()_+\b\t" "QWERTYUIOP{}\r\0" "ASDFGHJKL:\"~\0|" "ZXCVBNM<>?\0*\0 ";
// The terminating NUL is left out, which gives 58 entries.
constexpr int kCharKeys = sizeof(kPlain) - 1;
static_assert(sizeof(kPlain) == sizeof(kShifted));

bool IsLetterScan(uint8_t s) {
  return s < kCharKeys && kPlain[s] >= 'a' && kPlain[s] <= 'z';
}

// Ctrl with a character key: the control characters the BIOS gives.
KeyStroke CtrlChar(uint8_t s) {
  const char c = kPlain[s];
  // Letters become 1..26: Ctrl+C gives character 3 with the scan code of C.
  if (c >= 'a' && c <= 'z') return Char(c - 'a' + 1, s);
  switch (c) {
    case '[': return Char(0x1B, s);
    case ']': return Char(0x1D, s);
    case '\\': return Char(0x1C, s);
    case '-': return Char(0x1F, s);
    case '6': return Char(0x1E, s);
    case '2': return Ext(0x03);
    case '\r': return Char(10, s);
    case '\b': return Char(0x7F, s);
    case '\t': return Ext(0x94);
    case ' ': return Char(' ', s);
    case '\x1b': return Char(0x1B, s);
    default: return kNone;
  }
}

KeyStroke AltChar(uint8_t s) {
  const char c = kPlain[s];
  // Alt+1 to Alt+9 give 0x78..0x80, and Alt+0 follows at 0x81.
  if (c >= '1' && c <= '9') return Ext(0x78 + (c - '1'));
  switch (c) {
    case '0': return Ext(0x81);
    case '-': return Ext(0x82);
    case '=': return Ext(0x83);
    case '\t': return Ext(0xA5);
    case ' ': return Char(' ', s);
    case '*': return Ext(0x37);
    // Other keys keep their own scan code with character 0: Alt+A gives (0, 0x1E).
    default: return c ? Ext(s) : kNone;
  }
}

// The grey keys: (plain, ctrl, alt) scan codes.
struct NavKey {
  uint8_t scan, ctrl, alt;
};
// A 0 in the alt column, as for the centre key, means the combination gives nothing.
constexpr NavKey kNav[] = {{0x47, 0x77, 0x97}, {0x48, 0x8D, 0x98}, {0x49, 0x84, 0x99},
                           {0x4B, 0x73, 0x9B}, {0x4C, 0x8F, 0x00}, {0x4D, 0x74, 0x9D},
                           {0x4F, 0x75, 0x9F}, {0x50, 0x91, 0xA0}, {0x51, 0x76, 0xA1},
                           {0x52, 0x92, 0xA2}, {0x53, 0x93, 0xA3}};

}  // namespace

KeyStroke DosKey(uint8_t s, Modifiers m) {
  if (s >= scan::kF1 && s <= scan::kF10) {
    const int i = s - scan::kF1;
    if (m.alt) return Ext(0x68 + i);
    if (m.ctrl) return Ext(0x5E + i);
    // Shift+F3: i is 2, so the code is 0x56.
    if (m.shift) return Ext(0x54 + i);
    return Ext(s);
  }
  if (s == scan::kF11 || s == scan::kF12) {
    const int i = s - scan::kF11;
    if (m.alt) return Ext(0x8B + i);
    if (m.ctrl) return Ext(0x89 + i);
    if (m.shift) return Ext(0x87 + i);
    return Ext(0x85 + i);
  }
  for (const NavKey& k : kNav) {
    if (k.scan != s) continue;
    if (m.alt) return k.alt ? Ext(k.alt) : kNone;
    if (m.ctrl) return Ext(k.ctrl);
    return Ext(s);
  }
  if (s == 0x4A) return m.alt ? Ext(0x4A) : Char('-', s);  // keypad minus and plus
  if (s == 0x4E) return m.alt ? Ext(0x4E) : Char('+', s);
  // AltChar and CtrlChar index kPlain unchecked and rely on this range test.
  if (s == 0 || s >= kCharKeys || (!kPlain[s] && !kShifted[s])) return kNone;
  if (m.alt) return AltChar(s);
  if (m.ctrl) return CtrlChar(s);
  bool shifted = m.shift;
  // Caps Lock with Shift gives a small letter again; digits and signs ignore Caps Lock.
  if (m.capsLock && IsLetterScan(s)) shifted = !shifted;
  if (s == scan::kTab && m.shift) return Ext(scan::kTab);
  return Char(shifted ? kShifted[s] : kPlain[s], s);
}

uint8_t ScanOfCharacter(char c) {
  for (int s = 1; s < kCharKeys; ++s)
    if (kPlain[s] == c) return static_cast<uint8_t>(s);
  return 0;
}

bool TypeCharacter(char c, uint8_t& scanCode, bool& shift) {
  for (int s = 1; s < kCharKeys; ++s) {
    // The lowest scan code wins: '*' is found as Shift+8 before the key at 0x37.
    if (kPlain[s] == c || kShifted[s] == c) {
      scanCode = static_cast<uint8_t>(s);
      shift = kPlain[s] != c;
      // A NUL matches the empty entries of the tables, so it is refused here.
      return c != '\0';
    }
  }
  return false;
}

}  // namespace platform
