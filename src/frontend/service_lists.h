#pragma once
// The image libraries and fonts the display system opens at start-up, in their fixed order
// (the game refers to them by index).
inline constexpr int kServiceListLength = 8;
extern const char* const kImageLibraryNames[kServiceListLength];
extern const char* const kFontNames[kServiceListLength];
