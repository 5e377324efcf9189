#pragma once
// The header every control shares, and the window itself: type, flags, image library, id,
// hotkey, rectangle, the next control of the window's list and the window that holds it.
#include <cstdint>

class Window;

// Control type codes (6 is unused; 12 and up belong to the application).
enum ControlType : uint8_t {
  kTypeNone = 0,
  kTypeWindow = 1,
  kTypeButton = 2,
  kTypeRadioButton = 3,
  kTypeBitmap = 4,
  kTypeMsBitmap = 5,
  kTypeTextField = 7,
  kTypeEditText = 8,
  kTypeListBox = 9,
  kTypeRegion = 10,
  kTypeTable = 11,
  kTypeFirstUser = 12,
};

// Flag bits shared by every control; higher bits belong to the control types.
inline constexpr uint16_t kFlagOn = 0x01;       // pressed, selected, highlighted or hovering
inline constexpr uint16_t kFlagEnabled = 0x02;  // clicks and hotkeys reach the control

struct WinPoint {
  int32_t x = 0, y = 0;
};

struct WinRect {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// What Window::GetEvent reports.
struct WinEvent {
  int32_t key = 0;      // character, or scan code x 256 for an extended key
  int32_t buttons = 0;  // mouse button bits
  int32_t edge = 0;     // 0 none, 1 top, 2 bottom, 3 left, 4 right
  int32_t clock = 0;    // run-time clock (ms) of the click
  int32_t x = 0, y = 0; // where the click was
};

inline constexpr int kEdgeNone = 0, kEdgeTop = 1, kEdgeBottom = 2, kEdgeLeft = 3, kEdgeRight = 4;

class CtrlHeader {
 public:
  CtrlHeader() = default;
  // A control leaves its window's list when it is freed.
  virtual ~CtrlHeader();
  CtrlHeader(const CtrlHeader&) = delete;
  CtrlHeader& operator=(const CtrlHeader&) = delete;

  // Stores the values; the rectangle is offset by the parent window's corner when the
  // control already has one; the current image library is taken.
  void SetHeader(uint8_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t id, int32_t hotkey,
                 uint16_t flags);

  bool Enabled() const { return (flags & kFlagEnabled) != 0; }
  bool On() const { return (flags & kFlagOn) != 0; }
  // Strictly inside the rectangle (the border line does not count).
  bool StrictlyInside(int32_t x, int32_t y) const { return x1 < x && x < x2 && y1 < y && y < y2; }
  // The rectangle lies inside its window's (a control without a window counts as inside).
  bool InsideParent() const;

  uint8_t type = kTypeNone;
  uint16_t flags = 0;
  uint8_t imageLib = 0;
  uint8_t id = 255;
  int32_t hotkey = 0;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  CtrlHeader* next = nullptr;
  Window* parent = nullptr;
};

// Frees a control by its type; types 12 and up go to the application's hook while the
// user-types switch is on.
void DeleteControl(CtrlHeader* control);
// The application hooks for types 12 and up; nothing in the game makes such controls.
void UserDrawControl(CtrlHeader* control);
void UserFreeControl(CtrlHeader* control);
// The user-types switch: off from the start, and nothing turns it on.
bool UserControlsOn();

// Stores the mouse position in the point and returns the button bits.
int GetMouseState(WinPoint& point);
// Waits until no mouse button is down; the point is where the mouse was let go.
void WaitForRelease(WinPoint& point);
