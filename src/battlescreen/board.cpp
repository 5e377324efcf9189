/*
 * Keeps the battle map's off-screen pictures, its camera and its zoom state, and answers which
 * ships are in view. CreateBuffers has to run before pictures are loaded, because the loaders do
 * nothing without a sea buffer or sheets. Zoom commands enter through SetZoom and end in
 * ApplyZoomLevel or BirdsEyeView, which change level, grid, camera and telescope together. The
 * rest of the screen is reached through Host, which falls back to a shared default host when none
 * is set.
 */
#include "battlescreen/board.h"

#include <algorithm>

#include "battle/globals.h"
#include "battlescreen/range_tape.h"
#include "platform/draw.h"
#include "platform/pcx.h"
#include "services/error.h"
#include "services/globals.h"
#include "toolkit/kit.h"
#include "toolkit/window.h"

namespace {

// The image library that holds the sea and telescope pictures.
constexpr int kBattleLibrary = 3;
constexpr int kPictureOptions = 3;  // keep the palette, place at the cursor
// New buffers are filled with this colour, which is also the transparent colour of the seven rate
// sheets.
constexpr uint8_t kDefinedColour = 6;

// The eye and angle values apply to the 3D view; the flat view uses 100 and 90 at each level.
struct ZoomLevel {
  const char* label;
  int32_t gridSpacing;
  uint8_t lineLimit;
  int32_t eye3d;
  int32_t angle3d;
};

// Levels -2 .. 2.
constexpr ZoomLevel kLevels[5] = {
    {"1 : 4", 25, 80, 300, 70}, {"1 : 2", 50, 40, 350, 68}, {"1 : 1", 100, 20, 400, 66},
    {"2 : 1", 50, 20, 450, 64}, {"4 : 1", 100, 20, 500, 62},
};

// A null file3d means both views share the flat picture. Cells may stand in several rows: the 15
// of sails1-5.pcx fit 5 across and 3 down with one pixel between and around them, as 5 x 223 + 6 =
// 1121 and 3 x 111 + 4 = 337.
struct SheetSpec {
  const char* file2d;
  const char* file3d;
  int width, height, cellWidth, cellHeight, cells, transparent;
};

// Rows are looked up by sheet number, so their order must match the sheet constants.
constexpr SheetSpec kSheets[kSheetCount] = {
    {"rate1-2d.pcx", "rate1-3d.pcx", 816, 132, 162, 130, 5, 6},
    {"rate2-2d.pcx", "rate2-3d.pcx", 816, 132, 162, 130, 5, 6},
    {"rate3-2d.pcx", "rate3-3d.pcx", 766, 122, 152, 118, 5, 6},
    {"rate4-2d.pcx", "rate4-3d.pcx", 766, 122, 152, 118, 5, 6},
    {"rate5-2d.pcx", "rate5-3d.pcx", 716, 113, 142, 111, 5, 6},
    {"rate6-2d.pcx", "rate6-3d.pcx", 681, 105, 135, 103, 5, 6},
    {"rate7-2d.pcx", "rate7-3d.pcx", 636, 106, 126, 104, 5, 6},
    {"sails1-5.pcx", nullptr, 1121, 337, 223, 111, 15, 0},
    {"sails6.pcx", nullptr, 636, 307, 126, 101, 15, 0},
    {"sails7.pcx", nullptr, 642, 382, 127, 126, 15, 0},
    // The shot holes keep the sail where they show colour 5.
    {"sailhits.pcx", nullptr, 1121, 113, 223, 111, 5, 5},
    {"darrows.pcx", nullptr, 153, 20, 18, 18, 8, 6},
    {"banners.pcx", nullptr, 261, 6, 64, 4, 4, 0},
};


BoardHost silentHost;

// The buffer draws straight into the vector's memory, so the vector must not be resized or freed
// while the handle is open. A negative handle goes to ErrorExit with the given text.
int MakeBuffer(std::vector<uint8_t>& memory, int width, int height, const char* failure) {
  memory.assign(static_cast<size_t>(width) * static_cast<size_t>(height), kDefinedColour);
  const int handle = platform::VBDefine(memory.data(), width, height);
  if (handle < 0) ErrorExit(1, "%s", failure);
  return handle;
}

// The handle is released before its memory goes. Setting it to -1 makes a second call harmless,
// and shrink_to_fit asks for the storage back, which clear alone would keep.
void ReleaseBuffer(int& handle, std::vector<uint8_t>& memory) {
  if (handle >= 0) platform::VBRelease(handle);
  handle = -1;
  memory.clear();
  memory.shrink_to_fit();
}

}  // namespace

// Read afresh at each call, so after a change of setting the sheets and the sea picture have to be
// loaded again to match. Without settings the view is flat.
bool Board3D() { return GameSettings && GameSettings->boardView == 3; }

const char* BOARD::SeaPicture(int zoom, int boardView) {
  static const char* const k2d[3] = {"ocn_2d1.pcx", "ocn_2d2.pcx", "ocn_2d4.pcx"};
  static const char* const k3d[3] = {"ocn_3d1.pcx", "ocn_3d2.pcx", "ocn_3d4.pcx"};
  // Levels of 0 and below, bird's-eye ones included, share the first picture.
  const int i = zoom <= 0 ? 0 : zoom == 1 ? 1 : 2;
  return boardView == 3 ? k3d[i] : k2d[i];
}

// Stores the view and the slot count; the buffers come with CreateBuffers. The centre is half of
// x2, so 439 gives 219.
BOARD::BOARD(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int8_t slots) : shipSlots(slots) {
  camera.x1 = x1;
  camera.x2 = x2;
  camera.y1 = y1;
  camera.y2 = y2;
  camera.centre = x2 >> 1;
}

BOARD::~BOARD() {
  for (Region*& r : shipRegions) {
    delete r;
    r = nullptr;
  }
  ReleaseBuffer(seaBuffer, seaMemory_);
  ReleaseBuffer(compositeBuffer, compositeMemory_);
  ReleaseBuffer(shipStrip, stripMemory_);
  ReleaseBuffer(sailBuffer, sailMemory_);
  ReleaseBuffer(shipBuffer, shipMemory_);
  sheets.clear();
  for (Region*& r : arrowRegions) {
    delete r;
    r = nullptr;
  }
}

BoardHost& BOARD::Host() const { return host_ ? *host_ : silentHost; }

void BOARD::CreateBuffers(Window* ownerWindow) {
  owner = ownerWindow;
  camera.centre = camera.x2 >> 1;
  seaBuffer = MakeBuffer(seaMemory_, kSeaWidth, kSeaHeight, "Ocean buffer not created.\n");
  compositeBuffer = MakeBuffer(compositeMemory_, kSeaWidth, kSeaHeight, "Blast buffer not created.\n");
  shipBuffer = MakeBuffer(shipMemory_, kShipPictureWidth, kShipPictureHeight, "Ship buffer not created.\n");
  sailBuffer = MakeBuffer(sailMemory_, kSailBufferWidth, kSailBufferHeight, "sail buffer not created.\n");

  const bool view3d = Board3D();
  sheets.clear();
  sheets.resize(kSheetCount);
  for (int i = 0; i < kSheetCount; ++i) {
    const SheetSpec& s = kSheets[i];
    // Sheets without a 3D picture keep their flat one in the 3D view.
    const char* file = view3d && s.file3d ? s.file3d : s.file2d;
    sheets[static_cast<size_t>(i)].Create(s.width, s.height, s.cellHeight, s.cellWidth, s.cells, 0, 0,
                                          static_cast<uint8_t>(s.transparent), file, 1);
  }

  // At least one slot, so a count of 0 still gives a strip with some width.
  const int slots = std::max<int>(1, shipSlots);
  shipStrip = MakeBuffer(stripMemory_, slots * kShipPictureWidth, kShipPictureHeight, "Built ship buffer not created.\n");
  // A null region means the ship is not in view. Every ship is then marked for redrawing, as the
  // new strip holds no pictures yet.
  shipRegions.assign(static_cast<size_t>(slots), nullptr);
  if (ShipHdr)
    for (int i = 0; i < ShipHdr->count; ++i) ShipItem(ShipHdr.get(), i)->redraw = 1;

  const Point panel = Host().PanelCorner();
  for (int k = 0; k < 8; ++k) {
    const Point d = kArrowOffsets[k];
    // Each region spans 35 to 53 from the panel's corner plus its offset, the 18 pixels of an
    // arrow cell. The owner window gets the region as a control, but the board's destructor
    // deletes it.
    auto* region = new Region(panel.x + 35 + d.x, panel.y + 35 + d.y, panel.x + 53 + d.x, panel.y + 53 + d.y,
                              static_cast<uint8_t>(kArrowRegionFirstId + k), 0, OffBoardArrowHover, 1);
    arrowRegions[static_cast<size_t>(k)] = region;
    if (owner) owner->AddControl(region);
    // -1 marks an arrow with no ship behind it.
    offBoardShips[static_cast<size_t>(k)] = -1;
  }
  if (!Host().BuilderExists()) Host().MovePanel(camera.x2 - 100, camera.y2 - 120);
}

void BOARD::SetViewRect(int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
  camera.x1 = x1;
  camera.x2 = x2;
  camera.y1 = y1;
  camera.y2 = y2;
  camera.centre = x2 >> 1;
}

// Reloads the seven sheets that differ between the flat and the 3D view. The size test makes this
// do nothing before CreateBuffers.
void BOARD::LoadRateSheets() {
  const bool view3d = Board3D();
  for (int i = kSheetRate1; i < kSheetRate1 + 7 && i < static_cast<int>(sheets.size()); ++i)
    sheets[static_cast<size_t>(i)].LoadPicture(view3d ? kSheets[i].file3d : kSheets[i].file2d);
}

void BOARD::LoadSeaPicture() {
  if (seaBuffer < 0) return;
  // Drawing goes to the current buffer, so the former target is noted here and restored at the
  // end.
  const int previous = platform::VBCurrent();
  platform::VBMakeCurrent(seaBuffer);
  platform::MoveTo(0, 0);
  const char* picture = SeaPicture(camera.zoom, Board3D() ? 3 : 2);
  // The battle library holds the sea; without it (the developer's tools) the game directory's
  // own copy of the picture serves.
  if (kit::LoadPicture(kBattleLibrary, picture, kPictureOptions) != 0)
    platform::PcxLoadFile(picture, platform::kKeepPalette | platform::kAtCursor);
  // The screen is returned to by closing the virtual buffer, any other target by making it current
  // again.
  if (previous == platform::kScreenHandle)
    platform::VBClose();
  else
    platform::VBMakeCurrent(previous);
}

void BOARD::ApplyZoomLevel() {
  // The clamp keeps the index inside the table: level 1 gives row 3, labelled 2 : 1, and a
  // bird's-eye level of -5 gives row 0. The camera's own zoom is not changed.
  const ZoomLevel& level = kLevels[std::clamp(camera.zoom, kMinZoom, kMaxZoom) - kMinZoom];
  zoomLabel = level.label;
  gridSpacing = level.gridSpacing;
  horizontalLineLimit = level.lineLimit;
  if (Board3D())
    camera.SetView(level.eye3d, level.angle3d);
  else
    camera.SetView(100, 90);
  Host().LoadTelescope("zx3.pcx");
  LoadSeaPicture();
}

// Command 1 zooms in, 2 zooms out, 3 returns to the normal view and 4 shows the bird's-eye view;
// other values are ignored.
void BOARD::SetZoom(uint8_t command) {
  if (command < 1 || command > 4) return;
  if (Host().BattleScreenExists() && Host().DimensionShowsBirdsEye()) Host().ShowDimensionView();
  const bool birdsEye = camera.zoom < kMinZoom || camera.zoom > kMaxZoom;
  switch (command) {
    case 1:
    case 2:
      if (birdsEye) return;
      if (command == 1 && camera.zoom < kMaxZoom) {
        ++camera.zoom;
      } else if (command == 2 && camera.zoom > kMinZoom) {
        --camera.zoom;
      } else {
        // Already at the limit, so nothing is reloaded.
        return;
      }
      ApplyZoomLevel();
      return;
    case 3:
      // A saved level of -1 is a real level (1 : 2), so whether one is saved is kept apart.
      if (hasSavedZoom_ || birdsEye) {
        // With no saved level the nearest normal one is taken, so -4 becomes -2.
        camera.zoom = hasSavedZoom_ ? savedZoom : std::clamp(camera.zoom, kMinZoom, kMaxZoom);
        savedZoom = -1;
        hasSavedZoom_ = false;
        verticalLineShift = 4;
      }
      ApplyZoomLevel();
      return;
    case 4:
      horizontalLineLimit = 60;
      verticalLineShift = 8;
      // A level outside the normal range is not saved, so repeating the command from there keeps
      // the level saved first.
      if (!birdsEye) {
        savedZoom = static_cast<int8_t>(camera.zoom);
        hasSavedZoom_ = true;
      }
      BirdsEyeView();
      return;
    default:
      return;
  }
}

void BOARD::BirdsEyeView() {
  if (Host().BattleScreenExists()) Host().ShowDimensionBirdsEye();
  Point centre;
  // Without a sea net the diagonal counts as 0 and the level stays at -1.
  const int32_t diagonal = SeaNet ? SeaNet->Centre(centre) : 0;
  int32_t level = -1;
  int64_t reach = 880;
  // Each step down doubles the distance covered until it takes in the diagonal or the lowest level
  // is reached. A diagonal of 3000 passes 880 and 1760 and stops at 3520, level -3, if the lowest
  // level allows it.
  while (diagonal > reach && level > kLowestBirdsEyeZoom) {
    reach *= 2;
    --level;
  }
  camera.zoom = level;
  gridSpacing = level == -1 ? 50 : 25;
  camera.SetView(100, 90);
  camera.CenterOnPoint(centre);
  Host().LoadTelescope("zxBIRD.pcx");
  zoomLabel.clear();
}

// Tests the ship's position against the camera as it stands now, whereas ShipsInView relies on the
// regions already made. The projection works on a copy, so the ship is not moved.
int BOARD::IsShipInView(const SHIPCLASS& ship) const {
  Point p = camera.ToRelative(ship.position);
  return camera.Project(p, false) != 0 ? 1 : 0;
}

// Without count the search stops at the first ship found and the answer is 1 or 0.
int BOARD::ShipsInView(bool count) const {
  const int ships = ShipHdr ? ShipHdr->count : 0;
  int n = 0;
  for (int i = 0; i < ships && i < static_cast<int>(shipRegions.size()); ++i) {
    if (!shipRegions[static_cast<size_t>(i)]) continue;
    if (!count) return 1;
    ++n;
  }
  return n;
}

void BOARD::CenterOnShip(int ship) {
  if (!ShipHdr) return;
  // 255 stands for the current ship.
  if (ship == 255) ship = Status ? Status->currentShip : -1;
  if (ship < 0 || ship >= ShipHdr->count) return;
  camera.CenterOnPoint(ShipItem(ShipHdr.get(), ship)->position);
  float first = 0, second = 0;
  // While a leg is open the plotter holds its ship at a remembered screen point. That point has to
  // follow the new centre, or the next growth would pull the board back.
  if (Host().BattleScreenExists() && Host().AheadLeg(first, second))
    Host().SetPlotterShipPoint({camera.centre, camera.y2 >> 1});
}

int OffBoardArrowHover(Region*, int) { return 1; }
