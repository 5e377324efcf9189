/*
 * Links the front end to the battles and takes the program down at exit. GAMESETUP::Run shows the
 * front end until a mode is chosen, then makes the sea net and has SetupBoard load the game, which
 * must happen in that order. CloseDownSystem deletes the shared objects these steps and the
 * start-up made.
 */
#include "frontend/shell.h"

#include "battle/game_file.h"
#include "battle/globals.h"
#include "battlescreen/globals.h"
#include "frontend/globals.h"
#include "frontend/screens.h"
#include "opponent/moves_def.h"
#include "platform/display.h"
#include "services/error.h"

namespace {
std::function<void(const char*)> closeDownTrace;

// Objects never made, or already deleted, are skipped and not traced.
template <typename T>
void Delete(std::unique_ptr<T>& object, const char* name) {
  if (!object) return;
  if (closeDownTrace) closeDownTrace(name);
  object.reset();
}
}  // namespace

namespace shell_for_test {
void TraceCloseDown(std::function<void(const char*)> trace) { closeDownTrace = std::move(trace); }
}  // namespace shell_for_test

void GAMESETUP::Run() {
  while (mode == kModeFrontEnd) {
    // After a campaign game the front end opens at the logbook, otherwise in the cabin.
    SCREENS* manager = new (std::nothrow) SCREENS(gameType == kGameCampaign ? kScreenLogbook : kScreenCabin);
    if (!manager) ErrorExit(1, "Unable to allocate the screen manager.\n");
    // Stored before it runs, because the screens look the manager up through GameSetup.
    screens = ScreensPtr(manager, [](SCREENS* s) { delete s; });
    manager->Run();
    screens.reset();
    if (mode >= kModeNewScenario && mode <= kModeCampaign) {
      SeaNet.reset(MakeOr<SEANET>("Unable to allocate the sea net.\n"));
      SetupBoard(*this, mode);
    }
  }
}

// Expects SeaNet and GameSettings to exist. Build comes after the loading and any exchange of
// sides, so it sees the final ship order.
void SetupBoard(GAMESETUP& setup, int mode) {
  switch (mode) {
    case kModeNewScenario:
    case kModeResume:
      LoadTurn(GameSettings->fileStem);
      // Does nothing for a resumed game: its sides were arranged when it began.
      SetupTeams(setup, mode);
      SeaNet->Build();
      setup.gameType = Status->opponent == kOpponentEmail ? kGameEmail : kGameSaved;
      break;
    case kModeEmail:
      // An e-mail game resumes like a saved one (the loader re-seeds the generator from the
      // file); its sides were arranged when it began, and it stays an e-mail game.
      LoadTurn(GameSettings->fileStem);
      SeaNet->Build();
      setup.gameType = kGameEmail;
      break;
    case kModeCampaign:
      LoadTurn(GameSettings->fileStem);
      SeaNet->Build();
      break;
    default:
      break;
  }
}

// With 5 ships, 2 of them on side 1, choosing side 2 turns A B c d e into c d e B A. Side 1 then
// counts 3 ships, and the sides are numbered 1 1 1 2 2.
void SetupTeams(GAMESETUP& setup, int mode) {
  if (mode != kModeNewScenario) return;
  if (!ShipHdr || !Status) ErrorExit(1, "Trying to setup teams without creating ShipHdr/Status first!\n");
  const int n = ShipHdr->count;
  const int m = ShipHdr->side1Count;
  if (setup.humanSide == 2) {
    // Exchanging ship k with ship m + k, k = 0 .. n-m-1, brings the second side to the front.
    SHIPCLASS temporary;
    for (int k = 0; k < n - m; ++k) {
      SHIPCLASS* a = ShipItem(ShipHdr.get(), k);
      SHIPCLASS* b = ShipItem(ShipHdr.get(), m + k);
      temporary.Copy(*a);
      a->Copy(*b);
      b->Copy(temporary);
    }
    ShipHdr->side1Count = static_cast<uint8_t>(n - m);
    Status->side1Ships = static_cast<int8_t>(n - m);
    Status->side2Ships = static_cast<int8_t>(m);
    Status->currentShip = static_cast<int8_t>(n - m);
    for (int i = 0; i < n; ++i) ShipItem(ShipHdr.get(), i)->side = i < n - m ? 1 : 2;
  }
  Status->opponent = setup.opponent;
  // The human's ships now come first, so those from side1Count on belong to the opponent.
  if (setup.opponent == kOpponentComputer) {
    for (int i = ShipHdr->side1Count; i < n; ++i) ShipItem(ShipHdr.get(), i)->aiControl = 7;
  }
}

void FreeSeaNet() { SeaNet.reset(); }

// The flag stops a second call made while the first is still deleting. It is cleared at the end,
// and a later call finds only null pointers.
void CloseDownSystem() {
  static bool running = false;
  if (running) return;
  running = true;
  fatal::SetClosingDown(true);
  Delete(MsgFile, "MsgFile");
  Delete(SeaNet, "SeaNet");
  Delete(Status, "Status");
  Delete(GameSettings, "GameSettings");
  Delete(BuildScen, "BuildScen");
  Delete(GameWin, "GameWin");
  Delete(GameSetup, "GameSetup");
  Delete(theSystem, "theSystem");
  Delete(ShipHdr, "ShipHdr");
  Delete(SoundSys, "SoundSys");
  Delete(CpuEval, "CpuEval");
  FreeMovesDef();
  // Ours: the window, the audio device and the serial line are handed back to the host.
  platform::Shutdown();
  fatal::SetClosingDown(false);
  running = false;
}
