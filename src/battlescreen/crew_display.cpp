/*
 * Loads the damage icons once into a narrow off-screen strip, then builds a frame by copying icons
 * out of it and by adding pictures and text. Pictures and text go to whichever buffer is current,
 * so a ScreenBuffer has to exist before a frame is drawn and stays current until its destructor
 * runs. The icon strip borrows that role while it loads and then hands it back. A buffer or
 * picture that fails ends the program instead of returning an error.
 */
#include "battlescreen/crew_display.h"

#include <cstring>

#include "battle/globals.h"
#include "battlescreen/crew_screen_rules.h"
#include "platform/bitmap.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/font.h"
#include "toolkit/click.h"
#include "toolkit/control.h"
#include "toolkit/kit.h"

namespace crew {

namespace {

constexpr int kStripWidth = 38, kStripHeight = 192;
// The twelve icons of the strip: picture and first row.
constexpr struct {
  int32_t picture;
  int row;
} kStripIcons[] = {{282, 0},   {295, 19},  {362, 38},  {375, 63},  {349, 88},  {336, 101},
                   {429, 114}, {416, 127}, {309, 140}, {323, 153}, {389, 166}, {403, 179}};

// Flags by nation: American, British, French, Spanish.
constexpr int32_t kSideFlags[4] = {442, 0, 26, 257};

constexpr int kNameFont = 3;
constexpr int kNameShadow = 0, kNameInk = 102;
constexpr int kNameRoom = 288;  // pixels

}  // namespace

void ShowStatsPicture(int32_t image, int x, int y, bool intoBuffer, const char* place, int line) {
  platform::MoveTo(x, y);
  const std::string name = kit::ImageName(kStatsLibrary, image);
  int result = 0;
  if (intoBuffer) {
    result = kit::LoadPicture(kStatsLibrary, name, kit::kPlaceAtCursor | kit::kKeepPalette);
  } else {
    kit::HiddenCursor hidden;
    result = kit::DisplayPicture(kStatsLibrary, name, kit::kPlaceAtCursor | kit::kKeepPalette);
  }
  if (result != 0) ErrorExit(1, "fgi_>show/load<pcx() error %d [%s,%d]\n", result, place, line);
  WinPoint released;
  WaitForRelease(released);
}

IconStrip::IconStrip(const char* owner, const char* place, int line, int pictureLine) {
  handle_ = platform::VBDefine(nullptr, kStripWidth, kStripHeight);
  if (handle_ < 0) ErrorExit(1, "In %s::FillVB(), Unable to define VB [%s,%d]\n", owner, place, line);
  // The current target is remembered because loading the strip replaces it. If it was the screen,
  // VBClose ends buffer drawing; otherwise the earlier buffer is made current again, so later
  // drawing doesn't land in the strip.
  const int before = platform::VBCurrent();
  platform::VBMakeCurrent(handle_);
  for (const auto& icon : kStripIcons) ShowStatsPicture(icon.picture, 0, icon.row, true, place, pictureLine);
  if (before == platform::kScreenHandle) platform::VBClose();
  else platform::VBMakeCurrent(before);
}

IconStrip::~IconStrip() {
  if (handle_ >= 0) platform::VBRelease(handle_);
}

void DrawDamageTallies(const IconStrip& strip, const SHIPCLASS& ship, int target) {
  platform::TransparentSet skip;
  skip.set(kIconTransparent);
  for (int k = 0; k < 8; ++k) {
    const TallyItem& item = kTallies[k];
    int undamaged = 0, current = 0;
    TallyCounts(ship, k, undamaged, current);
    const int lost = LostUnits(undamaged, current);
    // Lost units come first and intact ones follow: with 2 lost and 5 left, places 0 and 1 get the
    // lost icon and places 2 to 6 the intact one.
    for (int i = 0; i < lost + current; ++i) {
      const int row = i < lost ? item.lostRow : item.intactRow;
      // The bounds are inclusive and ordered left, right, top, bottom, hence the -1 on width and
      // height.
      const platform::Rect icon{0, item.width - 1, row, row + item.height - 1};
      platform::VBCopyTransparent(strip.Handle(), icon, target, TallyX(item.place, i), TallyY(item.place, i), skip);
    }
  }
}

void DrawShipName(const std::string& name, size_t room) {
  std::string text = CutName(name, room);
  // The font is selected before the width is measured, as the 288-pixel limit applies to the name
  // in this font.
  kit::SelectFont(kNameFont);
  FontJustify(0, 0);
  while (!text.empty() && FontStringWidth(text.c_str(), static_cast<int>(text.size())) > kNameRoom) text.pop_back();
  if (text.empty()) return;
  kit::HiddenCursor hidden;
  // The shadow goes first, one pixel up and left, so that the name covers it.
  platform::SetColor(kNameShadow);
  platform::MoveTo(337, 459);
  FontPrint(text.c_str(), static_cast<int>(text.size()));
  platform::SetColor(kNameInk);
  platform::MoveTo(338, 460);
  FontPrint(text.c_str(), static_cast<int>(text.size()));
}

int32_t SideFlagPicture(const SHIPCLASS& ship) {
  // Ships of side 1 start at index 0 and those of side 2 at side1Count. Without a ship table, or
  // with that index outside it, nation 0 is used.
  int first = 0;
  if (ship.side == 2 && ShipHdr) first = ShipHdr->side1Count;
  int nation = 0;
  if (ShipHdr && first >= 0 && first < static_cast<int>(ShipHdr->ships.size()))
    nation = ShipHdr->ships[static_cast<size_t>(first)].nation;
  return kSideFlags[nation < 4 ? nation : 0];
}

ScreenBuffer::ScreenBuffer(const char* failure) {
  handle_ = platform::VBDefine(nullptr, platform::kScreenWidth, platform::kScreenHeight);
  if (handle_ < 0) ErrorExit(1, "%s", failure);
  platform::VBMakeCurrent(handle_);
}

ScreenBuffer::~ScreenBuffer() {
  if (handle_ >= 0) platform::VBRelease(handle_);
  platform::VBClose();
}

void ScreenBuffer::Paste() {
  kit::HiddenCursor hidden;
  platform::VBPaste(handle_, platform::Rect{0, platform::kScreenWidth - 1, 0, platform::kScreenHeight - 1}, 0, 479);
}

}  // namespace crew
