#pragma once
// The turn playback: 180 seconds of sailing, firing, fouling and grappling paced by the sound
// service's tick counter. Ships and shot effects are timed objects in one list kept in
// drawing order (north to south). Drawing goes through a PlaybackView; the silent one draws
// nothing, so the playback also runs headless.
#include <cstdint>

#include "battle/point.h"

class ANIMATOR;
struct OBJStruct;
struct SHIPCLASS;

// Returns 1 when the object is finished.
using ObjectCallback = int (*)(OBJStruct& object, ANIMATOR& animator);

// Kinds of timed objects.
inline constexpr uint8_t kObjSplash = 0;
inline constexpr uint8_t kObjBall = 1;
inline constexpr uint8_t kObjExplosion = 2;
inline constexpr uint8_t kObjGunFlash = 3;
inline constexpr uint8_t kObjShip = 4;

struct OBJStruct {
  OBJStruct(int ship, float due, float interval, int32_t step, ObjectCallback callback, uint8_t kind,
            Point position, uint8_t column, int32_t counter, uint8_t flag, uint8_t drifted);

  uint8_t flag = 0;       // shot objects: the broadside hit
  float due = 0;          // tick total at which the object acts next
  float interval = 0;     // ships: ticks per move; shot objects: side or flight fraction
  int32_t step = 0;       // ships: yards per move and axis; shots: offset along the hull or aim x
  int32_t ship = 0;       // the ship the object belongs to
  int32_t x = 0, y = 0;   // yards
  uint8_t column = 0;     // sheet column: a ship's heading number - 1, a flash's smoke direction
  OBJStruct* next = nullptr;
  OBJStruct* previous = nullptr;
  int32_t counter = 0;    // ships: stone sailed to; effects: frame, or a ball's aim y
  uint8_t drifted = 0;    // ships: fouled and drifting; effects: the target ship
  uint8_t kind = 0;
  ObjectCallback callback = nullptr;
  uint8_t watching = 0;   // ships: at rest for the turn, still looking along loaded guns
};

class ANIMATOR {
 public:
  ANIMATOR() = default;
  ANIMATOR(const ANIMATOR&) = delete;
  ANIMATOR& operator=(const ANIMATOR&) = delete;
  ~ANIMATOR();  // deletes every object still listed

  // Counts the object and links it after every object at its y or further north.
  void Insert(OBJStruct* object);
  // Uncounts and unlinks it, and deletes it when asked.
  void Remove(OBJStruct* object, bool destroy);
  // Moves the object to its place for its present y.
  void Reorder(OBJStruct* object);

  int32_t active = 0;  // inserted minus removed, less one per stopped ship
  int32_t unused = 1;
  int32_t ticks = 0;   // ticks since the playback started
  OBJStruct* first = nullptr;
  OBJStruct* last = nullptr;
};

// Ticks of the sound service per 1/100 of the turn, chosen at the start of each playback.
extern int TPI_FACTOR;
// The list of the playback that is running, null between playbacks.
extern ANIMATOR* RunningAnimator;

// TPI_FACTOR for a ship count and a speed class (0 slow, 1 medium, 2 fast).
int ChooseTpiFactor(int ships, int speedClass);
// Ticks between two moves of `step` yards per axis at `knots` on the heading.
float ComputeStepInterval(float knots, uint8_t heading, int step);
// Yards per move for a speed: its band plus the machine's speed index.
int StepForKnots(int knots);
// The knots a ship starts the turn's playback at: its own speed, or, when it has none, that
// of the first leg of its path (the drift of a ship that cannot sail).
int StartingKnots(const SHIPCLASS& ship);
// The callback of a ship object.
int MoveShipStep(OBJStruct& object, ANIMATOR& animator);
// One frame's walk over the list: every object's callback, finished objects removed.
void WalkObjects(ANIMATOR& animator);
// Plays the turn: every ship sails its path; at the end each path's carried-over part
// becomes the start of the next turn.
void PlayTurnAnimation();

// What the playback asks of the screen. The silent default draws nothing and lets one tick
// of virtual time pass per frame.
class PlaybackView {
 public:
  virtual ~PlaybackView() = default;
  // Before the first frame and after the last (sheets, the map view's scrolling).
  virtual void Begin() {}
  virtual void End() {}
  // One event per frame: scrolling and zooming stay possible while the turn plays.
  virtual void HandleEvent() {}
  virtual void DrawSea() {}
  virtual void DrawShip(int ship, Point at, uint8_t column) {}
  // A cell of a playback sheet (kObjGunFlash: guns, kObjSplash, kObjExplosion), placed by the
  // lower-left corner of the effect buffer.
  virtual void DrawEffect(uint8_t kind, uint8_t column, int frame, Point at) {}
  virtual void DrawBall(Point at) {}
  virtual void FlashPalette() {}
  // The frame is complete: show it.
  virtual void ShowFrame();
};

PlaybackView& View();
// Installs a view (nullptr: silent again). The caller keeps ownership.
void InstallPlaybackView(PlaybackView* view);
