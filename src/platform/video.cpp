/*
 * Holds the video state in one object made on first use, and turns handles into pixel views when
 * they are asked for. Screen() looks up the page on show, VBSurface() looks up a handle's slot,
 * and Target() applies that lookup to the current target. Pages get their pixels on first access
 * through Page(), while surfaces either borrow the caller's memory or own a zeroed block. Views
 * are plain pointers, so one kept by a caller does not follow a page change and does not keep its
 * memory alive.
 */
#include "platform/video.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/palette_state.h"

namespace platform {
namespace {

// Assigning an empty slot over a used one frees the owned block; borrowed memory is left to its
// caller.
struct SurfaceSlot {
  bool used = false;
  Surface view;
  std::unique_ptr<uint8_t[]> owned;  // when the layer owns the memory
};

struct VideoState {
  std::vector<uint8_t> pages[2];
  int shownPage = 0;
  bool open = false;
  std::string error;
  int mode = kTextVideoMode;
  std::array<SurfaceSlot, kMaxSurfaces> slots;
  int target = kScreenHandle;
  int colour = 0;
  Point cursor;
  Rect clip{0, kScreenWidth - 1, 0, kScreenHeight - 1};
  TransparentSet transparent;
  int testModeResult[3] = {1, 1, 1};
  int calibration = 20000;
};

VideoState& State() {
  // Never destroyed: the exit handler still uses it after main has returned.
  static VideoState& state = *new VideoState;
  return state;
}

std::vector<uint8_t>& Page(int page) {
  auto& p = State().pages[page == 1 ? 1 : 0];
  if (p.empty()) p.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
  return p;
}

}  // namespace

void GfxInitProtectedMode() {}
int GetVideoMode() { return State().mode; }
int SvgaInit(int) { return 1; }
int VideoMemoryKB() { return 1024; }

int GfxTestMode(int mode, int pages) {
  if (mode != kVideoMode640x480) return 0;
  // Page counts outside 0 to 2 use the nearest entry, and the test setter clamps in the same way.
  return State().testModeResult[std::clamp(pages, 0, 2)];
}

int SetVideoMode(int mode) {
  VideoState& s = State();
  if (mode == kVideoMode640x480) {
    if (!s.open) {
      Page(0);
      // On failure neither open nor mode has changed, so a later call tries to open again.
      if (!Backend().Open(s.error)) return -1;
      s.open = true;
    }
    s.mode = mode;
    return 0;
  }
  if (s.open) Backend().Close();
  s.open = false;
  s.mode = mode;
  return 0;
}

const std::string& VideoError() { return State().error; }
bool ScreenIsOpen() { return State().open; }
int FindFreePage() { return 1; }

int AllocPage(int page) {
  if (page != 1) return -1;
  Page(1);
  return 0;
}

void FreePage(int page) {
  if (page == 1) {
    // Falls back first: with page 1 still on show, the next Screen() would recreate it, blank,
    // through Page().
    if (State().shownPage == 1) State().shownPage = 0;
    State().pages[1].clear();
    // clear() alone keeps the capacity; this asks for the memory itself to be given back.
    State().pages[1].shrink_to_fit();
  }
}

void GfxSetPage(int page) {
  // Page 1 can be shown only once it has been allocated; other requests leave the shown page as it
  // is.
  if (page == 0 || (page == 1 && !State().pages[1].empty())) State().shownPage = page;
}

int GetMaxX() { return kScreenWidth - 1; }
int GetMaxY() { return kScreenHeight - 1; }
void ClearTextScreen() {}
int CalibrateDelay() { return State().calibration; }

Surface Screen() { return Surface{Page(State().shownPage).data(), kScreenWidth, kScreenHeight}; }

void VBInit() {
  for (auto& slot : State().slots) slot = SurfaceSlot{};
  State().target = kScreenHandle;
}

int VBDefine(uint8_t* memory, int width, int height) {
  // The product is limited to 67,108,864 pixels, so 8192 by 8192 just passes.
  if (width <= 0 || height <= 0 || static_cast<long>(width) * height > (64L << 20)) return -1;
  auto& slots = State().slots;
  for (int h = 0; h < kMaxSurfaces; ++h) {
    if (slots[h].used) continue;
    SurfaceSlot& slot = slots[h];
    slot.used = true;
    if (!memory) {
      // The trailing parentheses zero the new block.
      slot.owned.reset(new uint8_t[static_cast<size_t>(width) * height]());
      memory = slot.owned.get();
    }
    slot.view = Surface{memory, width, height};
    return h;
  }
  std::fprintf(stderr, "VBDefine: all %d off-screen surfaces are in use\n", kMaxSurfaces);
  return -1;
}

void VBRelease(int handle) {
  if (handle < 0 || handle >= kMaxSurfaces) return;
  State().slots[handle] = SurfaceSlot{};
  // Otherwise drawing would go to a null view, and the next surface defined in this slot would
  // silently become the target.
  if (State().target == handle) State().target = kScreenHandle;
}

void VBMakeCurrent(int handle) {
  if (handle == kScreenHandle || (handle >= 0 && handle < kMaxSurfaces && State().slots[handle].used))
    State().target = handle;
}

void VBClose() { State().target = kScreenHandle; }
int VBCurrent() { return State().target; }
bool VBActive() { return State().target != kScreenHandle; }

Surface VBSurface(int handle) {
  // Tested before the range check, which would reject the screen's handle of -1.
  if (handle == kScreenHandle) return Screen();
  if (handle < 0 || handle >= kMaxSurfaces || !State().slots[handle].used) return Surface{};
  return State().slots[handle].view;
}

int VBCount() {
  return static_cast<int>(std::count_if(State().slots.begin(), State().slots.end(),
                                        [](const SurfaceSlot& s) { return s.used; }));
}

Surface Target() { return VBSurface(State().target); }

void SetColor(int colour) { State().colour = colour & 0xFF; }
int GetColor() { return State().colour; }
void MoveTo(int x, int y) { State().cursor = Point{x, y}; }
void MoveRel(int dx, int dy) {
  State().cursor.x += dx;
  State().cursor.y += dy;
}
Point GetCursor() { return State().cursor; }
void SetClip(const Rect& clip) { State().clip = clip; }
Rect GetClip() { return State().clip; }

// Only the low byte counts, which keeps the index inside the 256 bits: 256 marks colour 0 and -1
// marks colour 255.
void SetTransparent(int colour, bool on) { State().transparent.set(colour & 0xFF, on); }
bool IsTransparent(int colour) { return State().transparent.test(colour & 0xFF); }
void ClearTransparent() { State().transparent.reset(); }
const TransparentSet& Transparent() { return State().transparent; }

void ResetVideoForTest() {
  VideoState& s = State();
  VBInit();
  s.colour = 0;
  s.cursor = Point{};
  s.clip = Rect{0, kScreenWidth - 1, 0, kScreenHeight - 1};
  s.transparent.reset();
  s.shownPage = 0;
  // Page() allocates the page if it was never used, so the fill has pixels to work on.
  std::fill(Page(0).begin(), Page(0).end(), 0);
  s.pages[1].clear();
  for (int& r : s.testModeResult) r = 1;
  s.calibration = 20000;
  ResetPaletteForTest();
}

void SetGfxTestModeForTest(int pages, int result) {
  State().testModeResult[std::clamp(pages, 0, 2)] = result;
}

void SetCalibrateDelayForTest(int unitsPerTick) { State().calibration = unitsPerTick; }

}  // namespace platform
