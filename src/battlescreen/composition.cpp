// Showing the board: every refresh composes the whole board in one fixed order (sea and grid,
// planned paths, ships, range tape, the map-only view's chest and wheel label, the builder's
// side panel, the compass panel on top) and then pastes it to the screen or copies it into a
// window that is being built off screen.
#include "battle/globals.h"
#include "battlescreen/board.h"
#include "battlescreen/range_tape.h"
#include "platform/bitmap.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/font.h"
#include "toolkit/kit.h"
#include "toolkit/window.h"

namespace {

constexpr int kZoomFont = 6;  // COGNAC10

// Runs a host hook with the composite buffer as the drawing target.
template <typename Hook>
void IntoComposite(int composite, Hook hook) {
  platform::VBMakeCurrent(composite);
  hook();
  platform::VBClose();
}

}  // namespace

int BOARD::Refresh(bool toScreen, Window* window) {
  Compose();
  if (toScreen)
    ShowOnScreen();
  else if (window)
    ShowInWindow(window);
  else
    ErrorExit(1, "NO FADE WIN PASSED");
  return 0;
}

void BOARD::Compose() {
  BoardHost& host = Host();
  DrawSea();
  if (host.BattleScreenExists() && host.HasPlotter()) IntoComposite(compositeBuffer, [&] { host.DrawPlannedPaths(); });
  DrawShips();
  if (tape) tape->Draw();
  if (host.BattleScreenExists() && !host.PanelView()) {
    IntoComposite(compositeBuffer, [&] { host.DrawChest(); });
    host.DrawWheelLabel(compositeBuffer);
  }
  if (host.BuilderExists()) IntoComposite(compositeBuffer, [&] { host.DrawBuilderSidePanel(); });
  host.DrawPanel(compositeBuffer);
}

void BOARD::ShowOnScreen() {
  BoardHost& host = Host();
  kit::HiddenCursor hidden;
  if (host.BattleScreenExists() && !host.PanelView() && host.HasPlotter())
    IntoComposite(compositeBuffer, [&] { host.DrawChest(); });
  if (offBoardMask != 0 && offBoardArrowsOn) DrawOffBoardArrows(compositeBuffer);
  if (compositeBuffer >= 0) platform::VBPaste(compositeBuffer, {0, camera.x2, 0, camera.y2}, 0, camera.y2);
}

void BOARD::ShowInWindow(Window* window) {
  BoardHost& host = Host();
  const int buffer = window ? window->BlastHandle() : -1;
  if (buffer < 0 || compositeBuffer < 0) return;
  platform::VBCopy(compositeBuffer, {0, camera.x2, 0, camera.y2}, buffer, 0, camera.y2);
  if (host.BattleScreenExists() && host.PanelView()) {
    host.UpdateInfo(buffer);
    host.SaveWheelBackground(buffer);
  }
  if (host.BattleScreenExists() && offBoardMask != 0) DrawOffBoardArrows(buffer);
}

void BOARD::DrawZoomLabel() {
  if (zoomLabel.empty()) return;
  const Point panel = Host().PanelCorner();
  kit::SelectFont(kZoomFont);
  FontJustify(0, 0);
  platform::SetColor(0);
  DrawTextAt(zoomLabel.c_str(), {panel.x + 41, panel.y + 93});
  platform::SetColor(255);
  DrawTextAt(zoomLabel.c_str(), {panel.x + 42, panel.y + 94});
}

void DrawTextAt(const char* text, Point at) {
  if (!text || !*text) return;
  platform::MoveTo(at.x, at.y);
  FontPrint(text, static_cast<int>(std::char_traits<char>::length(text)));
}
