#pragma once
// What the battle screen's panels ask of the sea board, in one place.

// Whether the map view has its board.
bool BoardExists();
// Composes the board and pastes it to the screen.
void RefreshBoardOnScreen();
// Whether the ship's position lies in the board's view.
bool ShipInView(int ship);
// The board's composite buffer, -1 without a board.
int CompositeBuffer();
