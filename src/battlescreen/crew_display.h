#pragma once
// The drawing the crew screen and the repair screen share: the pictures of image library 7
// ("STATSCRN"), the strip of damage icons, the eight damage tallies, the ship's name and the
// side flag. Both screens compose a whole 640x480 frame in an off-screen buffer and paste it.
#include <cstdint>
#include <string>

#include "services/palette_tables.h"

struct SHIPCLASS;

namespace crew {

inline constexpr int kStatsLibrary = 7;
inline constexpr int kIconTransparent = colour::kIconSeeThrough;
inline constexpr int kLabelTransparent = colour::kLabelSeeThrough;

// Draws a picture of library 7 with its top-left corner at (x, y): into the current
// off-screen buffer with intoBuffer, else onto the screen with the mouse cursor hidden; then
// waits until no mouse button is down. A picture that cannot be drawn ends the program,
// naming `place` and `line`.
void ShowStatsPicture(int32_t image, int x, int y, bool intoBuffer, const char* place, int line);

// The 38 x 192 strip of the twelve damage icons, loaded once and copied from for every icon.
class IconStrip {
 public:
  // Loads the strip; a buffer that cannot be defined ends the program, naming the screen
  // (`owner`), `place` and `line`; a picture that cannot be loaded names `pictureLine`.
  IconStrip(const char* owner, const char* place, int line, int pictureLine);
  ~IconStrip();
  IconStrip(const IconStrip&) = delete;
  IconStrip& operator=(const IconStrip&) = delete;
  int Handle() const { return handle_; }

 private:
  int handle_ = -1;
};

// The eight tallies of the ship into the buffer `target`, colour 245 see-through; every icon
// is clipped to the buffer.
void DrawDamageTallies(const IconStrip& strip, const SHIPCLASS& ship, int target);
// The ship's name centred at (337, 459) in font 3, shadow in colour 0 and name in colour 102,
// cut to `room` characters and then to 288 pixels.
void DrawShipName(const std::string& name, size_t room);
// The flag picture of the nation of the first ship of the ship's side.
int32_t SideFlagPicture(const SHIPCLASS& ship);

// A 640 x 480 buffer made the drawing target for the life of the object; Paste copies it to
// the screen with the mouse cursor hidden.
class ScreenBuffer {
 public:
  explicit ScreenBuffer(const char* failure);
  ~ScreenBuffer();
  ScreenBuffer(const ScreenBuffer&) = delete;
  ScreenBuffer& operator=(const ScreenBuffer&) = delete;
  int Handle() const { return handle_; }
  void Paste();

 private:
  int handle_ = -1;
};

}  // namespace crew
