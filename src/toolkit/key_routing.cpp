/*
 * Decides from a control's type whether a key is meant for it. TypeAcceptsKey holds the wide table
 * that ControlAcceptsKey uses, while ControlAcceptsBasicKey has a narrower one of its own.
 */
#include "toolkit/key_routing.h"

namespace {
bool IsLetterOrDigit(int key) {
  return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || (key >= '0' && key <= '9');
}
}  // namespace

bool TypeAcceptsKey(uint8_t type, int key) {
  using namespace keys;
  switch (type) {
    case kTypeWindow:
      return key == kTab;
    case kTypeEditText:
      return true;
    case kTypeListBox:
    case kTypeTable:
      return key == kSpace || key == kHome || key == kEnd || key == kUp || key == kDown || key == kPgUp ||
             key == kPgDn || key == kCtrlPgDn || key == kCtrlPgUp;
    default:
      return false;
  }
}

bool ControlAcceptsKey(const CtrlHeader* control, int key) { return control && TypeAcceptsKey(control->type, key); }

// Stricter than TypeAcceptsKey: an editor takes A here but not a minus sign or Backspace, and a
// list takes Up, Down and the page keys but not Space, Home or End.
bool ControlAcceptsBasicKey(const CtrlHeader* control, int key) {
  using namespace keys;
  if (!control) return false;
  switch (control->type) {
    case kTypeWindow:
      return key == kTab;
    case kTypeEditText:
      return IsLetterOrDigit(key);
    case kTypeListBox:
    case kTypeTable:
      return key == kUp || key == kDown || key == kPgUp || key == kPgDn;
    default:
      return false;
  }
}
