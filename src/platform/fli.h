#pragma once
// FLI and FLC animations (published formats): played into the drawing target, at (0, 0) or
// with kAtCursor by their upper-left corner at the graphics cursor; their colour chunks go
// into the display palette unless kKeepPalette. Frames are paced by the file's own speed
// (on the millisecond clock, virtual under the headless backend), and the window shows
// every frame.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "platform/image_bytes.h"
#include "platform/video.h"

namespace platform {

inline constexpr int kMaxAnimations = 4;

// Opens an animation of `budget` bytes at the file's current position, or a file of the game
// directory. A handle 0..3, or a negative result code.
int FliOpen(std::FILE* file, long budget);
int FliOpenFile(const std::string& dosName);
// Plays up to `frames` frames from where the animation stands, going round to the first
// frame after the last. Returns the number played, or a negative code on damaged data.
int FliPlay(int handle, int frames, int options);
void FliClose(int handle);
// Plays a whole animation once: 0 done, or a negative code.
int FliPlayAll(std::FILE* file, long budget, int options);

// Size and frame count of an open animation (0 for an unknown handle).
int FliWidth(int handle);
int FliHeight(int handle);
int FliFrameCount(int handle);

// Writes an animation from whole frames (width x height bytes, rows top first) and one
// 768-byte palette of 0..63 per frame: FLC (magic 0xAF12) or, with `classic`, FLI (0xAF11,
// 320x200 only). The first frame is run-length coded, the others as changes to the previous
// one; a palette is stored whenever it changes. `speed` is ms a frame for FLC, 1/70 s for FLI.
std::vector<uint8_t> FliEncode(const std::vector<std::vector<uint8_t>>& frames,
                               const std::vector<std::vector<uint8_t>>& palettes, int width,
                               int height, int speed, bool classic);

}  // namespace platform
