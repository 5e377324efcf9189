// The battle screen's turn sequence and the hand-over screen between two players.
#include <memory>

#include "battle/globals.h"
#include "battlescreen/battle_views.h"
#include "battlescreen/board_link.h"
#include "battlescreen/gamewin.h"
#include "platform/input.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/font.h"
#include "services/globals.h"
#include "services/palettes.h"
#include "toolkit/kit.h"
#include "toolkit/text_field.h"
#include "toolkit/window.h"

namespace {

// Shared by the three turn methods below and made on first use.
BattleTurnHooks& Hooks() {
  static BattleTurnHooks hooks;
  return hooks;
}

constexpr int kHandOverFont = 4;

// Passes the waiting code its events and sound through one window, which must outlive this object.
class HandOverWindow : public HandOverInput {
 public:
  explicit HandOverWindow(Window& window) : window_(window) {}
  void* NextEvent(int& key, int& buttons) override {
    WinEvent event;
    CtrlHeader* hit = window_.GetEvent(event, true, false, true);
    key = event.key;
    buttons = event.buttons;
    return hit;
  }
  int SoundPoll(void* control, int key) override {
    return SoundSys ? SoundSys->Poll(control, key, &window_, 1) : 0;
  }

 private:
  Window& window_;
};

}  // namespace

// The sequence object lasts for this call only. What has to survive from turn to turn is in the
// screen's own plotter and farApartTurns, handed in each time.
uint8_t GAMEWIN::EndTurnSequence() {
  TurnSequence turns(Hooks(), plotter, farApartTurns);
  return turns.EndTurn();
}

uint8_t GAMEWIN::ResolveTurn() {
  TurnSequence turns(Hooks(), plotter, farApartTurns);
  return turns.ResolveTurn() ? 1 : 0;
}

void GAMEWIN::GameOverTest() {
  TurnSequence turns(Hooks(), plotter, farApartTurns);
  turns.GameOverTest();
}

void GAMEWIN::ConfirmPlayer(int player) {
  // With the computer as opponent, or once the battle has stopped, there is nobody to hand over
  // to.
  if (!Status || Status->opponent == kOpponentComputer || !Status->running) return;
  // The wait reads its events through a tiny window of its own, so clicks do not reach the battle
  // window's controls.
  std::unique_ptr<Window> events(new (std::nothrow) Window(0, 0, 1, 1, 1, -1, 0, 3, false));
  if (!events) ErrorExit(1, "can't new tempWin\n");
  if (!events) return;
  DimPalette(0, 0, 250);
  // For player 2 the map-only view takes the command panel away during the wait; the panel view
  // returns after the confirmation, before the palette is brightened again.
  if (player == 2) {
    SetView(0, gw::kMapViewX2, 0, 479);
    RefreshBoardOnScreen();
  }
  FontJustify(-1, -1);
  kit::SelectFont(kHandOverFont);
  platform::SetColor(255);
  PrintOutlinedText(player == 2 ? "Confirm Player 2" : "Confirm Player 1", 250, 240, 0);
  HandOverWindow input(*events);
  WaitForHandOver(input);
  // The press that ends the wait must not reach the battle screen as well.
  WaitForMouseRelease();
  if (player == 2) {
    SetView(0, gw::kPanelViewX2, 0, 479);
    RefreshBoardOnScreen();
  }
  DimPalette(1, 0, 250);
}
