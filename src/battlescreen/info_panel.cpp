/*
 * Draws the current ship's panel piece by piece in off-screen work buffers and puts each finished
 * piece on the screen or into the caller's buffer. UpdateInfo is the way in: it finds the ship,
 * draws the parts asked for, then gives the caller back the drawing target and colour. Drawing the
 * main part also marks other ships on the board as target or grappled, and SelectShip, which
 * changes the current ship, works on the same marks. An enemy's sails and condition are shown, but
 * its orders are held back wherever they would be drawn.
 */
#include "battlescreen/info_panel.h"

#include <cmath>
#include <cstdio>

#include "battle/globals.h"
#include "battle/sailing.h"
#include "battlescreen/board_link.h"
#include "battlescreen/gamewin.h"
#include "battlescreen/globals.h"
#include "battlescreen/world.h"
#include "platform/bitmap.h"
#include "platform/draw.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/font.h"
#include "services/image_library.h"
#include "services/library.h"
#include "services/palette_tables.h"
#include "toolkit/button.h"
#include "toolkit/kit.h"
#include "toolkit/text_field.h"

namespace {

constexpr int kPanelLibrary = 6;  // SHIPICON
constexpr int kFlagLibrary = 5;   // SCENARIO
constexpr int kNameFont = 5, kTextFont = 7, kTurnFont = 3;

// Picture references of the panel.
constexpr int32_t kMainBackground = 599, kRangeScale = 276, kMarker = 225, kDot = 86, kBroadsideBackground = 298;
constexpr int32_t kAimNone = 64, kAimRigging = 76, kAimHull = 54;
// Indexed by nation, as is kSideFlag; both users check that the nation is below 4 first.
constexpr int32_t kNationFlag[4] = {612, 290, 217, 526};
constexpr int32_t kSideFlag[4] = {458, 26, 116, 368};
constexpr int32_t kPortPicture[3] = {379, 405, 392};       // not loaded, loaded, loaded and active
constexpr int32_t kStarboardPicture[3] = {559, 585, 572};
constexpr int32_t kShotPicture[5] = {308, 513, 134, 122, 264};  // none, round, double, chain, grape

constexpr int kMainWidth = 201, kMainHeight = 231, kSailWidth = 92, kSailHeight = 158;
constexpr int kBroadsideWidth = 195, kBroadsideHeight = 52;

// While the sink is empty, Print reports nothing. The two values below mirror the last Justify
// call so that Print can report them too.
std::function<void(const info_panel_for_test::PrintedText&)> textSink;
int justifyH = -1, justifyV = -1;

void Justify(int horizontal, int vertical) {
  FontJustify(horizontal, vertical);
  justifyH = horizontal;
  justifyV = vertical;
}

// The font number is reported to the sink but not selected here: the caller picks font, colour and
// justification beforehand. Empty text is neither reported nor printed.
void Print(const std::string& text, int x, int y, int font) {
  if (text.empty()) return;
  if (textSink) textSink({text, font, platform::GetColor(), x, y, justifyH, justifyV});
  PrintText(text.c_str(), x, y);
}

// A panel picture at the graphics cursor into the active buffer.
void LoadPanelPicture(int library, int32_t reference, int x, int y) {
  // The cursor must be set before loading, since kPlaceAtCursor takes the place from it;
  // kKeepPalette leaves the palette in use alone.
  platform::MoveTo(x, y);
  const std::string name = kit::ImageName(library, reference);
  const int rc = kit::LoadPicture(library, name, kit::kPlaceAtCursor | kit::kKeepPalette);
  if (rc < 0) ErrorExit(1, "fgi_-load/show-pcx() error %d, VB flag=%d, [%s,%d]\n", rc, 1, "shipinfo", 200);
}

// A work buffer of the panel, made the drawing target.
class WorkBuffer {
 public:
  // The buffer becomes the drawing target when its user passes Handle() to VBMakeCurrent, not
  // here.
  WorkBuffer(int width, int height, const char* failure) {
    handle_ = platform::VBDefine(nullptr, width, height);
    if (handle_ < 0) ErrorExit(1, "%s", failure);
  }
  // The object owns its handle, and copying is ruled out because two owners would release the same
  // buffer twice.
  ~WorkBuffer() { platform::VBRelease(handle_); }
  WorkBuffer(const WorkBuffer&) = delete;
  WorkBuffer& operator=(const WorkBuffer&) = delete;
  int Handle() const { return handle_; }

 private:
  int handle_ = -1;
};

// The see-through colours of the panel's pictures, marked for one copy.
void CopySeeThrough(int source, const platform::Rect& from, int destination, int x, int y) {
  // Pixels of these two colours are left out, so what the destination already holds shows through.
  // The x and y given are the lower-left corner of the copy.
  platform::TransparentSet skip;
  skip.set(214);
  skip.set(215);
  platform::VBCopyTransparent(source, from, destination, x, y, skip);
}

// Puts a finished work buffer on the screen or into the destination buffer.
void Place(int work, const platform::Rect& from, int destination, int x, int y) {
  if (destination == info::kScreen) {
    kit::HiddenCursor hidden;
    platform::VBPaste(work, from, x, y);
  } else {
    platform::VBCopy(work, from, destination, x, y);
  }
}

// Null stands for no ship, so callers can pass a target or grapple number of -1 without testing
// it. The number is held against both the count and the size of the vector.
SHIPCLASS* Ship(int n) {
  if (!ShipHdr || n < 0 || n >= ShipHdr->count || n >= static_cast<int>(ShipHdr->ships.size())) return nullptr;
  return &ShipHdr->ships[static_cast<size_t>(n)];
}

// 1 selects starboard; any other value gives port.
const BroadsideOrder& ActiveOrder(const SHIPCLASS& ship) {
  return ship.selectedBroadside == 1 ? ship.starboard : ship.port;
}

// A length of -1 draws nothing and leaves the colour alone. Otherwise the bar's colour stays set
// after the call, so the caller has to restore its own.
void DrawBar(int left, int top, int bottom, int undamaged, int present) {
  const int p = ConditionBarLength(undamaged, present);
  if (p < 0) return;
  platform::SetColor(ConditionBarColour(p));
  platform::FillRect({left, left + p, top, bottom});
}

// Expects the work buffer to be the drawing target and leaves it so. Each small picture buffer
// takes over the target while its picture loads and hands it back before its scope ends and
// releases it.
void DrawRangeAndFlight(const BroadsideOrder& order, int work) {
  Justify(0, -1);
  platform::SetColor(0);
  Print(std::to_string(order.range), 83, 227, kTextFont);
  const int marker = RangeMarkerX(order.range, order.maxRange);
  if (marker != -1) {
    WorkBuffer picture(9, 9, "**>Unable to define Sail VB for UpdateInfo()!\n");
    platform::VBMakeCurrent(picture.Handle());
    LoadPanelPicture(kPanelLibrary, kMarker, 0, 0);
    CopySeeThrough(picture.Handle(), {0, 5, 0, 5}, work, marker, 219);
    platform::VBMakeCurrent(work);
  }
  const std::vector<PanelPoint> dots = TrajectoryDots(order.range, order.maxRange);
  if (!dots.empty()) {
    WorkBuffer dot(2, 3, "**>Unable to define Sail VB for UpdateInfo()!\n");
    platform::VBMakeCurrent(dot.Handle());
    LoadPanelPicture(kPanelLibrary, kDot, 0, 0);
    for (const PanelPoint& p : dots) CopySeeThrough(dot.Handle(), {0, 1, 0, 2}, work, p.x, p.y);
    platform::VBMakeCurrent(work);
  }
}

// Sets bit 1 of boardMarks on the target of the selected broadside if that is loaded, and bit 2 on
// the grappled ship; one ship can carry both. When drawing off-screen the flags are set but the
// board is not refreshed.
void MarkTargets(SHIPCLASS& ship, int destination) {
  bool inView = false;
  const BroadsideOrder& order = ActiveOrder(ship);
  if (order.loaded) {
    if (SHIPCLASS* target = Ship(order.target)) {
      target->redraw = 1;
      target->boardMarks |= 1;
      inView = inView || ShipInView(order.target);
    }
  }
  if (SHIPCLASS* grappled = Ship(ship.grappleTarget)) {
    grappled->redraw = 1;
    grappled->boardMarks |= 2;
    inView = inView || ShipInView(ship.grappleTarget);
  }
  if (destination != info::kScreen) return;
  bool anyRedraw = false;
  // Any ship waiting for a redraw is enough, so a ship whose mark SelectShip has just dropped is
  // also brought up to date here.
  for (int i = 0; i < ShipHdr->count; ++i) anyRedraw = anyRedraw || Ship(i)->redraw != 0;
  if (inView || anyRedraw) RefreshBoardOnScreen();
}

// Builds the panel from the back forward, so a later picture covers an earlier one where they
// meet. Status, ShipHdr and GameWin are used without a test because UpdateInfo has checked them.
void DrawMainPanel(SHIPCLASS& ship, int destination) {
  const bool enemy = IsEnemyView(ship);
  WorkBuffer work(kMainWidth, kMainHeight, "**>Unable to define VB1 for UpdateInfo()!\n");
  platform::VBMakeCurrent(work.Handle());
  LoadPanelPicture(kPanelLibrary, kMainBackground, 0, 0);
  {
    WorkBuffer sails(kSailWidth, kSailHeight, "**>Unable to define Sail VB for UpdateInfo()!\n");
    platform::VBMakeCurrent(sails.Handle());
    LoadPanelPicture(kPanelLibrary, SailPicture(ship, enemy), 0, 0);
    CopySeeThrough(sails.Handle(), {0, 90, 0, 157}, work.Handle(), 109, 207);
    // The outer buffer must be the target again before this block ends and releases the sails
    // buffer.
    platform::VBMakeCurrent(work.Handle());
  }
  if (ship.nation < 4) LoadPanelPicture(kPanelLibrary, kNationFlag[ship.nation], 133, 115);

  kit::SelectFont(kNameFont);
  Justify(0, 0);
  platform::SetColor(0);
  // FittedName measures in the selected font, so kNameFont has to be selected before this call.
  Print(FittedName(ship.name), 89, 19, kNameFont);

  LoadPanelPicture(kPanelLibrary, kRangeScale, 68, 219);

  kit::SelectFont(kTextFont);
  Justify(-1, -1);
  platform::SetColor(0);
  char line[128];
  std::snprintf(line, sizeof line, "%d Gun %s", static_cast<int>(ship.guns), ShipTypeName(ship.type));
  Print(line, 12, 41, kTextFont);
  Print(std::to_string(ship.rate), 143, 41, kTextFont);
  Print(CrewQualityName(ship.crewQuality), 71, 52, kTextFont);
  Print(PointOfSailingText(ship.heading), 12, 74, kTextFont);
  Print(std::to_string(ShipSpeed(ship, ship.heading, ship.sailSetting)) + " KTS", 81, 85, kTextFont);

  // The bars change the colour; it is kept here and put back so that the wind text is printed in
  // the text colour.
  const int colour = platform::GetColor();
  DrawBar(13, 93, 97, ship.original.crew, ship.current.crew);
  DrawBar(13, 110, 114, ship.original.riggingTotal, ship.current.riggingTotal);
  DrawBar(69, 93, 97, ship.original.cannonTotal + ship.original.carronadeTotal,
          ship.current.cannonTotal + ship.current.carronadeTotal);
  DrawBar(69, 110, 114, ship.original.hull, ship.current.hull);
  platform::SetColor(colour);

  // Strengths 5 and 6 have a place of their own on the panel; the other names start at the left
  // edge of the text.
  const bool stormy = Status->windStrength == 5 || Status->windStrength == 6;
  Print(WindStrengthText(Status->windStrength), stormy ? 78 : 12, stormy ? 136 : 145, kTextFont);

  const BroadsideOrder& order = ActiveOrder(ship);
  int32_t aim = kAimNone;
  // The aim is shown for one's own ship when the selected broadside is loaded and has a target.
  // Every other case keeps the picture for no aim.
  if (!enemy && order.target >= 0 && order.loaded) aim = order.aim == 1 ? kAimRigging : order.aim == 2 ? kAimHull : kAimNone;
  LoadPanelPicture(kPanelLibrary, aim, 12, 158);

  // A loaded broadside on either side is enough to draw this, but the range shown is that of the
  // selected one.
  if (!enemy && (ship.port.loaded || ship.starboard.loaded)) DrawRangeAndFlight(order, work.Handle());

  Place(work.Handle(), {0, 199, 0, 230}, destination, 440, 230);
  // The panel's background shows the stadimeter up; while the tape is out it is shown down.
  if (GameWin->stadimeter && GameWin->stadimeter->pressed && GameWin->stadimeter->parent) {
    // This comes after Place, which would otherwise cover the button with the background's raised
    // stadimeter.
    if (destination == info::kScreen) {
      platform::VBClose();
      GameWin->stadimeter->Display(false);
    } else {
      platform::VBMakeCurrent(destination);
      GameWin->stadimeter->Load(false);
    }
  }
  // An enemy's targets are not marked, as the marks would give its orders away on the board.
  if (!enemy) MarkTargets(ship, destination);
}

// The result is an index into kPortPicture or kStarboardPicture. The side is -1 for port and 1 for
// starboard, the values selectedBroadside is compared with. An unloaded broadside gives 0 even
// when it is the selected one.
int BroadsideState(const SHIPCLASS& ship, const BroadsideOrder& order, int side) {
  if (!order.loaded) return 0;
  return ship.selectedBroadside == side ? 2 : 1;
}

void DrawBroadsidePanel(const SHIPCLASS& ship, int destination) {
  WorkBuffer work(kBroadsideWidth, kBroadsideHeight, "**>Unable to define VB2 for UpdateInfo()!\n");
  platform::VBMakeCurrent(work.Handle());
  LoadPanelPicture(kPanelLibrary, kBroadsideBackground, 0, 0);
  // For an enemy the bare background is placed, which also wipes the broadsides of a ship shown
  // before.
  if (!IsEnemyView(ship)) {
    LoadPanelPicture(kPanelLibrary, kPortPicture[BroadsideState(ship, ship.port, -1)], 0, 0);
    LoadPanelPicture(kPanelLibrary, kStarboardPicture[BroadsideState(ship, ship.starboard, 1)], 98, 0);
    // A shot type outside 0 to 4 falls back to the picture for none instead of reading past the
    // table.
    const auto shot = [](int type) { return kShotPicture[type >= 0 && type <= 4 ? type : 0]; };
    LoadPanelPicture(kPanelLibrary, shot(ship.port.shotType), 37, 30);
    LoadPanelPicture(kPanelLibrary, shot(ship.starboard.shotType), 129, 30);
  }
  Place(work.Handle(), {0, 194, 0, 51}, destination, 445, 398);
}

void DrawOrderButtons(const SHIPCLASS& ship, int destination) {
  kit::HiddenCursor hidden;
  const int into = destination == info::kScreen ? 0 : 1;
  if (into)
    platform::VBMakeCurrent(destination);
  else
    platform::VBClose();
  // For an enemy all four buttons are set to off, whatever its bits say. Bits 1 and 2 of aiControl
  // are gunnery and helm; bits 1 and 2 of orders are rake and grapple.
  const bool enemy = IsEnemyView(ship);
  GameWin->SetButton(gw::kButtonGunnery, !enemy && (ship.aiControl & 1) != 0, into);
  GameWin->SetButton(gw::kButtonHelm, !enemy && (ship.aiControl & 2) != 0, into);
  GameWin->SetButton(gw::kButtonRake, !enemy && (ship.orders & 1) != 0, into);
  GameWin->SetButton(gw::kButtonGrapple, !enemy && (ship.orders & 2) != 0, into);
}

void DrawFlagAndTurn(int destination) {
  kit::HiddenCursor hidden;
  // The flag is that of the side's first ship. Side 2 starts right after side 1, so with 3 ships
  // on side 1 its first ship is number 3.
  const int first = Status->side == 2 ? ShipHdr->side1Count : 0;
  const SHIPCLASS* leader = Ship(first);
  // With no such ship, or a nation beyond the table, flag 0 is used so that the place is not left
  // empty.
  const int nation = leader && leader->nation < 4 ? leader->nation : 0;
  const std::string name = kit::ImageName(kFlagLibrary, kSideFlag[nation]);
  platform::MoveTo(584, 256);
  if (destination == info::kScreen) {
    platform::VBClose();
    const int rc = fgi_showpcx(name.c_str(), kit::kPlaceAtCursor | kit::kKeepPalette, kit::ImageLibraryHandle(kFlagLibrary));
    if (rc < 0) ErrorExit(1, "fgi_showpcx() error %d [%s,%d]\n", rc, "shipinfo", 802);
  } else {
    platform::VBMakeCurrent(destination);
    const int rc = fgi_loadpcx(name.c_str(), kit::kPlaceAtCursor | kit::kKeepPalette, kit::ImageLibraryHandle(kFlagLibrary));
    if (rc < 0) ErrorExit(1, "fgi_loadpcx() error %d [%s,%d]\n", rc, "shipinfo", 807);
  }
  kit::SelectFont(kTurnFont);
  Justify(0, 0);
  platform::SetColor(0);
  Print(std::to_string(Status->turn), 596, 311, kTurnFont);
}

}  // namespace

// Without Status every ship counts as an enemy, so in doubt orders stay hidden.
bool IsEnemyView(const SHIPCLASS& ship) { return !Status || ship.side != Status->side; }

// Scales what is present to a bar of 46 for the undamaged state and drops the fraction: 150 of 200
// gives 34.5, so 34, which ConditionBarColour turns into 11. With nothing undamaged the result is
// -1, which avoids the division by zero and tells DrawBar to draw nothing.
int ConditionBarLength(int undamaged, int present) {
  if (undamaged == 0) return -1;
  const long double p = 46.0L / static_cast<long double>(undamaged) * static_cast<long double>(present);
  return static_cast<int16_t>(static_cast<long>(p));
}

int ConditionBarColour(int length) { return length > 30 ? 11 : length >= 16 ? 9 : colour::kMarkInk; }

// The side is read from HeadingVsWind, where -1 means port, and matters for the quarter, beam and
// close-hauled points alone.
const char* PointOfSailingText(uint8_t heading) {
  const int point = PointOfSail(heading);
  const bool port = HeadingVsWind(heading) == -1;
  switch (point) {
    case POS_NO_WIND: return "No Wind";
    case POS_BEFORE_WIND: return "Before the Wind";
    case POS_HEAD_TO_WIND: return "Taken Aback";
    case POS_QUARTER: return port ? "Port Quarter" : "Starboard Quarter";
    case POS_BEAM: return port ? "Port Beam" : "Starboard Beam";
    case POS_CLOSE_HAULED: return port ? "Close-Hauled Port" : "Close-Hauled Stbd";
    default: return "No Wind";
  }
}

const char* WindStrengthText(int strength) {
  static const char* const kNames[] = {"Becalmed",     "Light Breeze", "Medium Breeze", "Normal Breeze",
                                       "Heavy Breeze", "Gale",         "Storm",         "Hurricane"};
  // An unknown strength gives an empty text, which Print skips.
  return strength >= 0 && strength <= 7 ? kNames[strength] : "";
}

// A pending order selects a picture of sails being changed: 204 when going from setting 2 to 4 or
// when already at 4, else 366. An enemy falls through to its sails as set, so its pending order
// does not show.
int32_t SailPicture(const SHIPCLASS& ship, bool enemy) {
  if (ship.sailOrder != -1 && !enemy) {
    const bool upper = (ship.sailSetting == 2 && ship.sailOrder == 4) || ship.sailSetting == 4;
    return upper ? 204 : 366;
  }
  switch (ship.sailSetting) {
    case 1: return 110;
    case 2: return 354;
    case 4: return 192;
    default: return 320;
  }
}

// Cuts to the character limit first, then drops characters from the end until the width fits. A
// name that never fits ends up empty, which stops the loop.
std::string FittedName(const std::string& name) {
  std::string fitted = name.substr(0, info::kNameChars);
  while (!fitted.empty() && FontStringWidth(fitted.c_str(), static_cast<int>(fitted.size())) > info::kNameRoom)
    fitted.pop_back();
  return fitted;
}

// The scale gives the maximum range 90 columns, counted leftwards from 131. With a maximum of 900,
// a range of 455 is 45 columns and the marker stands at 86; full range puts it at 41. A maximum of
// 0 counts as distance 0.
int RangeMarkerX(int range, int maxRange) {
  const int e = maxRange == 0 ? 0 : static_cast<int>(range / (maxRange * (1.0 / 90.0)));
  return e < 570 ? 131 - e : -1;
}

// The dots run leftwards from column 140, with height measured up from row 208. Range and maximum
// both 900 give twelve dots, from (132, 204) to (44, 211).
std::vector<PanelPoint> TrajectoryDots(int range, int maxRange) {
  std::vector<PanelPoint> dots;
  if (range <= 0 || maxRange == 0) return dots;
  const double s = maxRange / 90.0;
  // Here a is the time of flight. The factor 0.866 cancels out, leaving x = range * t / a and y =
  // 16.405 * t * (a - t), so the shot is back at height 0 exactly when x equals the range. For a
  // range of 900, a is about 5.63.
  const double a = std::sqrt(range * 0.03519355496432);
  const double b = range / (a * 0.8660254037844);
  const double c = a * 32.81;
  // A longer scale takes larger time steps, which keeps the dots apart: a maximum of 900 makes s
  // 10 and the step 0.5.
  const double dt = s > 22 ? 1.0 : s > 6 ? 0.5 : 0.25;
  double y = 0;
  // The flight ends one step past the landing point; a stray maximum range cannot make it endless.
  for (double t = 0.5; dots.empty() || (y >= 0 && dots.size() < 1000); t += dt) {
    const double x = b * 0.8660254037844 * t;
    y = c * 0.5 * t - 16.405 * t * t;
    dots.push_back({140 - static_cast<int>(x / s + 0.5), 208 - static_cast<int>(y / s + 0.5)});
  }
  return dots;
}

// Parts are drawn when the panel view is up and the current ship exists; otherwise this half is
// skipped without an error.
void UpdateInfo(int destination, int part) {
  const bool shown = GameWin && GameWin->panelView && Status && ShipHdr;
  SHIPCLASS* ship = shown ? Ship(Status->currentShip) : nullptr;
  if (ship) {
    const int target = platform::VBCurrent();
    const int colour = platform::GetColor();
    if (part == info::kAll || part == info::kMain) DrawMainPanel(*ship, destination);
    if (part == info::kAll || part == info::kBroadsides) DrawBroadsidePanel(*ship, destination);
    if (part == info::kAll || part == info::kOrderButtons) DrawOrderButtons(*ship, destination);
    if (part == info::kAll || part == info::kFlagAndTurn) DrawFlagAndTurn(destination);
    platform::SetColor(colour);
    // The screen is made the target again through VBClose, any other buffer through VBMakeCurrent.
    if (target == platform::kScreenHandle) platform::VBClose();
    else platform::VBMakeCurrent(target);
  }
  // This stands outside the test for a ship, so the compass panel is refreshed even when no part
  // above was drawn.
  if (destination == info::kScreen && part != info::kFlagAndTurn && World) {
    World->DrawHeading();
    World->DrawPanel(info::kScreen);
  }
}

void SelectShip(int n) {
  if (!Status || !ShipHdr) return;
  SHIPCLASS* previous = Ship(Status->currentShip);
  // A pending grapple is called off even when the same ship is chosen again, which is why this
  // comes before the early return.
  if (previous) previous->grapplePending = 0;
  if (n == Status->currentShip) return;
  if (previous) {
    if (previous->selectedBroadside == -1) {
      const int target = previous->port.target >= 0 ? previous->port.target : previous->starboard.target;
      if (SHIPCLASS* marked = Ship(target)) {
        // Setting redraw makes the next MarkTargets on the screen refresh the board. Only bit 1 is
        // cleared, so a grapple mark on the same ship survives.
        marked->redraw = 1;
        marked->boardMarks &= static_cast<uint8_t>(~1u);
      }
    }
    if (SHIPCLASS* grappled = Ship(previous->grappleTarget)) {
      grappled->redraw = 1;
      grappled->boardMarks &= static_cast<uint8_t>(~2u);
    }
  }
  // The number is stored as an int8_t and must fit one. If it names no ship, UpdateInfo has no
  // ship to draw.
  Status->currentShip = static_cast<int8_t>(n);
  if (SHIPCLASS* chosen = Ship(n)) chosen->redraw = 1;
}

namespace info_panel_for_test {
// Passing an empty function ends the recording.
void RecordTexts(std::function<void(const PrintedText&)> sink) { textSink = std::move(sink); }
}  // namespace info_panel_for_test
