#pragma once
// Game files: "SCENARIO\" + stem + the extension of the game type.

// Reads the newest turn record of the current game type's file with this stem; makes
// Status and ShipHdr. Returns 1 on success.
int LoadTurn(const char* stem);

// The first free stem TOLM0000..TOLM9999 for the current game type (".scn" while the
// preferences do not exist yet), written into `stem` (9 bytes).
void UniqueFileName(char* stem);
