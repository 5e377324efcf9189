/*
 * Carries the battle from one press of End Turn to the next. EndTurn either passes the orders on
 * to side 2 or has ResolveTurn play the turn out, then prepares the next one: current ship,
 * repairs, wind, a new plotter. The side to play, turn number and running flag live in the global
 * Status, while the plotter pointer is shared with the owner by reference and is null between
 * ResolveTurn and NewTurnPlotter. The remaining functions switch computer play on and off and wait
 * for input.
 */
#include "battlescreen/turn_sequence.h"

#include <new>

#include "battle/default_moves.h"
#include "battle/fire_arcs.h"
#include "battle/game_file.h"
#include "battle/globals.h"
#include "battle/turn.h"
#include "battlescreen/assign_move.h"
#include "battlescreen/repairs.h"
#include "opponent/manager.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "services/error.h"
#include "services/notice.h"

void TurnHooks::NextShipOfSide(int side, int) {
  if (!ShipHdr || !Status) return;
  const int first = FirstShip(side);
  const int last = LastShip(side);
  // The side's first ship is the fallback, kept when none of its ships has state 1.
  Status->currentShip = static_cast<int8_t>(first);
  for (int i = first; i <= last; ++i)
    if (ShipItem(ShipHdr.get(), i)->state == 1) {
      Status->currentShip = static_cast<int8_t>(i);
      break;
    }
}

void TurnHooks::RepairResolution(int side) { ::RepairResolution(side); }

void TurnHooks::ComputerOrders() {
  AIManager* manager = MakeOr<AIManager>("Unable to create AI Manager class\n");
  manager->HandleAssignOrders();
  delete manager;
}

void TurnHooks::AssignDefaultMoves() { ::AssignDefaultMoves(); }
void TurnHooks::ExecuteTurn() { ::ExecuteTurn(); }
int TurnHooks::ChangeWind() { return ::ChangeWind(); }
void TurnHooks::ResolveTakenAback() { ::ResolveTakenAback(); }
uint8_t TurnHooks::SaveGame() { return ::SaveGame(); }
void TurnHooks::SaveTurn() { ::SaveTurn(); }
ASSIGN_MOVE* TurnHooks::NewPlotter() { return new (std::nothrow) ASSIGN_MOVE; }

// Takes back the marks the current ship's orders put on others: bit 1 on the target of its
// selected broadside, bit 2 on its grapple target. Marks of 3 on one ship become 2, then 0.
// Setting redraw makes the board rebuild those pictures without the icons. It must run before
// currentShip changes.
void TurnSequence::ClearCurrentShipMarks() {
  if (!ShipHdr || Status->currentShip < 0 || Status->currentShip >= ShipHdr->count) return;
  SHIPCLASS& ship = *ShipItem(ShipHdr.get(), Status->currentShip);
  const BroadsideOrder& active = ship.selectedBroadside == -1 ? ship.port : ship.starboard;
  const int target = ShipNumber(active.target);
  if (target != kNoShip && target < ShipHdr->count) {
    SHIPCLASS& t = *ShipItem(ShipHdr.get(), target);
    t.redraw = 1;
    t.boardMarks &= static_cast<uint8_t>(~1u);
  }
  const int grapple = ShipNumber(ship.grappleTarget);
  if (grapple != kNoShip && grapple < ShipHdr->count) {
    SHIPCLASS& g = *ShipItem(ShipHdr.get(), grapple);
    g.redraw = 1;
    g.boardMarks &= static_cast<uint8_t>(~2u);
  }
}

void TurnSequence::NewTurnPlotter() {
  // The old pointer is simply overwritten, which relies on ResolveTurn having deleted the previous
  // plotter.
  plotter_ = hooks_.NewPlotter();
  if (!plotter_) ErrorExit(1, "Didn't create Assign Move CLASS");
  if (plotter_) plotter_->SelectShip();
}

namespace {

// Only two players at one machine hand over between them; an e-mail player plots alone.
bool HandOverAtThisMachine() { return Status->opponent == kOpponentFaceToFace && Status->running; }

}  // namespace

uint8_t TurnSequence::EndTurn() {
  // A second pass happens when the computer plays side 2: the first pass sets side to 2, and the
  // next one goes straight to the resolution.
  for (;;) {
    hooks_.ArrowCursor();
    ClearCurrentShipMarks();
    const bool email = Status->opponent == kOpponentEmail;
    if (email || Status->side == 2) {
      // An e-mail player ends the turn twice. With the toggle at 0 the turn is resolved and the
      // toggle becomes 1, so the same player plots the next turn; the second press swaps the side,
      // clears the toggle, saves and leaves the screen.
      if (email && Status->emailToggle) {
        Status->side = Status->side == 1 ? 2 : 1;
        Status->emailToggle = 0;
        hooks_.SaveGame();
        if (GameSetup) GameSetup->mode = kModeFrontEnd;
        return 1;
      }
      uint8_t result = 0;
      if (ResolveTurn()) {
        Status->emailToggle = Status->emailToggle ? 0 : 1;
        if (!email) Status->side = 1;
        ++Status->turn;
        if (!AIPlaysAll && HandOverAtThisMachine()) hooks_.ConfirmPlayer(1);
        hooks_.NextShipOfSide(Status->side, 0);
        hooks_.RepairResolution(Status->side);
        // Turn has already been raised, so the wind may change on entering turns 5, 10, 15 and so
        // on.
        if (Status->turn % 5 == 0 && hooks_.ChangeWind()) hooks_.ResolveTakenAback();
        NewTurnPlotter();
        hooks_.SetView(0, 439, 0, 479);
      } else {
        result = 1;
        if (GameSetup && GameSetup->mode == kModeCampaign) {
          hooks_.ArrowCursor();
          GameSetup->mode = kModeFrontEnd;
          hooks_.SaveTurn();
        }
      }
      hooks_.RefreshBoard();
      return result;
    }
    // Side 1 has given its orders.
    Status->side = 2;
    if (!AIPlaysAll && (Status->opponent != kOpponentComputer || !Status->running)) {
      if (HandOverAtThisMachine()) hooks_.ConfirmPlayer(2);
      hooks_.NextShipOfSide(2, 0);
      hooks_.UpdateInfo(-1, 0);
      if (Status->running) hooks_.RepairResolution(2);
    }
    if (Status->running && plotter_) plotter_->SelectShip();
    hooks_.RefreshBoard();
    // A human side 2 now gets the screen to give its orders.
    if (!((AIPlaysAll || Status->opponent == kOpponentComputer) && Status->running)) return 0;
  }
}

// Default moves are assigned on both sides of the computer's orders when a plotter exists. The
// plotter is deleted and set to null before the turn is executed.
int TurnSequence::ResolveTurn() {
  if (plotter_) {
    plotter_->SelectShip();
    hooks_.AssignDefaultMoves();
  }
  hooks_.ComputerOrders();
  if (plotter_) {
    hooks_.AssignDefaultMoves();
    delete plotter_;
    plotter_ = nullptr;
  }
  hooks_.SetView(0, 639, 0, 479);
  hooks_.ExecuteTurn();
  GameOverTest();
  return Status->running;
}

void TurnSequence::GameOverTest() {
  if (!Status->running) return;
  ::GameOverTest(farApartTurns_);
}

uint8_t SetAIPlaysAll(bool on) {
  AIPlaysAll = on ? 7 : 0;
  if (ShipHdr && Status) {
    // Against the computer only the ships before side 2's first are switched, so its own ships
    // keep their aiControl.
    const int end = Status->opponent == kOpponentComputer ? FirstShip(2) : ShipHdr->count;
    for (int i = 0; i < end && i < ShipHdr->count; ++i) ShipItem(ShipHdr.get(), i)->aiControl = AIPlaysAll;
  }
  ShowMessage("AI Plays All", "AI Plays itself %s", on ? "ON" : "OFF");
  return AIPlaysAll;
}

uint32_t PauseInput::Millis() { return platform::Millis(); }
bool PauseInput::KeyWaiting() { return platform::KeyWaiting(); }
int PauseInput::ReadKey() { return platform::KeyCode(platform::ReadKey()); }

uint8_t AIPlaysAllPause(PauseInput& input) {
  if (!AIPlaysAll) return AIPlaysAll;
  const uint32_t start = input.Millis();
  for (;;) {
    if (input.KeyWaiting()) {
      if (input.ReadKey() == kKeyAltA) {
        SetAIPlaysAll(!AIPlaysAll);
        break;
      }
      // A dropped key goes straight back to the keyboard test, so waiting keys are emptied before
      // the clock is looked at.
      continue;
    }
    // The unsigned difference survives a wrap of the clock: from 4294967000 to 1704 is still 2000
    // ms.
    if ((input.Millis() - start) * 0.001 >= 2) break;
  }
  return AIPlaysAll;
}

uint8_t AIPlaysAllPause() {
  PauseInput input;
  return AIPlaysAllPause(input);
}

void WaitForHandOver(HandOverInput& input) {
  for (;;) {
    int key = 0, buttons = 0;
    void* control = input.NextEvent(key, buttons);
    if (!key && !buttons) continue;
    // A mouse press is offered here too, with key 0, since its control may belong to the sound
    // poll.
    if (input.SoundPoll(control, key) != 0) continue;
    return;
  }
}
