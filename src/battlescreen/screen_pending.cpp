// Stand-ins for the pieces of the battle screen that are still being built (the map view's
// input and drawing, the views and the wheel); each is removed when the real one lands.
#include "battlescreen/gamewin.h"
#include "battlescreen/world.h"

void GAMEWIN::SetButton(int, int, int) {}
void GAMEWIN::SetView(int, int x2, int, int) { panelView = x2 == gw::kPanelViewX2 ? 1 : 0; }
void GAMEWIN::MoveWheel(int, int) {}
int WheelCallback(Region*, int) { return 0; }
int WORLD::HandleInput(CtrlHeader*, WinEvent&, Window*) { return 0; }
void WORLD::NextShipOfSide(int, int) {}
void WORLD::DrawHeading() {}
void WORLD::DrawPanel(int) {}
void WORLD::Scroll(int, int, int) {}
