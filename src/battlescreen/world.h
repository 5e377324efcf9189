#pragma once
// The map view: the controller of the sea board. It owns the board and the range tape, keeps
// the scroll position and the drift of the six sea bands, draws the movable compass and
// telescope panel over the board, and is the first handler of every battle-screen event.
#include <cstdint>
#include <memory>

#include "battlescreen/range_tape.h"

class BOARD;
class BoardHost;
class Region;
class Window;
class CtrlHeader;
struct WinEvent;

// Codes WORLD::HandleInput dispatches besides the panel regions' ids.
namespace world {
inline constexpr uint8_t kNorth = 50, kSouth = 51, kEast = 52, kWest = 53, kNorthWest = 54, kNorthEast = 55,
                         kSouthWest = 56, kSouthEast = 57, kMove = 58, kScope = 61, kTape = 62;
inline constexpr uint8_t kArrowFirst = 90, kArrowLast = 97;
inline constexpr uint8_t kPickRight = 254, kPickLeft = 255;
inline constexpr int kPanelWidth = 88, kPanelHeight = 100, kCompassSize = 88, kHeadingSize = 32;
inline constexpr int kScopeWidth = 48, kScopeHeight = 12;
inline constexpr int kPanelRegions = 10;
inline constexpr int kEdgeRest = 1500;  // polling events of rest on an edge before it scrolls
// A pass of the battle screen's loop with nothing to do takes about a millisecond, so the rest
// above lasts about a second and a half; the scrolling that follows (and a held compass point)
// is held to one step every this many milliseconds, 33 steps a second, or it would race away.
inline constexpr int kScrollIntervalMs = 30;
inline constexpr int kBands = 6;
// The vertical wrap of each sea band, nearest first.
inline constexpr int kBandWrap[kBands] = {480, 105, 80, 65, 50, 40};
// Results of WORLD::HandleInput.
inline constexpr int kUnused = 0, kUsed = 1, kPickedLeft = 2, kPickedRight = 3;
}  // namespace world

class WORLD {
 public:
  WORLD();
  ~WORLD();
  WORLD(const WORLD&) = delete;
  WORLD& operator=(const WORLD&) = delete;

  // Makes the panel's regions and pictures and the board over (x1..x2, y1..y2) of the window.
  void Init(Window* window, int x1, int x2, int y1, int y2, int shipSlots);
  // 0 not used, 1 used, 2 a ship picked with the left button, 3 with the right button.
  int HandleInput(CtrlHeader* control, WinEvent& event, Window* window);
  // Direction 50..57; step -1 is the map view's own step and marks a call from input.
  void Scroll(int direction, int buttons, int step);
  // Moves the panel, its regions and the board's arrow regions; (-1, -1) drags it.
  void MovePanel(int x, int y);
  // -1 the screen, else an off-screen buffer handle.
  void DrawPanel(int destination);
  void SavePanelBackground();
  void DrawWind();
  void DrawHeading();
  // 2 the previous ship in sea-net order, anything else the next.
  void NextShip(int direction);
  // The mode is accepted and has no effect: its callers disagree on it.
  void NextShipOfSide(int side, int mode);

  Window* owner = nullptr;
  int32_t edgeCountdown = world::kEdgeRest;
  BOARD* board = nullptr;  // owned
  int32_t compassBuffer = -1;     // 88 x 88
  int32_t windBuffer = -1;        // 88 x 88
  int32_t headingBuffer = -1;     // 32 x 32
  int32_t telescopeBuffer = -1;   // 48 x 12
  int32_t panelBackBuffer = -1;   // 88 x 100
  // rN, rS, rE, rW, rNW, rNE, rSW, rSE, rMOV, rSCOPE (indexed by id - 50, rSCOPE last).
  Region* panelRegions[world::kPanelRegions] = {};
  // The scroll position, the sea bands' offsets and the range tape (null while it is off) are
  // kept by the board, which draws with them: board->camera.sx/sy, board->bands, board->tape.
  PointerMemory tapePointer;  // where the mouse was at the tape's last drawing
  int32_t px = 0, py = 0;  // the panel's top-left corner on the screen
  uint8_t scrollStep = 12;
  int8_t shipUnderCursor = -1;
  uint8_t refreshOnScroll = 1;

  // Whether the range tape is out.
  bool TapeOn() const;
  // BOARD::Refresh(1, none): the board composed and shown on the screen.
  void Refresh();

 private:
  std::unique_ptr<BoardHost> host_;
  bool scrolled_ = false;    // an input scroll has been made
  int32_t scrolledAt_ = 0;   // the clock at the last one  // what the board asks of the screens that show it
};

// Hover callback of the ten panel regions: a highlighted compass point, or the plain rose.
int CompassHover(Region* region, int leaving);

extern WORLD* World;  // the map view, owned by the battle screen or the scenario builder
