#pragma once
// The map view's pictures come from the image library BATLWIN by name.

inline constexpr int kBattleWindowLibrary = 3;  // BATLWIN

// Makes an off-screen buffer, or ends the program with the text.
int MakeMapBuffer(int width, int height, const char* failure);
// Loads a picture into a buffer with its top-left corner at (0, 0); the drawing target is
// left as it was. A picture that cannot be loaded ends the program.
void LoadMapPicture(int buffer, const char* picture, const char* failure);
// Fills a buffer with one colour.
void FillMapBuffer(int buffer, int colour);
