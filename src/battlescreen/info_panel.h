#pragma once
// The ship information panel of the battle screen's command panel: the current ship's name,
// class, sails, point of sailing, speed, condition bars, wind, aim, range and the flight of
// its shot; both broadsides; the four order buttons; the flag of the side giving orders and
// the turn number.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SHIPCLASS;

// Parts of UpdateInfo.
namespace info {
inline constexpr int kAll = 0, kMain = 1, kBroadsides = 2, kFlagAndTurn = 3, kOrderButtons = 4;
inline constexpr int kScreen = -1;
inline constexpr int kNameRoom = 137;    // pixels of the name in the name font
inline constexpr int kNameChars = 23;    // characters of the name taken at most
}  // namespace info

// Destination -1 the screen, else an off-screen buffer that takes the parts at their screen
// places. Drawn only while the battle screen shows its panel view; the compass panel is brought
// up to date on the screen for every part but 3.
void UpdateInfo(int destination, int part);
// Makes a ship the current ship and drops the marks of the previous one.
void SelectShip(int ship);

// Pieces of the panel that follow from the ship alone.
// Whether a ship belongs to the side not giving orders: its orders are hidden.
bool IsEnemyView(const SHIPCLASS& ship);
// The bar's P: 46 / undamaged x present, 0 when nothing was there undamaged.
int ConditionBarLength(int undamaged, int present);
// 11 above 30, 9 from 16 to 30, 7 below.
int ConditionBarColour(int length);
const char* PointOfSailingText(uint8_t heading);
const char* WindStrengthText(int strength);
// Offset of the sails picture: as set, or changing when an order is pending and shown.
int32_t SailPicture(const SHIPCLASS& ship, bool enemy);
// The name as it fits the panel in the current font.
std::string FittedName(const std::string& name);
// Range marker column (131 - e), or -1 when it is not drawn.
int RangeMarkerX(int range, int maxRange);
// Lower-left corners (panel coordinates) of the trajectory's dots for a range and maximum range.
struct PanelPoint {
  int x, y;
  bool operator==(const PanelPoint&) const = default;
};
std::vector<PanelPoint> TrajectoryDots(int range, int maxRange);

namespace info_panel_for_test {
// Every text the panel prints, with the font, colour, place and justification it used.
struct PrintedText {
  std::string text;
  int font, colour, x, y, horizontal, vertical;
};
void RecordTexts(std::function<void(const PrintedText&)> sink);
}  // namespace info_panel_for_test
