/*
 * Lets the player step a ship's crew through five qualities in a modal window. The quality is held
 * as text in ShownCrewQuality(), which the label callback shares, and is turned into a number
 * through its first letter for each step. When Run ends, the result goes to the selected row's
 * ship and into the row's cell.
 */
#include "frontend/crew_quality.h"

#include <cctype>

#include "battle/globals.h"
#include "battle/ship.h"
#include "battlescreen/cursors.h"
#include "frontend/builder_labels.h"
#include "frontend/builder_model.h"
#include "services/font.h"
#include "services/palettes.h"
#include "toolkit/kit.h"
#include "toolkit/table.h"
#include "toolkit/window.h"

namespace {
constexpr int kBuilderLibrary = 5;  // "SCENARIO"
constexpr int32_t kPicture = 315;
constexpr int kEsc = 27, kAltP = 0x1900;
}  // namespace

// From 3, up gives 4 and down gives 2. A value outside 1 to 5 restarts at 1 going up and at 5
// going down.
int StepCrewQuality(int quality, bool up) {
  if (up) return quality >= 5 || quality < 1 ? 1 : quality + 1;
  return quality <= 1 || quality > 5 ? 5 : quality - 1;
}

std::string CrewQualityCellText(const std::string& name) {
  if (!name.empty() && name[0] == 'A') return "Avg";
  std::string cell = name;
  for (size_t i = 1; i < cell.size(); ++i) cell[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(cell[i])));
  return cell;
}

CREWQUALITY::CREWQUALITY(const std::string& qualityText) {
  ShownCrewQuality() = CrewQualityName(CrewQualityFromLetter(qualityText.empty() ? '\0' : qualityText[0]));
  // Run reads the first letter of this text, so it must not be left empty.
  if (ShownCrewQuality().empty()) ShownCrewQuality() = "AVERAGE";
  SetBattleCursor(BattleCursor::kArrow);
  kit::SelectFont(4);
  FontJustify(-1, -1);
  kit::SelectImageLibrary(kBuilderLibrary);
  window_ = new Window(kX, kY, kX + kWidth, kBottom, 1, kPicture, 0, 3, true);
  quality_ = new Region(24, 288, 220, 316, kAreaQuality, 0x2E00, BuilderLabelCallback, 3);
  enlist_ = new Region(49, 389, 201, 406, kAreaEnlist, 0x1200, BuilderLabelCallback, 3);
  window_->AddControl(quality_);
  window_->AddControl(enlist_);
  window_->SetBackgroundPos(kX, kY);
  window_->Display(false);
}

CREWQUALITY::~CREWQUALITY() { delete window_; }

void CREWQUALITY::Run(Table& shipTable) {
  BuilderLabelCallback(quality_, 1);
  BuilderLabelCallback(enlist_, 1);
  for (bool done = false; !done;) {
    WinEvent event;
    CtrlHeader* hit = window_->GetEvent(event, true, false, false);
    if (!hit) {
      if (event.key == kEsc) done = true;
      else if (event.key == kAltP) ScreenShot();
      continue;
    }
    WinPoint released;
    if (hit == quality_) {
      // Waiting for the release makes one press count as one step.
      WaitForRelease(released);
      BuilderLabelCallback(quality_, 2);
      const int now = CrewQualityFromLetter(ShownCrewQuality()[0]);
      // Bit 0 of the buttons steps up; an event without it steps down.
      ShownCrewQuality() = CrewQualityName(StepCrewQuality(now, (event.buttons & 1) != 0));
      BuilderLabelCallback(quality_, 0);
    } else if (hit == enlist_) {
      WaitForRelease(released);
      done = true;
    }
  }
  // Esc keeps the quality shown as well: the chooser has no way to undo.
  ListBoxItem* row = shipTable.Selected;
  // The row's userValue is the ship's index. With no row, no ships or an index out of range,
  // nothing is stored.
  if (!row || !ShipHdr || row->userValue < 0 || static_cast<size_t>(row->userValue) >= ShipHdr->ships.size()) return;
  ShipHdr->ships[static_cast<size_t>(row->userValue)].crewQuality = CrewQualityFromLetter(ShownCrewQuality()[0]);
  SetTableCell(shipTable, CrewQualityCellText(ShownCrewQuality()), 3);
}

void ModifyCrewQuality(Table& shipTable, const std::string& qualityText) {
  CREWQUALITY chooser(qualityText);
  chooser.Run(shipTable);
}
