#pragma once
// What the game opens at start-up: the image libraries and fonts of the display system, in
// their fixed order (the game refers to them by index), and the services a battle needs.
#include <cstdint>

inline constexpr int kServiceListLength = 8;
extern const char* const kImageLibraryNames[kServiceListLength];
extern const char* const kFontNames[kServiceListLength];

// Starts the game's services in the current game directory as the game does before its first
// battle (display, sound, processor rating, message file, predefined moves, rule tables), with
// the generator seeded and without the intro. The developer's tools and benchmarks use it.
void StartGameServices(int32_t seed);
