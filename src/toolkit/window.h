#pragma once
// A window: a rectangle of the screen with a background picture from an image library and a
// list of controls kept in ascending id order. A screen composes it in an off-screen buffer,
// copies that to the screen in one piece, and polls it with GetEvent.
#include <cstdint>
#include <vector>

#include "toolkit/control.h"

class Region;

class Window : public CtrlHeader {
 public:
  // With saveUnderlay the screen under the window is kept and put back by the destructor.
  Window(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t id, int32_t backgroundImage, int32_t hotkey,
         uint16_t flags, bool saveUnderlay);
  // Puts the underlay back, frees every control and the off-screen buffer.
  ~Window() override;

  void SetBackgroundPos(int32_t x, int32_t y) { backgroundX = x, backgroundY = y; }
  void SetBlastSize(int32_t width, int32_t height) { blastWidth = width, blastHeight = height; }

  // Makes the rectangle absolute and links the control in id order. The result: with id 0,
  // the id taken (also 1 for an empty list); else the number of controls renumbered.
  int AddControl(CtrlHeader* control);
  void RemoveControl(CtrlHeader* control, bool clearParent);

  CtrlHeader* HitTest(WinPoint point, bool enabledOnly, uint8_t type) const;
  CtrlHeader* FindByKey(int32_t key, bool enabledOnly) const;
  CtrlHeader* FindById(uint8_t id) const;

  void CreateBlastBuffer();
  // Draws the background and every control into the off-screen buffer.
  void Load(bool usePicturePalette);
  // Mode 0 copies the window's rectangle to the screen; other modes skip the transparent
  // colours, onto the screen (target -1) or into the off-screen buffer with that handle.
  void Blast(int mode, int target);
  void FreeBlastBuffer();
  // Draws the background and the picture controls straight onto the drawing target.
  void Display(bool usePicturePalette);

  // Reports, in this order of testing: the mouse on the window's edge (when edges are asked
  // for), a key (Esc at once; a hotkey with its control; any other key only with anyKey), a
  // mouse button down (with the enabled control under it, noted for double clicks). Hover
  // changes only call the regions' callbacks. With once it polls one pass, otherwise until
  // something is reported.
  CtrlHeader* GetEvent(WinEvent& event, bool anyKey, bool edges, bool once);

  // Distinguishes windows in the click record; never reused in a run.
  uint64_t Serial() const { return serial_; }
  CtrlHeader* Controls() const { return controls; }
  int32_t BlastHandle() const { return blastHandle; }

  std::vector<uint8_t> underlay;  // empty when none was saved
  int32_t backgroundImage = 0;
  int32_t backgroundX = 0, backgroundY = 0;
  int32_t blastWidth = 0, blastHeight = 0;
  CtrlHeader* controls = nullptr;
  int32_t blastHandle = -1;
  uint8_t regionCount = 0;
  Region* hovered = nullptr;

 private:
  void DrawControls(bool intoBuffer);
  void UpdateHover(int32_t x, int32_t y);

  bool hasUnderlay_ = false;
  bool hasBlastBuffer_ = false;
  uint64_t serial_ = 0;
};

// A hover and/or click area that draws nothing: bit 0 makes it a hover region, bit 1 clickable.
class Region : public CtrlHeader {
 public:
  using Callback = int (*)(Region* region, int leaving);
  Region(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t id, int32_t hotkey, Callback callback,
         uint16_t flags);
  ~Region() override;

  Callback callback = nullptr;
};
