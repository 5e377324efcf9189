#pragma once
// Movement orders plotted on the steering wheel. Ahead opens a straight leg that grows pass by
// pass of the battle loop while the ship visibly sails along it; turns and tacks close the leg
// and add their manoeuvre; Back and UnBack change the sail speed; Cancel drops the turn's
// plot. Distances sailed gate the next turn and the next sail change, the turn's 180 seconds
// are spent as the legs grow, and a leg that runs past the end of the turn is cut there with
// its remainder carried into the next turn.
//
// The plotter itself draws nothing: the board, the sea and the information panel are reached
// through a PlotView, so the whole state machine also runs headless.
#include <cstdint>
#include <optional>
#include <string>

#include "battle/point.h"

struct SHIPCLASS;
struct WinEvent;

// Wheel regions (ids of the battle screen).
inline constexpr int kWheelAhead = 23;
inline constexpr int kWheelStbdTurn = 24;
inline constexpr int kWheelBack = 25;
inline constexpr int kWheelTack135 = 26;
inline constexpr int kWheelTack180 = 27;
inline constexpr int kWheelTack225 = 28;
inline constexpr int kWheelUnBack = 29;
inline constexpr int kWheelPortTurn = 30;
inline constexpr int kWheelCancel = 31;

inline constexpr float kTurnSeconds = 180.0f;
// A step budget that means "no limit".
inline constexpr float kUnlimitedBudget = 190.0f;
// The most stones one wheel order lays: a forward stone, a tack of eight and a split.
inline constexpr int kMostStonesOfOneOrder = 10;

// What the plotter asks of the battle screen. The defaults do nothing (tests, headless rules).
class PlotView {
 public:
  virtual ~PlotView() = default;
  virtual void RefreshBoard() {}
  virtual void UpdateInfo(int ship, int part) {}
  virtual void DrawHeading() {}
  virtual void DrawPanel() {}
  virtual bool IsShipInView(int ship) { return true; }
  virtual void CenterOnShip(int ship) {}
  virtual Point ShipScreenPoint(int ship) { return {}; }
  // The sea scrolls `length` yards in the direction code (North 50 .. NorthWest 54) and the
  // board shifts so the plotted ship stays at `screenPoint`.
  virtual void FollowShip(int directionCode, float length, Point screenPoint) {}
  virtual void PlayEffect(int effect) {}
  virtual void ProhibitionCursor() {}
  virtual void WaitForRelease() {}
  // The wheel's label and cursor are evaluated again for the region under the mouse.
  virtual void RefreshWheel() {}
  virtual bool MapOnlyView() { return false; }
  // The right button on the wheel's centre in the map-only view drags the wheel.
  virtual void DragWheel() {}
};

// Whole knots of the ship on a heading (0: its own) in yards per second.
float ShipSpeedYps(const SHIPCLASS& ship, uint8_t heading);
float ShipIndexSpeedYps(int ship, uint8_t heading);

// Steps `point` along `heading` (a compass bit). A length of 0 means `stepsPerPass` yards.
// Diagonals move trunc(sqrt(L*L/2)) on each axis. Unless the budget is kUnlimitedBudget the
// step is refused (-1, point unchanged) when its length exceeds budget x speed. Returns the
// step's length.
float StepFromPoint(Point& point, float budget, float speed, int length, uint8_t heading, int stepsPerPass);

// The knots written into a stone for a speed in yards per second; tack stones use `forTack`.
uint8_t StoneKnots(float yardsPerSecond, bool forTack = false);

// The manoeuvre a wheel sector orders (Ahead FORWARD .. Port Turn PORT_TURN), NO_MOVE for others.
int16_t WheelManoeuvre(int order);

// The direction code by which the sea picture scrolls for a heading.
int ScrollCode(uint8_t heading);

class ASSIGN_MOVE {
 public:
  explicit ASSIGN_MOVE(PlotView* view = nullptr);
  ~ASSIGN_MOVE();  // the held ship goes back to where it was loaded
  ASSIGN_MOVE(const ASSIGN_MOVE&) = delete;
  ASSIGN_MOVE& operator=(const ASSIGN_MOVE&) = delete;

  bool ShipChanged() const;
  bool IsFouled() const;
  // Stores the plot of the ship held and loads the current ship of Status.
  void SelectShip();
  void StartPath(int16_t moveType);
  void CheckWindSides();
  void ClearOrders();
  // Mode 0: one pass of growth; 1: to the end of the turn; 2: to the turn point.
  void ExtendForward(int mode);
  void AddManoeuvre(int16_t type, int buttons);
  uint16_t AllowedOrders();
  int StepsPerPass(int buttons) const;
  // One pass of the wheel: the region under the mouse and the pass's event.
  void HandleWheel(const WinEvent& event, int hoveredRegion);
  // Where the hovered order would take the ship: end point, carry-over and tack points.
  void Preview(int order);
  // The three phase ends and times of a tack to port or to starboard.
  void TackPreview(bool port);
  // The heading of the ship held, or of "the current ship" when a step names none.
  uint8_t CurrentHeading() const;

  void SetView(PlotView* view);

  int8_t shipIndex = -1;
  SHIPCLASS* ship = nullptr;
  float speed = 0;
  Point legStart, plotted, turnPoint, endPoint, carryOverPoint;
  Point tackPoints[3];
  float timeLeft = 0;
  Point savedPosition;
  uint8_t savedHeading = 0;
  int16_t hoveredOrder = 0;
  uint8_t portTackPossible = 0, stbdTackPossible = 0;
  uint8_t carryOverPending = 0;
  int8_t speedChange = 0;
  uint16_t allowedMask = 255;
  float turnWait = 0;
  uint8_t legStoned = 0;
  float sailChangeWait = 0;
  uint8_t sailChangeAllowed = 0;
  int32_t tackLength = 0;
  float stbdTackTimes[3] = {0, 0, 0};
  float portTackTimes[3] = {0, 0, 0};
  uint8_t aheadOpen = 0;
  std::string suffix;
  Point shipScreenPoint;
  int8_t stepsPerPass = 1;

 private:
  PlotView& View() const;
  // Lays one stone of the plotter's speed; false (nothing laid) when the path has no room.
  bool AddStone(int16_t type, std::optional<Point> at, uint8_t legState, uint8_t tackSide = 0);
  void MoveShipTo(Point at, uint8_t heading);
  void Store();
  void Load();
  Point Ahead(Point from, int yards, uint8_t heading) const;
  void CloseLegAtTurnEnd();
  // Stores the plot and loads the same ship again, with the panel and board brought up to date.
  void CommitPlot();

  PlotView* view_ = nullptr;
};

// Draws the planned paths through a drawing sink (the board's composite surface).
class PathPainter {
 public:
  virtual ~PathPainter() = default;
  virtual Point ToScreen(Point world) = 0;
  virtual void DashedLine(Point from, Point to, uint16_t pattern, int colour) = 0;
  virtual void Circle(Point centre, int radius, int colour) = 0;
};

void DrawPath(const SHIPCLASS& ship, PathPainter& painter);
void DrawPlannedPaths(ASSIGN_MOVE& plotter, PathPainter& painter);
