/*
 * Each call looks the board up again through World, so panels may ask before one exists: they then
 * get false or -1, and a refresh does nothing.
 */
#include "battlescreen/board_link.h"

#include "battle/globals.h"
#include "battlescreen/board.h"
#include "battlescreen/world.h"

bool BoardExists() { return World && World->board; }

void RefreshBoardOnScreen() {
  if (BoardExists()) World->board->Refresh(true, nullptr);
}

bool ShipInView(int ship) {
  if (!BoardExists() || !ShipHdr || ship < 0 || ship >= ShipHdr->count) return false;
  return World->board->IsShipInView(ShipHdr->ships[static_cast<size_t>(ship)]) != 0;
}

int CompositeBuffer() { return BoardExists() ? World->board->compositeBuffer : -1; }
