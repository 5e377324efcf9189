#include "battlescreen/board_link.h"

#include "battlescreen/world.h"

bool BoardExists() { return World && World->board; }
void RefreshBoardOnScreen() {}
bool ShipInView(int ship) { return false; }
int CompositeBuffer() { return -1; }
