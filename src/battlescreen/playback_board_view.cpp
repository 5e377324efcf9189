/*
 * Gathers the shot effects reported during one playback step and turns them, with the ships, into
 * a finished board picture. Begin loads the sheets and makes the small effect buffer; then for
 * each frame DrawSea empties the list, the draw calls fill it, and ShowFrame composes, shows and
 * waits. A palette flash is only requested during the walk and applied when the frame is shown.
 * End frees everything and puts the battle palette back.
 */
#include "battlescreen/playback_board_view.h"

#include <algorithm>

#include "battle/globals.h"
#include "battlescreen/board.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/palette.h"
#include "services/palette_tables.h"

namespace {

constexpr int kEffectSide = 39;
constexpr int kBallColour = 2;

}  // namespace

PlaybackBoardView::PlaybackBoardView(BOARD& board, bool show)
    : frameMs(platform::IsHeadless() ? kHeadlessFrameMs : kWindowFrameMs), board_(board), show_(show) {}

// End can run again after an earlier call, because it resets the handle and flags it tests.
PlaybackBoardView::~PlaybackBoardView() { End(); }

void PlaybackBoardView::Begin() {
  guns.Create(129, 49, 15, 15, 3, 0, 0, 6, "guns.pcx", 1);
  splash.Create(12, 133, 21, 10, 6, 0, 0, 6, "splash.pcx", 1);
  explode.Create(41, 201, 39, 39, 5, 0, 0, 6, "explode.pcx", 1);
  if (effectBuffer < 0) {
    // The buffer is defined over this vector's memory, so the vector must be sized first and not
    // resized while the handle exists.
    effectMemory_.assign(kEffectSide * kEffectSide, 6);
    effectBuffer = platform::VBDefine(effectMemory_.data(), kEffectSide, kEffectSide);
  }
  effects_.clear();
  flashPending_ = flashShowing_ = false;
  lastFrameAt_ = platform::Millis();
}

void PlaybackBoardView::End() {
  guns.Release();
  splash.Release();
  explode.Release();
  // The handle goes before the memory it was defined over.
  if (effectBuffer >= 0) platform::VBRelease(effectBuffer);
  effectBuffer = -1;
  effectMemory_.clear();
  // Playback may stop during a flash frame, and the flash colours would otherwise stay on the
  // screen.
  if (flashShowing_) platform::SetDacs(0, 256, BuiltInTable(kBattleTable));
  flashShowing_ = flashPending_ = false;
  effects_.clear();
}

// Only starts a new effect list; the sea itself is painted in ComposeFrame.
void PlaybackBoardView::DrawSea() { effects_.clear(); }

// The walk reports a ship where it stands; the frame is composed from every ship's own place
// afterwards, so nothing is kept here.
void PlaybackBoardView::DrawShip(int, Point, uint8_t) {}

void PlaybackBoardView::DrawEffect(uint8_t kind, uint8_t column, int frame, Point at) {
  effects_.push_back({kind, column, frame, at});
}

void PlaybackBoardView::DrawBall(Point at) { effects_.push_back({kObjBall, 0, 0, at}); }

void PlaybackBoardView::FlashPalette() {
  flashPending_ = true;
  ++flashes;
}

// Builds the effect in the shared 39 x 39 buffer, then draws that buffer on the board as a sprite.
// Each call overwrites the last picture, so effects must be drawn one at a time.
void PlaybackBoardView::DrawEffectNow(const Effect& e) {
  if (effectBuffer < 0) return;
  // The drawing target is remembered and put back before the sprite is drawn, so the board does
  // not draw into the effect buffer.
  const int previous = platform::VBCurrent();
  platform::VBMakeCurrent(effectBuffer);
  platform::SetColor(6);
  switch (e.kind) {
    case kObjGunFlash:
      platform::ClearTarget();
      guns.Blit(e.frame, 0, kEffectSide - 1, effectBuffer, e.column, nullptr);
      break;
    case kObjBall:
      platform::ClearTarget();
      platform::SetColor(kBallColour);
      // Puts the ball near (0, 38), the point at which the sheets' frames are placed in the
      // buffer.
      platform::MoveTo(2, 36);
      platform::FillCircle(1);
      break;
    case kObjSplash:
      platform::ClearTarget();
      splash.Blit(e.frame, 0, kEffectSide - 1, effectBuffer, 0, nullptr);
      break;
    case kObjExplosion:
      // The explosion's frames fill the whole effect picture.
      explode.Blit(e.frame, 0, kEffectSide - 1, effectBuffer, 0, nullptr);
      break;
    default:
      break;
  }
  if (previous == platform::kScreenHandle)
    platform::VBClose();
  else
    platform::VBMakeCurrent(previous);
  board_.DrawSprite(effectBuffer, kEffectSide, kEffectSide, e.at);
}

void PlaybackBoardView::ComposeFrame() {
  board_.DrawSea();
  // Ships and effects north to south, so that southern ones stand in front; at the same
  // latitude ships go first, the effects of the frame over them.
  struct Item {
    // Latitude grows northward, so sorting by falling y draws the north first.
    int32_t y;
    int ship;  // -1: the effect
    size_t effect;
  };
  std::vector<Item> items;
  const int ships = ShipHdr ? ShipHdr->count : 0;
  for (int i = 0; i < ships; ++i) items.push_back({ShipItem(ShipHdr.get(), i)->position.y, i, 0});
  for (size_t e = 0; e < effects_.size(); ++e) items.push_back({effects_[e].at.y, -1, e});
  // The sort must be stable: ships were added before effects, and that order decides ties at equal
  // y.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.y > b.y; });
  for (const Item& item : items) {
    if (item.ship >= 0)
      board_.MoveShipSprite(ShipItem(ShipHdr.get(), item.ship)->position, item.ship);
    else
      DrawEffectNow(effects_[item.effect]);
  }
  // Cleared only after the loop, since the items refer to effects by index.
  effects_.clear();
  board_.Host().DrawPanel(board_.compositeBuffer);
  // Reset on each frame so that earlier off-board results do not remain once a ship is in view.
  board_.offBoardMask = 0;
  if (ships > 0 && !board_.ShipsInView(false)) board_.FindOffBoardShips();
}

void PlaybackBoardView::ShowFrame() {
  ComposeFrame();
  ++framesShown;
  if (show_) {
    if (flashShowing_) {
      // The normal palette returns before the next picture is pasted; if another flash is pending,
      // it is set again below.
      platform::SetDacs(0, 256, BuiltInTable(kBattleTable));
      flashShowing_ = false;
    }
    board_.ShowOnScreen();
    if (flashPending_) {
      // The gun flash lights the sea for this one frame.
      platform::SetDacs(0, 256, BuiltInTable(kFlashTable));
      flashShowing_ = true;
    }
    platform::PresentNow();
  }
  // Dropped even when nothing is shown, so a flash request never carries over to a later frame.
  flashPending_ = false;
  if (platform::IsHeadless()) {
    platform::SleepMillis(frameMs);
    return;
  }
  const uint32_t now = platform::Millis();
  const uint32_t due = lastFrameAt_ + frameMs;
  if (now < due) platform::SleepMillis(due - now);
  // With 16 ms frames and the last at 1000, arriving at 1010 sleeps 6 and records 1016. Arriving
  // late at 1030 records 1030, so lost time is not made up by a burst of fast frames.
  lastFrameAt_ = std::max(due, now);
}
