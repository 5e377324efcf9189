// The battle screen's event loop on the real window, map view, board and sound.
#include "battle/game_file.h"
#include "battle/globals.h"
#include "battlescreen/battle_views.h"
#include "battlescreen/board.h"
#include "battlescreen/board_link.h"
#include "battlescreen/cursors.h"
#include "battlescreen/endgame.h"
#include "battlescreen/gamewin.h"
#include "battlescreen/options.h"
#include "battlescreen/screen_questions.h"
#include "battlescreen/world.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "services/globals.h"
#include "toolkit/bitmap_control.h"
#include "toolkit/window.h"

namespace {

// One display frame, in milliseconds times three (60 frames a second).
constexpr uint32_t kFrameMsTimes3 = 50;

// Lets BattleLoop work through the LoopScreen interface without knowing the window, map view or
// sound. It keeps only a reference to the battle screen, which must outlive it. Where the map view
// or sound is missing, calls do nothing or answer 0 or false.
class BattleLoopScreen : public LoopScreen {
 public:
  explicit BattleLoopScreen(GAMEWIN& screen) : gw_(screen) {}

  WinPoint Mouse() override {
    const platform::Point at = platform::MousePosition();
    return WinPoint{at.x, at.y};
  }
  void SetCursor(int state) override {
    SetBattleCursor(state == kCursorEdge      ? BattleCursor::kFourWay
                    : state == kCursorGrapple ? BattleCursor::kGrapplingHook
                                              : BattleCursor::kArrow);
  }
  CtrlHeader* GetEvent(WinEvent& event) override { return gw_.WIN ? gw_.WIN->GetEvent(event, true, true, true) : nullptr; }
  int MapInput(CtrlHeader* control, WinEvent& event) override {
    return World ? World->HandleInput(control, event, gw_.WIN) : 0;
  }
  int SoundPoll(CtrlHeader* control, int key) override {
    return SoundSys ? SoundSys->Poll(control, key, gw_.WIN, 1) : 0;
  }
  // 0 can stand for no region because the control ids start at 1.
  int HoveredRegionId() override { return gw_.WIN && gw_.WIN->hovered ? gw_.WIN->hovered->id : 0; }
  bool PanelView() override { return gw_.panelView != 0; }
  bool ButtonFires(int id, int key) override { return BattleButtonFires(id, key); }
  void WaitForRelease() override { WaitForMouseRelease(); }
  void RefreshBoard() override { RefreshBoardOnScreen(); }
  void NextShipOfSide(int side, int mode) override {
    if (World) World->NextShipOfSide(side, mode);
  }
  void ToggleDimension() override {
    if (gw_.Dimension) {
      // Index 0 steps to 1 and saves board view 3; index 1 steps back to 0 and saves 2. Init and
      // SetView later derive the index from that saved value.
      const bool flat = gw_.Dimension->current == 0;
      gw_.Dimension->SetIndex(gw_.Dimension->current + (flat ? 1 : -1));
      if (gw_.panelView) gw_.Dimension->Display(false);
      if (GameSettings) GameSettings->boardView = flat ? 3 : 2;
    }
    if (BOARD* board = World ? World->board : nullptr) {
      board->LoadRateSheets();
      board->SetZoom(3);
    }
    // Every ship is marked, not just the current one, because the whole board changes its look.
    if (ShipHdr)
      for (SHIPCLASS& ship : ShipHdr->ships) ship.redraw = 1;
    RefreshBoardOnScreen();
  }
  void Options() override { HandleOptions("TOLM Options"); }
  void SaveGame() override { ::SaveGame(); }
  void PlayEffect(int effect) override {
    if (SoundSys) SoundSys->PlayEffect(effect);
  }
  void EndOfBattleScreen() override {
    ENDGAME* screen = new (std::nothrow) ENDGAME;
    if (!screen) return;
    screen->Show();
    screen->Handle();
    delete screen;
  }
  void OpenCrewScreen() override { gw_.OpenCrewScreen(); }
  void SetView(int x1, int x2, int y1, int y2) override { gw_.SetView(x1, x2, y1, y2); }
  // Clears the mask alone; FindOffBoardShips is a separate call that the loop makes when it wants
  // the ships looked for again.
  void ClearOffBoardArrows() override {
    if (World && World->board) World->board->offBoardMask = 0;
  }
  bool ShipsInView() override { return World && World->board && World->board->ShipsInView(false) != 0; }
  void FindOffBoardShips() override {
    if (World && World->board) World->board->FindOffBoardShips();
  }
  void WaitFrame() override {
    // Sleep to the next frame boundary of the 60 Hz display.
    const uint32_t now = platform::Millis();
    // A frame lasts 50/3 ms, so counting in thirds of a millisecond keeps the rounding from adding
    // up. At 100 ms, 300 / 50 is 6, the next frame is 7, and 350 / 3 gives 116: a sleep of 16 ms.
    // At 116 the sum gives 116 again, which is why the sleep depends on next being later than now.
    const uint32_t next = ((now * 3 / kFrameMsTimes3) + 1) * kFrameMsTimes3 / 3;
    if (next > now) platform::SleepMillis(next - now);
  }

 private:
  GAMEWIN& gw_;
};

}  // namespace

// The loop's helpers live on the stack for the length of one battle and are declared before the
// loop that refers to them. The mode goes back to the front end even when the loop was skipped.
void GAMEWIN::Run() {
  BattleLoopScreen screen(*this);
  BattleOrdersView orders;
  BattleTurnHooks hooks;
  TurnSequence turns(hooks, plotter, farApartTurns);
  BattleLoop loop(screen, orders, turns, plotter);
  BattleScreenQuestions questions;
  // Without its window (a screen that could not be built) there is no battle to run.
  if (WIN && Status && Status->running) loop.Run();
  if (GameSetup) GameSetup->mode = kModeFrontEnd;
}
