#pragma once
// Compass directions, the wind and the rules of sailing: how a heading stands to the wind,
// how fast a ship sails, how far one forward step reaches and which manoeuvres a ship may
// order at the end of its plotted path. The wind is read from Status.
#include <cstdint>

#include "battle/point.h"

struct SHIPCLASS;

// Compass points, one bit each, clockwise from North.
inline constexpr uint8_t NO_DIRECTION = 0;
inline constexpr uint8_t NORTH = 1;
inline constexpr uint8_t NORTH_EAST = 2;
inline constexpr uint8_t EAST = 4;
inline constexpr uint8_t SOUTH_EAST = 8;
inline constexpr uint8_t SOUTH = 16;
inline constexpr uint8_t SOUTH_WEST = 32;
inline constexpr uint8_t WEST = 64;
inline constexpr uint8_t NORTH_WEST = 128;

// Manoeuvre codes, shared by path stones and allowed-manoeuvre masks.
inline constexpr int16_t NO_MOVE = 0;
inline constexpr int16_t FORWARD = 1;
inline constexpr int16_t PORT_TURN = 2;
inline constexpr int16_t STBD_TURN = 4;
inline constexpr int16_t TACK135 = 8;
inline constexpr int16_t TACK180 = 16;
inline constexpr int16_t TACK225 = 32;
inline constexpr int16_t BACK_SAIL = 64;
inline constexpr int16_t UNBACK_SAIL = 128;

// Points of sailing.
inline constexpr int POS_NO_WIND = 0;
inline constexpr int POS_QUARTER = 1;
inline constexpr int POS_BEFORE_WIND = 2;
inline constexpr int POS_BEAM = 4;
inline constexpr int POS_CLOSE_HAULED = 8;
inline constexpr int POS_HEAD_TO_WIND = 16;

// 1..8 for a compass bit, 0 for none; several bits give the highest.
int DirIndex(uint8_t direction);
// Turns a direction by `points` (positive clockwise, to starboard).
uint8_t TurnDirection(uint8_t direction, int points);
// Whether a value is exactly one compass bit.
bool IsCompassBit(uint8_t direction);
// Degrees counter-clockwise from East; -1 for anything but one compass bit.
int DirToDegrees(uint8_t direction);
uint8_t DegreesToDir(double degrees);
// Direction from one point to another in degrees, counter-clockwise from East, [0, 360).
double Bearing(const Point& from, const Point& to);

int PointOfSail(uint8_t heading);
// The same code; `side` +1 when the wind lies clockwise of the heading, -1 counter-clockwise.
int PointOfSailSide(uint8_t heading, int32_t& side);
// 1 wind on the starboard side, -1 on the port side, 0 ahead, astern or no wind.
int HeadingVsWind(uint8_t heading);

// Whole knots; heading 255 is the ship's own heading, sail -1 its own sail setting.
int ShipSpeed(const SHIPCLASS& ship, uint8_t heading = 255, int sail = -1);

int ForwardStepLength(int rate);
// Fills the offset of one forward step and returns its length.
int ForwardStepOffset(int rate, uint8_t heading, Point& offset);

// A ship's movement state at the end of its plotted path (never stored in files).
struct MoveState {
  uint8_t Heading = 0;
  uint8_t LastTurn = 0;     // 2 port, 4 starboard, 0 none
  uint8_t MayFaceWind = 0;  // 1: a turn or tack may end head to wind
  uint8_t NoSailWork = 0;   // 1 forbids the tacks and the sail work
  int16_t LastMove = 0;
  int16_t CrewAloft = 0;    // percent of the original crew on the sails
  float SecondsLeft = 0;    // of the 180-second turn

  void Init(const SHIPCLASS& ship, float secondsLeft, int16_t crewAloft, uint8_t noSailWork,
            uint8_t mayFaceWind);
};

// The subset of the asked manoeuvre codes the ship may order now.
uint16_t AllowedMoves(const MoveState& state, uint16_t asked);
uint16_t AllAllowedMoves(const MoveState& state);
