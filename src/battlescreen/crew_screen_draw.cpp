// The crew screen's picture: composed whole in an off-screen buffer and pasted at once.
#include <string>

#include "battle/globals.h"
#include "battle/path.h"
#include "battlescreen/crew_screen_window.h"
#include "platform/video.h"
#include "services/font.h"
#include "toolkit/text_field.h"
#include "toolkit/kit.h"
#include "toolkit/window.h"

namespace {

using namespace crew;

constexpr int32_t kBackground = 243;
constexpr int32_t kFirePowerFrame = 51, kFirePowerMarker = 38;
constexpr int kNameRoom = 26;  // characters
constexpr int kNumberFont = 3, kLabelFont = 4, kSmallFont = 7;
constexpr const char* kPlace = "crew";
constexpr int kPictureLine = 1926;

// Sets justification and colour on every call, so neither carries over from earlier text; the font
// remains the caller's choice.
void Outlined(const char* text, int x, int y, int h, int v, int colour) {
  FontJustify(h, v);
  platform::SetColor(colour);
  PrintOutlinedText(text, x, y, 0);
}

}  // namespace

// Composes the frame from back to front: background, tallies, figures, name, labels and flag, with
// one paste at the end. The buffer must be created before the first picture, because everything
// here draws into the current target. Crew percentages are refreshed first, as the panels read the
// stored shares.
void STATSCRN::ShowNewShip() {
  // Switched off for every redraw and on again only if this ship has a critical hit, so the region
  // never outlives its label.
  critical_->flags &= static_cast<uint16_t>(~kFlagOn);
  ScreenBuffer buffer("*****>>>Unable to define VB for CrewStatus Screen! (ShowNewShip())\n");
  SHIPCLASS& ship = Ship();
  UpdateCrewPctg(ship);
  ShowStatsPicture(kBackground, 0, 0, true, kPlace, kPictureLine);
  if (!otherSide_) {
    ShowFirePower();
    ShowSailNeeds();
    ShowRepairState();
  }
  // The giver is forgotten when the ship changes. This comes before ShowLabels, which would
  // otherwise light that station on the new ship.
  if (shipChanged_) {
    shipChanged_ = false;
    source_ = kNoStation;
  }
  DrawDamageTallies(*icons_, ship, buffer.Handle());
  ShowNumbers();
  DrawShipName(ship.name, kNameRoom);
  ShowLabels();
  ShowStatsPicture(SideFlagPicture(ship), 149, 452, true, kPlace, kPictureLine);
  if (ship.lastCritical != -1) {
    critical_->flags |= kFlagOn;
    kit::SelectFont(kNumberFont);
    Outlined("CRITICAL HIT!", 318, 245, 0, 0, kNeededNow);
  }
  buffer.Paste();
}

void STATSCRN::ShowNumbers() {
  const SHIPCLASS& ship = Ship();
  kit::SelectFont(kNumberFont);
  FontJustify(0, 1);
  // Prints the text twice, first in colour 0 one pixel right and two down, so the plain figure
  // lies over its own shadow.
  auto figure = [this](const std::string& text, int x, int y) {
    platform::SetColor(0);
    ShowText(text.c_str(), x + 1, y + 2, true);
    platform::SetColor(kPlain);
    ShowText(text.c_str(), x, y, true);
  };
  if (!otherSide_) {
    // Screen order guns, aloft, boarding party, repairs; figures at their stations.
    static constexpr struct {
      int station, x, y;
    } kFigures[] = {{kGuns, 128, 348}, {kAloft, 231, 83}, {kBoarding, 263, 158}, {kRepairs, 377, 158}};
    for (const auto& f : kFigures) {
      // Screen order differs from storage order: aloft is second here but index 2 in the ship's
      // arrays, so the index has to be looked up.
      const int k = StationIndex(f.station);
      figure(StationText(ship.stationShare[k], ship.stationMen[k], percent_), f.x, f.y);
    }
  }
  // For the other side the loss is shown in men, whatever percent_ says.
  figure(OutOfActionText(ship.original.crew, ship.current.crew, percent_ && !otherSide_), 543, 119);
  platform::SetColor(kPlain);
  PrintOutlinedText(std::to_string(ship.current.crew).c_str(), 535, 348, 0);
}

void STATSCRN::ShowLabels() {
  kit::SelectFont(kLabelFont);
  Outlined("Main", 319, 16, 0, 0, kPlain);
  Outlined("Fore", 4, 40, -1, 0, kPlain);
  Outlined("Mizzen", 633, 40, 1, 0, kPlain);
  Outlined("Total Crew", 535, 341, 0, -1, kPlain);
  Outlined("Out of Action", 543, 111, 0, -1, kPlain);
  if (!otherSide_) {
    // The giver stays lit across redraws because the colour is derived from source_ each time.
    auto colour = [this](int station) { return source_ == station ? kNeededNow : kPlain; };
    Outlined("Crew On Guns", 102, 341, 0, -1, colour(kGuns));
    Outlined("Crew Aloft", 174, 119, 0, -1, colour(kAloft));
    Outlined("Boarding Party", 232, 152, 0, -1, colour(kBoarding));
    Outlined("Crew On Repairs", 413, 152, 0, -1, colour(kRepairs));
  }
  kit::SelectFont(kNumberFont);
  Outlined("Exit", 633, 474, 1, -1, kPlain);
}

void STATSCRN::ShowFirePower() {
  kit::SelectFont(kSmallFont);
  Outlined("Fire Power", 320, 310, 0, 0, kPlain);
  ShowStatsPicture(kFirePowerFrame, 252, 316, true, kPlace, kPictureLine);
  // A guns share of 400 means 40 percent and gives 3 markers, at x 261, 282 and 303.
  const int markers = FirePowerMarkers(Ship().stationShare[StationIndex(kGuns)]);
  for (int i = 0; i < markers; ++i) ShowStatsPicture(kFirePowerMarker, 261 + 21 * i, 320, true, kPlace, kPictureLine);
}

void STATSCRN::ShowSailNeeds() {
  const SHIPCLASS& ship = Ship();
  // The path sets how many percent must be aloft, and a sailOrder of -1 means no order is waiting;
  // SailWordColour weighs both against the men aloft.
  const int need = RatePathTurns(ship);
  const int aloft = ship.stationShare[StationIndex(kAloft)];
  const bool pending = ship.sailOrder != -1;
  kit::SelectFont(kSmallFont);
  FontJustify(-1, 0);
  static constexpr struct {
    SailWord word;
    const char* text;
    int y;
  } kWords[] = {{kChangeSails, "CHANGE SAILS", 61}, {kTack, "TACK", 49}, {kManeuverability, "MANEUVERABILITY", 73},
                {kBackSails, "BACK SAILS", 85}};
  // All four shadows are drawn first, two pixels right and down, and the coloured words then go on
  // top.
  platform::SetColor(0);
  ShowText("TACK", 123, 51, true);
  ShowText("CHANGE SAILS", 123, 63, true);
  ShowText("MANEUVERABILITY", 123, 75, true);
  ShowText("BACK SAILS", 123, 87, true);
  for (const auto& w : kWords) {
    platform::SetColor(SailWordColour(w.word, aloft, need, pending));
    ShowText(w.text, 121, w.y, true);
  }
}

void STATSCRN::ShowRepairState() {
  kit::SelectFont(kSmallFont);
  FontJustify(0, -1);
  platform::SetColor(0);
  ShowText("REPAIRS INITIATED", 415, 122, true);
  // Turns from the short-of-men colour once repairs hold 30 percent, a stored share of 300.
  platform::SetColor(RepairStateColour(Ship().stationShare[StationIndex(kRepairs)]));
  ShowText("REPAIRS INITIATED", 413, 120, true);
}
