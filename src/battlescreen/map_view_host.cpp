/*
 * Forwards the board's requests to the battle screen, GameWin, and the map view, World. Either may
 * be absent, so each request tests the one it needs and then does nothing or returns a neutral
 * answer. The board can thus be drawn without knowing which screens exist.
 */
#include "battlescreen/map_view_host.h"

#include "battlescreen/gamewin.h"
#include "battlescreen/globals.h"
#include "battlescreen/info_panel.h"
#include "battlescreen/world.h"
#include "battlescreen/world_pictures.h"
#include "services/globals.h"
#include "toolkit/bitmap_control.h"

bool MapViewHost::BattleScreenExists() const { return GameWin != nullptr; }
// With no battle screen the answer is true, not false.
bool MapViewHost::PanelView() const { return !GameWin || GameWin->panelView; }
bool MapViewHost::HasPlotter() const { return GameWin && GameWin->plotter; }
void MapViewHost::DrawChest() {
  if (GameWin) GameWin->DrawChest();
}
void MapViewHost::DrawWheelLabel(int destination) {
  if (GameWin) GameWin->DrawWheelLabel(destination);
}
void MapViewHost::DrawPanel(int destination) {
  if (World) World->DrawPanel(destination);
}
// The leading :: reaches the free function, whose name this method hides.
void MapViewHost::UpdateInfo(int windowBuffer) { ::UpdateInfo(windowBuffer, info::kAll); }
void MapViewHost::SaveWheelBackground(int windowBuffer) {
  if (GameWin) GameWin->SaveWheelBackground(windowBuffer);
}
Point MapViewHost::PanelCorner() const { return World ? Point{World->px, World->py} : Point{0, 0}; }
void MapViewHost::MovePanel(int32_t x, int32_t y) {
  if (World) World->MovePanel(x, y);
}
void MapViewHost::LoadTelescope(const char* picture) {
  if (World) LoadMapPicture(World->telescopeBuffer, picture, "TeleScope buffer not created.\n");
}
// 2 is the index that ShowDimensionBirdsEye sets.
bool MapViewHost::DimensionShowsBirdsEye() const { return GameWin && GameWin->Dimension && GameWin->Dimension->current == 2; }

namespace {
// The index is stored even while the control is not on view; drawing waits for the panel view and
// a parent window.
void ShowDimension(int index) {
  if (!GameWin || !GameWin->Dimension) return;
  GameWin->Dimension->SetIndex(index);
  if (GameWin->panelView && GameWin->Dimension->parent) GameWin->Dimension->Display(false);
}
}  // namespace

void MapViewHost::ShowDimensionBirdsEye() { ShowDimension(2); }
// Board view 3 gives index 1; any other view, or missing settings, gives 0.
void MapViewHost::ShowDimensionView() { ShowDimension(GameSettings && GameSettings->boardView == 3 ? 1 : 0); }
int (*MapViewHost::ShipHover() const)(Region*, int) { return ::ShipHover; }
