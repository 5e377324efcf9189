/*
 * Composes the end-of-battle screen from the ship records and runs its input loop. Show builds the
 * window and its controls, fills both loss tables while adding up their points, draws flags and
 * verdict into an off-screen buffer and fades the result in. Handle then sends mouse and key
 * events to the tables, scroll buttons and Done until the player leaves. Show must come first, as
 * Handle returns at once without a window.
 */
#include "battlescreen/endgame.h"

#include <cstdio>
#include <string>

#include "battle/globals.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/font.h"
#include "services/globals.h"
#include "services/palettes.h"
#include "toolkit/button.h"
#include "toolkit/click.h"
#include "toolkit/key_routing.h"
#include "toolkit/kit.h"
#include "toolkit/table.h"
#include "toolkit/text_field.h"
#include "toolkit/window.h"

namespace {

constexpr int kBattleLibrary = 3, kScenarioLibrary = 5;
constexpr int32_t kBackground = 187;
// Key codes with the scan code in the high byte and 0 in the low byte, as the PC BIOS reports Alt
// keys.
constexpr int kAltW = 0x1100, kAltL = 0x2600, kAltX = 0x2D00, kAltP = 0x1900;
constexpr int kTextFont = 4;
constexpr uint8_t kInk = 255, kHoverInk = 11;
constexpr size_t kNameRoom = 31;

// The numbering carries meaning: Handle finds a button as buttons_[id - kUpperUp] and its table by
// id <= kUpperDown, and uses 0 for no control.
enum : uint8_t { kUpper = 1, kLower = 2, kUpperUp = 3, kUpperDown = 4, kLowerUp = 5, kLowerDown = 6, kDone = 7 };

void PrintDone(uint8_t colour) {
  kit::SelectFont(kTextFont);
  FontJustify(-1, 1);
  platform::SetColor(colour);
  kit::HiddenCursor hidden;
  PrintText("Done", 512, 453);
}

int DoneButtonDraw(Region*, int leaving) {
  PrintDone(leaving ? kInk : kHoverInk);
  return 1;
}

// Ask this before FirstOf or LastOf, which read Status without a check of their own.
bool SideHasShips(int side) { return Status && (side == 1 ? Status->side1Ships : Status->side2Ships) > 0; }

// The first and last index of a side's ships. The screen reads a side with no ships as an
// empty table instead of ending the program, so it does not ask FirstShip and LastShip.
int FirstOf(int side) { return side == 1 ? 0 : Status->side1Ships; }
// Side 2's ships follow side 1's in one array: with 3 and 2 ships, side 1 has indices 0 to 2 and
// side 2 has 3 to 4.
int LastOf(int side) { return side == 1 ? Status->side1Ships - 1 : Status->side1Ships + Status->side2Ships - 1; }

// The side's first ship speaks for all. The answer is 0 to 3, an index into the four-entry flag
// arrays, or -1 when there is no flag to show.
int NationOfSide(int side) {
  if (!SideHasShips(side)) return -1;
  const int nation = ShipItem(ShipHdr.get(), FirstOf(side))->nation;
  return nation < 4 ? nation : -1;
}

}  // namespace

const char* VictoryLevel(int winnerLoss, int loserLoss) {
  // A winner without losses is answered first because winnerLoss is the divisor below. Otherwise
  // the grade rests on how far the loser's loss exceeds the winner's, in whole percent: 40 against
  // 60 gives 20 * 100 / 40 = 50, "decisive".
  if (winnerLoss == 0) return "decisive";
  const int d = loserLoss - winnerLoss;
  if (d < 0) return "pyrrhic";
  const int p = d * 100 / winnerLoss;
  if (p <= 20) return "substantive";
  if (p < 50) return "marginal";
  return "decisive";
}

// An undecided 3 also gives side 2, which merely settles the layout of flags and tables;
// BattleVerdict then names no winner.
int WinningSide(int playableTeams) { return playableTeams == 1 ? 1 : 2; }

std::string WinnerLine(int nation) {
  char line[64];
  std::snprintf(line, sizeof line, "The %s%s have won a", NationName(nation), nation == 0 ? "'s" : "");
  return line;
}

Verdict BattleVerdict(int playableTeams, int winnerNation, int winnerLoss, int loserLoss) {
  // Naming side 2 the winner of an action the sides left undecided would read as a victory
  // neither side won.
  if (playableTeams == 3) return {"The action was broken off.", "Neither side can claim the victory."};
  return {WinnerLine(winnerNation), std::string(VictoryLevel(winnerLoss, loserLoss)) + " victory."};
}

int VictoryPointsLost(int side) {
  int sum = 0;
  if (!SideHasShips(side)) return 0;
  for (int i = FirstOf(side); i <= LastOf(side); ++i) {
    const SHIPCLASS& ship = *ShipItem(ShipHdr.get(), i);
    // State 1 is left out here and in FillLossTable alike, so the total matches the rows listed.
    // The cast makes a byte of 0xC8 count as 200, not -56.
    if (ship.state != 1) sum += static_cast<uint8_t>(ship.victoryPoints);
  }
  return sum;
}

ENDGAME::ENDGAME() = default;

ENDGAME::~ENDGAME() { delete window_; }

// Draws into whichever buffer is current, so Show makes the blast buffer current first.
void ENDGAME::ShowFlag(int32_t picture, int x, int y) {
  platform::MoveTo(x, y);
  const std::string name = kit::ImageName(kScenarioLibrary, picture);
  if (kit::DisplayPicture(kScenarioLibrary, name, 3) != 0) ErrorExit(1, "Error Displaying Flag from ShowImg\n");
}

int ENDGAME::FillLossTable(int side, Table* table) {
  if (SideHasShips(side)) {
    for (int i = FirstOf(side); i <= LastOf(side); ++i) {
      const SHIPCLASS& ship = *ShipItem(ShipHdr.get(), i);
      if (ship.state == 1) continue;
      const int points = static_cast<uint8_t>(ship.victoryPoints);
      const std::string name = ship.name.substr(0, kNameRoom), value = std::to_string(points);
      const char* cells[2] = {name.c_str(), value.c_str()};
      ListBoxItem* row = table->AddRow(cells, nullptr, nullptr, nullptr, kInk, kInk, kInk, 0, kAlignLeft);
      table->SetRecord(row, false);
    }
  }
  table->Select(0, true);
  return VictoryPointsLost(side);
}

void ENDGAME::Show() {
  FadePalette(0, 0, 256, 16);
  SetPalette(1);
  kit::SelectImageLibrary(kBattleLibrary);
  window_ = new Window(0, 0, 639, 479, 1, kBackground, 0, 3, false);
  window_->CreateBlastBuffer();
  const int32_t starts[2] = {0, 156};
  upper_ = new Table(443, 135, 23, 6, kUpper, 1, 2, starts, kAltW, true, kFlagEnabled, 4);
  lower_ = new Table(443, 303, 23, 6, kLower, 1, 2, starts, kAltL, true, kFlagEnabled, 4);
  upper_->SetDrawMethod(2, false);
  lower_->SetDrawMethod(2, false);
  // The order must follow the ids from kUpperUp to kLowerDown, because Handle indexes buttons_ by
  // id.
  const struct {
    int x1, y1, x2, y2;
    uint8_t id;
    int32_t up, down;
  } kButtons[4] = {{517, 245, 538, 265, kUpperUp, 233, 212},
                   {443, 245, 464, 265, kUpperDown, 221, 200},
                   {517, 413, 538, 433, kLowerUp, 233, 212},
                   {443, 413, 464, 433, kLowerDown, 221, 200}};
  for (int i = 0; i < 4; ++i) {
    const auto& b = kButtons[i];
    buttons_[i] = new Button(b.x1, b.y1, b.x2, b.y2, b.id, b.up, b.down, 0, nullptr, false, kFlagOn | kFlagEnabled);
  }
  done_ = new Region(512, 453, 580, 469, kDone, kAltX, DoneButtonDraw, kFlagOn | kFlagEnabled);
  window_->AddControl(upper_);
  window_->AddControl(lower_);
  for (Button* b : buttons_) window_->AddControl(b);
  window_->AddControl(done_);
  SelectInGroup(kUpper, kUpper, kLower, window_);  // the upper table takes the keys first

  const int playable = PlayableTeams();
  const int winner = WinningSide(playable);
  const int loser = winner == 1 ? 2 : 1;
  // Each table stands beside the opponent's flag: the winner's flag is drawn next to the loser's
  // losses, and the other way round.
  const int winnerLoss = FillLossTable(winner, lower_);
  const int loserLoss = FillLossTable(loser, upper_);
  window_->Load(false);
  // Drawing goes to the blast buffer from here until VBClose; Blast then puts the finished picture
  // on the screen while it is still faded out.
  platform::VBMakeCurrent(window_->BlastHandle());
  const int winnerNation = NationOfSide(winner), loserNation = NationOfSide(loser);
  if (winnerNation >= 0) ShowFlag(winnerFlags_[winnerNation], 342, 123);
  if (loserNation >= 0) ShowFlag(loserFlags_[loserNation], 342, 291);

  // A side without a known nation passes 0 here, so that WinnerLine never gets -1.
  const Verdict verdict = BattleVerdict(playable, winnerNation >= 0 ? winnerNation : 0, winnerLoss, loserLoss);
  kit::SelectFont(kTextFont);
  FontJustify(-1, 1);
  platform::SetColor(kInk);
  {
    kit::HiddenCursor hidden;
    PrintText(verdict.first.c_str(), 355, 60);
    PrintText(verdict.second.c_str(), 355, 82);
    PrintText(std::to_string(loserLoss).c_str(), 370, 215);
    PrintText(std::to_string(winnerLoss).c_str(), 370, 383);
  }
  PrintDone(kInk);
  platform::VBClose();
  window_->Blast(0, -1);
  window_->FreeBlastBuffer();
  FadePalette(1, 0, 256, 16);
  if (theSystem && theSystem->mouse) theSystem->mouse->Show(1);
}

void ENDGAME::Handle() {
  if (!window_) return;
  CtrlHeader* lastUsed = nullptr;
  for (;;) {
    WinEvent event;
    CtrlHeader* hit = window_->GetEvent(event, true, true, false);
    int id = 0;
    if (hit) {
      id = hit->id;
    } else if (event.key == keys::kEsc) {
      return;
    } else if (event.key != 0) {
      // A key no control claimed goes to the table that is switched on, then to the control used
      // last, so a scroll button can be worked again from the keyboard.
      if (upper_->On() && ControlAcceptsKey(upper_, event.key)) id = kUpper;
      else if (lower_->On() && ControlAcceptsKey(lower_, event.key)) id = kLower;
      else if (lastUsed && ControlAcceptsKey(lastUsed, event.key)) id = lastUsed->id;
      else if (event.key == kAltP) ScreenShot();
    }
    switch (id) {
      case kUpper: case kLower: {
        Table* table = id == kUpper ? upper_ : lower_;
        lastUsed = table;
        // The first press on a table that is off only switches it on. Waiting for the release
        // keeps that press from also picking a row.
        if (!table->On()) {
          SelectInGroup(static_cast<uint8_t>(id), kUpper, kLower, window_);
          table->Draw();
          WinPoint released;
          WaitForRelease(released);
        } else if (event.buttons != 0) {
          table->Click({event.x, event.y}, event.key != 0);
        } else {
          table->HandleKey(event.key);
        }
        break;
      }
      case kUpperUp: case kUpperDown: case kLowerUp: case kLowerDown: {
        Button* button = buttons_[id - kUpperUp];
        lastUsed = button;
        // When Track returns false the table stays where it is.
        if (!button->Track(event.key != 0)) break;
        Table* table = id <= kUpperDown ? upper_ : lower_;
        table->ScrollByButton(id == kUpperUp || id == kLowerUp, event.buttons, event.key);
        break;
      }
      case kDone: {
        // The release is awaited so that the press on Done doesn't carry over to whatever follows.
        WinPoint released;
        WaitForRelease(released);
        return;
      }
      default:
        break;
    }
  }
}
