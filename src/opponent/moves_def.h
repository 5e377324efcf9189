#pragma once
// The predefined moves read from "moves.def" at start-up.

// Reads the file into DefinedMoves. Returns 1 on success.
int LoadMovesDef(const char* fileName);
// Frees the table; freeing twice is harmless.
void FreeMovesDef();
