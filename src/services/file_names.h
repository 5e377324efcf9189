#pragma once
// New game-file stems: "TOLM" and four digits, the first for which no file
// "SCENARIO\" + stem + extension exists.

// Writes the first free stem TOLM0000..TOLM9999 into `stem` (room for 9 bytes). False, with
// the stem left as it was, when all ten thousand names are taken: no file is ever deleted
// to make room.
bool FindFreeStem(char* stem, const char* extension);

// Whether a name read from outside can be a part of a file name in the game directory: 1 to 8
// letters, digits, '_' or '-' (so never a path, never "..").
bool IsFileStem(const char* name);
