/*
 * Builds the compass and telescope panel of the map view, keeps its layers in off-screen buffers
 * and draws them over the board. Init makes the regions, the buffers and the board; DrawWind and
 * DrawHeading only refill buffers, so a change shows after the next DrawPanel or CompassHover.
 * Both of those stamp the heading into the compass buffer, then lay compass, wind and telescope
 * over the piece of sea kept in panelBackBuffer. That piece must be taken from the board's
 * composite before the panel is drawn there, or the panel itself would be kept as sea.
 */
#include "battlescreen/world.h"

#include "battle/globals.h"
#include "battle/sailing.h"
#include "battlescreen/board.h"
#include "battlescreen/map_view_host.h"
#include "battlescreen/world_pictures.h"
#include "platform/bitmap.h"
#include "platform/draw.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/globals.h"
#include "toolkit/kit.h"
#include "toolkit/window.h"

namespace {

struct PanelRegionSpec {
  uint8_t id;
  int x1, y1, x2, y2;
  const char* failure;
};
// The panel's regions, relative to its corner, in the order they join the window.
constexpr PanelRegionSpec kPanelRegions[world::kPanelRegions] = {
    {world::kNorth, 30, 1, 58, 29, "Error with creating region rN"},
    {world::kSouth, 30, 59, 58, 87, "Error with creating region rS"},
    {world::kEast, 59, 30, 87, 58, "Error with creating region rE"},
    {world::kWest, 1, 30, 29, 58, "Error with creating region rW"},
    {world::kNorthEast, 59, 1, 87, 29, "Error with creating region rNE"},
    {world::kNorthWest, 1, 1, 29, 29, "Error with creating region rNW"},
    {world::kSouthEast, 59, 59, 87, 87, "Error with creating region rSE"},
    {world::kSouthWest, 1, 59, 29, 87, "Error with creating region rSW"},
    {world::kMove, 30, 30, 58, 58, "Error with creating region rMOV"},
    {world::kScope, 20, 89, 68, 101, "Error with creating region rSCOPE"},
};

// The colours the panel's pictures leave see-through over the board.
platform::TransparentSet PanelSeeThrough() {
  // Colours 6 and 14 are also the fills DrawWind and DrawHeading use for a blank layer; taken out
  // of this set, a blank layer would show as a solid square.
  platform::TransparentSet skip;
  for (int c : {214, 215, 6, 14}) skip.set(static_cast<size_t>(c));
  return skip;
}

// The screen is not a buffer that can be made current: a saved target equal to kScreenHandle is
// restored by closing the current buffer.
void RestoreTarget(int target) {
  if (target == platform::kScreenHandle)
    platform::VBClose();
  else
    platform::VBMakeCurrent(target);
}

// Follows the ids 50 to 57, not the clock: CompassHover indexes it with id - kNorth, so north-west
// (54) comes before north-east (55).
const char* const kCompassPoints[8] = {"CompN.pcx",  "CompS.pcx",  "CompE.pcx",  "CompW.pcx",
                                       "CompNW.pcx", "CompNE.pcx", "CompSW.pcx", "CompSE.pcx"};
// Runs clockwise from north and is indexed by DirIndex - 1, unlike kCompassPoints.
const char* const kWindPictures[8] = {"cc_n.pcx", "cc_ne.pcx", "cc_e.pcx", "cc_se.pcx",
                                      "cc_s.pcx", "cc_sw.pcx", "cc_w.pcx", "cc_nw.pcx"};
const char* const kHeadingPictures[8] = {"shead0.pcx", "shead1.pcx", "shead2.pcx", "shead3.pcx",
                                         "shead4.pcx", "shead5.pcx", "shead6.pcx", "shead7.pcx"};

}  // namespace

int MakeMapBuffer(int width, int height, const char* failure) {
  const int handle = platform::VBDefine(nullptr, width, height);
  if (handle < 0) ErrorExit(1, "%s", failure);
  return handle;
}

void LoadMapPicture(int buffer, const char* picture, const char* failure) {
  if (buffer < 0) ErrorExit(1, "%s", failure);
  const int target = platform::VBCurrent();
  platform::VBMakeCurrent(buffer);
  // The picture is placed at the drawing cursor, so the cursor goes to the corner after the buffer
  // has become the target.
  platform::MoveTo(0, 0);
  const int rc = kit::LoadPicture(kBattleWindowLibrary, picture, kit::kPlaceAtCursor | kit::kKeepPalette);
  // The target is put back before the result is checked, so it is restored on both outcomes.
  RestoreTarget(target);
  if (rc < 0) ErrorExit(1, "fgi_loadpcx() error %d [%s]\n", rc, picture);
}

void FillMapBuffer(int buffer, int colour) {
  const int target = platform::VBCurrent();
  // ClearTarget paints with the current colour, so that colour is saved and restored along with
  // the target.
  const int previous = platform::GetColor();
  platform::VBMakeCurrent(buffer);
  platform::SetColor(colour);
  platform::ClearTarget();
  platform::SetColor(previous);
  RestoreTarget(target);
}

WORLD::WORLD() {
  if (GameSettings) {
    switch (GameSettings->scrollSpeed) {
      case 1: scrollStep = 20; break;
      case 2: scrollStep = 32; break;
      default:
        // A speed other than 1 or 2 gets the slowest step and is written back as 0, so the
        // settings agree with the step in use.
        scrollStep = 12;
        GameSettings->scrollSpeed = 0;
        break;
    }
  }
  shipUnderCursor = Status ? Status->currentShip : -1;
}

WORLD::~WORLD() {
  for (int32_t* handle : {&compassBuffer, &windBuffer, &headingBuffer, &telescopeBuffer, &panelBackBuffer}) {
    if (*handle >= 0) platform::VBRelease(*handle);
    *handle = -1;
  }
  // The tape was built on a reference to the board, so it is deleted first. The host goes last:
  // host_ is destroyed after this body, so the board never outlives it.
  if (board) {
    delete board->tape;
    board->tape = nullptr;
  }
  delete board;
  board = nullptr;
}

void WORLD::Init(Window* window, int x1, int x2, int y1, int y2, int shipSlots) {
  owner = window;
  // Slots of panelRegions follow the table's order, not the ids: slot 4 holds north-east, id 55.
  // The corners use px and py as they are now; later moves must go through MovePanel to keep
  // regions and pictures together.
  for (int i = 0; i < world::kPanelRegions; ++i) {
    const PanelRegionSpec& r = kPanelRegions[i];
    Region* region = new (std::nothrow) Region(px + r.x1, py + r.y1, px + r.x2, py + r.y2, r.id, 0, CompassHover, 1);
    if (!region) ErrorExit(1, "%s", r.failure);
    panelRegions[i] = region;
    if (window) window->AddControl(region);
  }
  compassBuffer = MakeMapBuffer(world::kCompassSize, world::kCompassSize, "Compass buffer not created.\n");
  LoadMapPicture(compassBuffer, "Compass.pcx", "Compass buffer not created.\n");
  headingBuffer = MakeMapBuffer(world::kHeadingSize, world::kHeadingSize, "Center buffer not created.\n");
  windBuffer = MakeMapBuffer(world::kCompassSize, world::kCompassSize, "Center buffer not created.\n");
  DrawWind();
  telescopeBuffer = MakeMapBuffer(world::kScopeWidth, world::kScopeHeight, "TeleScope buffer not created.\n");
  LoadMapPicture(telescopeBuffer, "zx1.pcx", "TeleScope buffer not created.\n");
  panelBackBuffer = MakeMapBuffer(world::kPanelWidth, world::kPanelHeight, "csBack buffer not created.\n");
  board = new (std::nothrow) BOARD(x1, x2, y1, y2, static_cast<int8_t>(shipSlots));
  if (!board) ErrorExit(1, "\n      XXX 3D Board not created! XXX\n");
  host_ = std::make_unique<MapViewHost>();
  board->SetHost(host_.get());
  board->CreateBuffers(window);
  board->SetZoom(3);
  // Needs the compass buffer made above, since without a ship the heading is cut from the rose.
  DrawHeading();
  board->Refresh(false, window);
}

bool WORLD::TapeOn() const { return board && board->tape; }

void WORLD::Refresh() {
  if (board) board->Refresh(true, nullptr);
}

void WORLD::SavePanelBackground() {
  if (!board || board->compositeBuffer < 0 || panelBackBuffer < 0) return;
  // Rectangles are {x1, x2, y1, y2} with both ends included, and the destination y names the
  // bottom row. With py = 10, rows 10 to 109 land on rows 0 to 99 of the buffer.
  platform::VBCopy(board->compositeBuffer, {px, px + 87, py, py + 99}, panelBackBuffer, 0, 99);
}

void WORLD::DrawPanel(int destination) {
  if (compassBuffer < 0 || !board) return;
  const platform::TransparentSet skip = PanelSeeThrough();
  const int target = platform::VBCurrent();
  if (destination == platform::kScreenHandle) {
    kit::HiddenCursor hidden;
    // The screen route relies on a background saved earlier: it pastes that sea back first, so the
    // see-through parts do not show the previous panel.
    platform::VBPaste(panelBackBuffer, {0, 87, 0, 99}, px, py + 99);
    // Overwrites columns and rows 28 to 59 of the rose, and the stamp stays in compassBuffer until
    // its picture is loaded again.
    platform::VBCopy(headingBuffer, {0, 31, 0, 31}, compassBuffer, 28, 59);
    platform::VBCopyTransparent(compassBuffer, {0, 87, 0, 87}, platform::kScreenHandle, px, py + 87, skip);
    platform::VBCopyTransparent(windBuffer, {0, 87, 0, 87}, platform::kScreenHandle, px, py + 87, skip);
    platform::VBCopyTransparent(telescopeBuffer, {0, 47, 0, 11}, platform::kScreenHandle, px + 20, py + 99, skip);
    // Makes the screen the current target, because the zoom label is drawn on whatever target is
    // current.
    platform::VBClose();
    board->DrawZoomLabel();
  } else {
    // Reads the board's composite, not `destination`, and has to run before the layers go down on
    // that composite.
    SavePanelBackground();
    platform::VBCopy(headingBuffer, {0, 31, 0, 31}, compassBuffer, 28, 59);
    platform::VBCopyTransparent(compassBuffer, {0, 87, 0, 87}, destination, px, py + 87, skip);
    platform::VBCopyTransparent(windBuffer, {0, 87, 0, 87}, destination, px, py + 87, skip);
    platform::VBCopyTransparent(telescopeBuffer, {0, 47, 0, 11}, destination, px + 20, py + 99, skip);
    platform::VBMakeCurrent(destination);
    board->DrawZoomLabel();
  }
  RestoreTarget(target);
}

// On entry the panel is redrawn straight on the screen with the pointed-at direction lit; on
// leaving, the plain panel is rebuilt in the composite and shown with one paste. Before the map
// view, its board or the compass buffer exists it does nothing.
int CompassHover(Region* region, int leaving) {
  if (!World || !region || World->compassBuffer < 0 || !World->board) return 1;
  WORLD& w = *World;
  kit::HiddenCursor hidden;
  if (!leaving) {
    // The move and telescope regions have ids outside 50 to 57, so they redraw the panel with the
    // rose as it is.
    const int id = region->id;
    if (id >= world::kNorth && id <= world::kSouthEast)
      LoadMapPicture(w.compassBuffer, kCompassPoints[id - world::kNorth], "Compass buffer not created.\n");
    w.DrawPanel(platform::kScreenHandle);
    return 1;
  }
  const int composite = w.board->compositeBuffer;
  const platform::TransparentSet skip = PanelSeeThrough();
  const int target = platform::VBCurrent();
  platform::VBCopy(w.panelBackBuffer, {0, 87, 0, 99}, composite, w.px, w.py + 99);
  LoadMapPicture(w.compassBuffer, "Compass.pcx", "Compass buffer not created.\n");
  // Loading the plain rose wiped the heading from its middle, so it is stamped in again.
  platform::VBCopy(w.headingBuffer, {0, 31, 0, 31}, w.compassBuffer, 28, 59);
  platform::VBCopyTransparent(w.compassBuffer, {0, 87, 0, 87}, composite, w.px, w.py + 87, skip);
  platform::VBCopyTransparent(w.windBuffer, {0, 87, 0, 87}, composite, w.px, w.py + 87, skip);
  platform::VBCopyTransparent(w.telescopeBuffer, {0, 47, 0, 11}, composite, w.px + 20, w.py + 99, skip);
  platform::VBMakeCurrent(composite);
  w.board->DrawZoomLabel();
  RestoreTarget(target);
  platform::VBPaste(composite, {w.px, w.px + 87, w.py, w.py + 99}, w.px, w.py + 99);
  return 1;
}

void WORLD::DrawWind() {
  if (windBuffer < 0) return;
  // DirIndex counts from 1, and 0 stands for no wind known. A direction that is not a single
  // compass point gets the see-through fill, which leaves the rose without a wind mark.
  const int point = Status ? DirIndex(Status->windDirection) : 0;
  if (Status && IsCompassBit(Status->windDirection) && point >= 1 && point <= 8)
    LoadMapPicture(windBuffer, kWindPictures[point - 1], "Center buffer not created.\n");
  else
    FillMapBuffer(windBuffer, 6);
}

void WORLD::DrawHeading() {
  if (headingBuffer < 0) return;
  const SHIPCLASS* ship = nullptr;
  if (Status && ShipHdr && Status->currentShip >= 0 && Status->currentShip < ShipHdr->count)
    ship = &ShipHdr->ships[static_cast<size_t>(Status->currentShip)];
  if (ship && IsCompassBit(ship->heading)) {
    LoadMapPicture(headingBuffer, kHeadingPictures[DirIndex(ship->heading) - 1], "Center buffer not created.\n");
  } else if (compassBuffer >= 0) {
    // Without a ship to show (the builder's empty sea) the rose keeps its own middle rather
    // than a hole onto the sea.
    LoadMapPicture(compassBuffer, "Compass.pcx", "Compass buffer not created.\n");
    // The rose was loaded afresh just above because DrawPanel may have stamped an older heading
    // into these 32 x 32 pixels, which would otherwise be copied back.
    platform::VBCopy(compassBuffer, {28, 59, 28, 59}, headingBuffer, 0, world::kHeadingSize - 1);
  } else {
    FillMapBuffer(headingBuffer, 14);
  }
}
