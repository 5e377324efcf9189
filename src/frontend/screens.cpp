/*
 * Runs the front end as a loop over a state byte: each pass builds the screen for the state, lets
 * its handler run until it returns, and destroys it before the next one is made. A handler moves
 * on by changing the state; if it returns with the state unchanged, the same screen is built
 * afresh.
 */
#include "frontend/screens.h"

#include "battle/globals.h"
#include "campaign/campaign_screen.h"
#include "campaign/logbook.h"
#include "frontend/cabin.h"
#include "frontend/front_common.h"
#include "frontend/new_scenario.h"
#include "frontend/modem_screen.h"
#include "frontend/resume.h"
#include "services/error.h"

namespace {

// The pointer returned is owned by the slot and is good only until the slot is reset.
template <typename T>
T* Make(std::unique_ptr<T>& slot, const char* what) {
  slot.reset(new (std::nothrow) T);
  if (!slot) ErrorExit(1, "Unable to allocate the %s.\n", what);
  return slot.get();
}

}  // namespace

SCREENS::SCREENS(uint8_t firstState) : state(firstState) {}
// Defined here because the header only declares the screen classes, and unique_ptr needs the full
// types to delete them.
SCREENS::~SCREENS() = default;

// Reached through GameSetup, so GAMESETUP::Run must store the manager there before running it.
SCREENS* ScreenManager() {
  SCREENS* manager = GameSetup ? GameSetup->screens.get() : nullptr;
  if (!manager) ErrorExit(1, "A front-end screen runs without the screen manager.\n");
  return manager;
}

void SCREENS::Run() {
  for (;;) {
    switch (state) {
      case kScreenCabin:
        if (SoundSys) SoundSys->PlaySong(1);
        Make(cabin, "captain's cabin")->Init();
        CabinHandle(*cabin);
        cabin.reset();
        break;
      case kScreenNewScenario:
        Make(newScenario, "new-scenario screen")->Init();
        HandleNewScen(*newScenario);
        newScenario.reset();
        break;
      case kScreenResume:
        Make(resume, "resume screen")->CreateWindow();
        HandleResScen(*resume);
        resume.reset();
        break;
      case kScreenCampaign: {
        CAMPAIGN_SCR campaign;
        campaign.Init();
        HandleCampaign(campaign);
        break;
      }
      case kScreenLogbook: {
        if (SoundSys) SoundSys->StopAll();
        {
          // The inner block destroys the logbook before Status and ShipHdr are reset below.
          LOGBOOK_SCR logbook;
          logbook.Init();
          HandleLogBook(logbook);
        }
        // Each visit of the logbook, and a battle it starts, loads the campaign afresh.
        Status.reset();
        ShipHdr.reset();
        break;
      }
      case kScreenModem:
        Make(modem, "modem play screen")->Init();
        HandleModemScreen(*modem);
        modem.reset();
        break;
      case kScreenLeave:
        if (SoundSys) SoundSys->StopAll();
        return;
      case kScreenQuit:
        if (SoundSys) SoundSys->StopAll();
        if (GameSetup) GameSetup->mode = kModeQuit;
        return;
      default:
        ErrorExit(1, "Unknown screen state %d.\n", state);
        return;
    }
  }
}
