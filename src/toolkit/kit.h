#pragma once
// What the controls need from the display services and the input devices, gathered in one
// place: the mouse cursor hidden around drawing, fonts by their library index, picture names
// by image reference, the keyboard buffer and the mouse state.
#include <cstdint>
#include <string>

namespace kit {

// Hides the mouse cursor for the life of the object when it was shown, and shows it again
// afterwards only if it was this object that hid it.
class HiddenCursor {
 public:
  HiddenCursor();
  ~HiddenCursor();
  HiddenCursor(const HiddenCursor&) = delete;
  HiddenCursor& operator=(const HiddenCursor&) = delete;

 private:
  bool hid_ = false;
};

// ---- Image libraries (indices 0..7 of the system's image library list).
int CurrentImageLibrary();
void SelectImageLibrary(int index);
// The picture name that an image reference (name-file offset) gives in a library; a name
// file that cannot be read there ends the program.
std::string ImageName(int library, int32_t reference);
// The image library file's handle for fgi_display and fgi_loadpcx.
int ImageLibraryHandle(int library);
// fgi_loadpcx (PCX into the active off-screen buffer) and fgi_display (any type onto the
// drawing target) at the graphics cursor: 0, or the library's negative error code.
int LoadPicture(int library, const std::string& name, int options);
int DisplayPicture(int library, const std::string& name, int options);
// Option words of the picture calls: place at the graphics cursor, and keep the display palette.
inline constexpr int kPlaceAtCursor = 2;
inline constexpr int kKeepPalette = 1;
inline int PictureOptions(bool usePicturePalette) {
  return usePicturePalette ? kPlaceAtCursor : kPlaceAtCursor | kKeepPalette;
}

// ---- Fonts (indices of the system's font list).
void SelectFont(int index);
// The font's line height (its tallest printable character), 0 for an unknown index.
int FontHeight(int index);
// The font the font list marks as current.
void SelectCurrentFont();

// ---- Input.
bool KeyWaiting();
// The next key: its character, or its scan code times 256 when the character is 0.
int ReadKey();
// The mouse position and its button bits (1 left, 2 right, 4 middle).
int MouseState(int& x, int& y);
// The run-time clock in milliseconds.
int32_t Millis();

}  // namespace kit
