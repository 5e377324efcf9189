#pragma once
// The video side of the graphics layer: the 640x480 screen with 256 colours, its work page,
// the off-screen drawing surfaces, the one drawing target, and the global drawing state
// (graphics cursor, colour, clip rectangle, transparent colours).
//
// Coordinates are pixels of the drawing target, y from the top, rectangles inclusive and
// given as (min x, max x, min y, max y). Surfaces keep their rows top row first in memory.
// Bitmaps and copies are placed by their lower-left corner (see bitmap.h).
#include <bitset>
#include <cstdint>
#include <string>

namespace platform {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kMaxSurfaces = 32;
// The screen, where a surface handle is expected (copies to and from the screen).
inline constexpr int kScreenHandle = -1;
// The one video mode of the game: 640x480 with 256 colours.
inline constexpr int kVideoMode640x480 = 25;
// The text mode the program finds at start and restores at the end.
inline constexpr int kTextVideoMode = 3;

struct Rect {
  int minx = 0, maxx = -1, miny = 0, maxy = -1;
};

struct Point {
  int x = 0, y = 0;
};

// A view of a drawing surface: width x height bytes, one a pixel, rows top first.
struct Surface {
  uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  uint8_t* Row(int y) const { return pixels + static_cast<long>(y) * width; }
};

// ---- Video mode and pages. Detection has no meaning here: the probes give fixed results.
void GfxInitProtectedMode();
int GetVideoMode();
int SvgaInit(int chipset);          // non-zero: an adapter was found
int VideoMemoryKB();
int GfxTestMode(int mode, int pages);  // non-zero: the mode is available with that many pages
// Mode 25 opens the screen (a window, or the headless frame); any other mode closes it.
// 0 when done, -1 when the screen cannot be opened (VideoError() says why).
int SetVideoMode(int mode);
const std::string& VideoError();
bool ScreenIsOpen();
int FindFreePage();                 // 1: the work page lives in ordinary memory
int AllocPage(int page);            // 0 when done
void FreePage(int page);
void GfxSetPage(int page);          // the page shown and drawn as "the screen"
int GetMaxX();                      // 639
int GetMaxY();                      // 479
void ClearTextScreen();
int CalibrateDelay();               // busy-loop units per 55 ms clock tick

// The screen: the page on show.
Surface Screen();

// ---- Off-screen surfaces (at most kMaxSurfaces at once).
// Clears the table of surfaces and makes the screen the drawing target.
void VBInit();
// Defines a surface over `memory` (width x height bytes the caller owns and keeps while the
// surface lives); with memory nullptr the layer owns zeroed memory of that size. Returns the
// handle 0..31, or -1 when the table is full or the size is not positive (with a line on the
// error stream: a full table is a leak).
int VBDefine(uint8_t* memory, int width, int height);
// Forgets a surface; when it is the drawing target, the screen becomes the target.
void VBRelease(int handle);
// Makes a surface the drawing target (an unknown handle changes nothing).
void VBMakeCurrent(int handle);
// The drawing target goes back to the screen.
void VBClose();
// The drawing target's handle, kScreenHandle for the screen.
int VBCurrent();
// Whether an off-screen surface is the drawing target.
bool VBActive();
// The surface of a handle (kScreenHandle gives the screen); pixels nullptr when unknown.
Surface VBSurface(int handle);
int VBCount();  // surfaces defined now

// The drawing target's view.
Surface Target();

// ---- Global drawing state.
void SetColor(int colour);
int GetColor();
void MoveTo(int x, int y);
void MoveRel(int dx, int dy);
Point GetCursor();
// The clip rectangle honoured by the *Clipped operations (every operation clips to its
// target's bounds anyway). Starts as the whole screen.
void SetClip(const Rect& clip);
Rect GetClip();

// Colours skipped by the transparent copies; several can be marked at once.
using TransparentSet = std::bitset<256>;
void SetTransparent(int colour, bool on);
bool IsTransparent(int colour);
void ClearTransparent();
const TransparentSet& Transparent();

// ---- Tests.
// Puts the whole video state back to its start (surfaces, target, cursor, colour, clip,
// transparent set, screen pixels 0, display palette black, probes and load log).
void ResetVideoForTest();
// What GfxTestMode answers for a page count (fakes a card without two pages).
void SetGfxTestModeForTest(int pages, int result);
void SetCalibrateDelayForTest(int unitsPerTick);

}  // namespace platform
