#pragma once
// The turn playback drawn on the sea board. The playback's walk over its objects reports ships
// and shot effects as it goes; this view keeps the effects of the frame and, when the frame is
// complete, composes the board from every ship's present place (ships the walk passed over or
// that have finished their paths included) and the frame's effects, north to south, with the
// compass panel on top and the off-board arrows when no ship is in view; then shows it and
// keeps the frame pace. The rules never see the difference: the silent view and this one give
// the same battle for the same ticks.
#include <cstdint>
#include <vector>

#include "battle/playback.h"
#include "battlescreen/plib.h"

class BOARD;

// Milliseconds per playback frame in a window: about 60 frames a second, with smoke clouds
// (counted in frames) lasting about 50 ms per puff.
inline constexpr uint32_t kWindowFrameMs = 16;
// Headless runs keep the silent playback's pace, one tick of virtual time a frame, so that a
// drawn playback and a silent one draw the same random numbers at the same moments.
inline constexpr uint32_t kHeadlessFrameMs = 10;

class PlaybackBoardView : public PlaybackView {
 public:
  // `show`: paste every frame to the screen (false: compose only, for tools and tests).
  PlaybackBoardView(BOARD& board, bool show);
  ~PlaybackBoardView() override;

  void Begin() override;
  void End() override;
  void DrawSea() override;
  void DrawShip(int ship, Point at, uint8_t column) override;
  void DrawEffect(uint8_t kind, uint8_t column, int frame, Point at) override;
  void DrawBall(Point at) override;
  void FlashPalette() override;
  void ShowFrame() override;

  // Composes the frame in the board's composite buffer: sea, every ship, the frame's effects.
  void ComposeFrame();

  uint32_t frameMs;   // the pace, chosen by the backend
  int framesShown = 0;
  int flashes = 0;

  // The playback's sheets: guns (smoke), splash and explosion.
  PLIB guns, splash, explode;
  int effectBuffer = -1;  // 39 x 39

 private:
  struct Effect {
    uint8_t kind;
    uint8_t column;
    int frame;
    Point at;
  };
  void DrawEffectNow(const Effect& effect);

  BOARD& board_;
  bool show_;
  bool flashPending_ = false, flashShowing_ = false;
  uint32_t lastFrameAt_ = 0;
  std::vector<Effect> effects_;
  std::vector<uint8_t> effectMemory_;
};
