/*
 * Turns a shot type's number into yards by a switch.
 */
#include "opponent/rules_bridge.h"

int16_t RangeOfShot(int shot) {
  switch (shot) {
    case 1: return 2000;
    case 2:
    case 4: return 200;
    case 3: return 600;
    default: return 0;
  }
}
