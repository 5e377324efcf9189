#pragma once
// New game-file stems: "TOLM" and four digits, the first for which no file
// "SCENARIO\" + stem + extension exists.

// Writes the first free stem TOLM0000..TOLM9999 into `stem` (room for 9 bytes). When all ten
// thousand exist, TOLM0000 is deleted and reused.
void UniqueFileName(char* stem, const char* extension);
