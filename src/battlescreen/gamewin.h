#pragma once
// The battle screen: its window, the command panel with its buttons and regions, the steering
// wheel, the two views (panel view and map-only view) and the turn sequence that uses them.
#include <cstdint>
#include <string>
#include <vector>

class Button;
class CtrlHeader;
class msBitmap;
class Region;
class Window;
class ASSIGN_MOVE;

// Control ids of the battle window.
namespace gw {
inline constexpr uint8_t kShipInfo = 1, kDimension = 2, kAIgControl = 3, kAImControl = 4, kOptions = 5,
                         kEndTurn = 6, kRake = 7, kGrapple = 8, kSave = 9, kQuit = 10;
inline constexpr uint8_t kPtShot = 11, kStShot = 12, kPtGun = 13, kStGun = 14, kHull = 15, kRigging = 16,
                         kBall = 17, kRange = 18, kCrewArea = 19, kTopSail = 20, kMidSail = 21, kBotSail = 22;
inline constexpr uint8_t kWheelFirst = 23, kWheelAhead = 23, kWheelStbdTurn = 24, kWheelBack = 25,
                         kWheelTack135 = 26, kWheelTack180 = 27, kWheelTack225 = 28, kWheelUnBack = 29,
                         kWheelPortTurn = 30, kWheelCancel = 31, kWheelLast = 31;
inline constexpr uint8_t kChest = 59, kRope = 60, kStadimeter = 62;
// A ship's click region on the board has the id kShipRegionBase + ship index.
inline constexpr uint8_t kShipRegionBase = 100;
// Which of the four order buttons GAMEWIN::SetButton sets.
inline constexpr int kButtonGunnery = 0, kButtonHelm = 1, kButtonRake = 2, kButtonGrapple = 3;
// The two view rectangles' right columns.
inline constexpr int kPanelViewX2 = 439, kMapViewX2 = 639;
// Where the wheel stands in the panel view.
inline constexpr int kWheelHomeX = 510, kWheelHomeY = 291;
}  // namespace gw

class GAMEWIN {
 public:
  // Ends the program when a map view already exists.
  GAMEWIN();
  // Deletes the plotter, the buffers, the map view (and its board) and the window; stops sound.
  ~GAMEWIN();
  GAMEWIN(const GAMEWIN&) = delete;
  GAMEWIN& operator=(const GAMEWIN&) = delete;

  // Builds the screen, fades it in and loads the first ship into the plotter.
  void Init();
  // Runs the battle until it is over or left; sets the mode of GameSetup back to 5.
  void Run();

  // Puts the panel's controls into the window (first: the call from Init).
  void AddControls(bool first);
  // Takes them out for the map-only view.
  void RemoveControls();
  // The controls the map-only view takes out of the window.
  std::vector<CtrlHeader*> PanelControls() const;
  // (0, 439, 0, 479) the panel view, (0, 639, 0, 479) the map-only view; any other rectangle
  // only changes the board's view rectangle.
  void SetView(int x1, int x2, int y1, int y2);
  // The chest picture into the board's composite buffer (the map-only view's way back).
  void DrawChest();
  // Sets one of the four order buttons (gw::kButtonGunnery..kButtonGrapple) and, in the panel
  // view, draws it on the screen or (intoBuffer) into the current off-screen buffer.
  void SetButton(int which, int on, int intoBuffer);
  // The wheel and its label on the screen (-1) or into an off-screen buffer.
  void DrawWheelLabel(int target);
  void SaveWheelBackground(int surface);
  // Moves the wheel's centre and its nine regions; (-1, -1) lets the player drag it.
  void MoveWheel(int x, int y);

  Button* shipinfo = nullptr;
  Button* AIgControl = nullptr;
  Button* AImControl = nullptr;
  Button* Options = nullptr;
  Button* EndTurn = nullptr;
  Button* Rake = nullptr;
  Button* Grapple = nullptr;
  Button* Save = nullptr;
  Button* Quit = nullptr;
  Region* rPtShot = nullptr;
  Region* rStShot = nullptr;
  Region* rPtGun = nullptr;
  Region* rStGun = nullptr;
  Region* rTopSail = nullptr;
  Region* rMidSail = nullptr;
  Region* rBotSail = nullptr;
  Region* rCrewArea = nullptr;
  Region* rBall = nullptr;
  Region* rRange = nullptr;
  Region* rHUL = nullptr;
  Region* rRIG = nullptr;
  Region* rCHEST = nullptr;
  Region* rROPE = nullptr;
  uint8_t panelView = 1;     // 1 panel view, 0 map-only view
  uint8_t farApartTurns = 0; // turns the two sides have stayed far apart
  Window* WIN = nullptr;     // owned
  Region* rW[8] = {};        // the wheel's order sectors rW0..rW7
  Region* rWC = nullptr;     // the wheel's hub: Cancel
  Button* stadimeter = nullptr;
  msBitmap* Dimension = nullptr;
  int32_t dimensionImages[3] = {146, 155, 164};
  // The order shown over the wheel. A string: "UnBack (-10)" must show whole.
  std::string wheelLabel;
  // The wheel region the mouse entered last, for a redraw called without a region.
  uint8_t lastWheelRegion = 0;
  int32_t chestBuffer = -1;      // 37 x 86
  int32_t wheelBuffer = -1;      // 118 x 125
  int32_t wheelBackBuffer = -1;  // 118 x 125
  int32_t wheelX = gw::kWheelHomeX, wheelY = gw::kWheelHomeY;
  ASSIGN_MOVE* plotter = nullptr;  // owned; null between a turn's resolution and the next set-up

  // ---- The turn sequence and the panel's orders (gamewin_turns.cpp, gamewin_orders.cpp).
  // What the End Turn button does (the button itself is the field EndTurn): 1 when the battle
  // screen is to be left, the battle being over or an e-mail game handed over.
  uint8_t EndTurnSequence();
  // The running flag after the turn has been played out.
  uint8_t ResolveTurn();
  void GameOverTest();
  // The dimmed hand-over screen "Confirm Player 1" / "Confirm Player 2".
  void ConfirmPlayer(int player);
  void ToggleGrapple();
  void SetSails(int id);
  void OpenCrewScreen();
  void SetAim(int id);
  int SelectBroadside(int id);
  void SelectShot(int id, int buttons);
  void EnterGunRange();
  void DragGunRange();
};

// Hover callbacks of the panel regions, of the ships' click regions and of the wheel regions.
int PanelHover(Region* region, int leaving);
int ShipHover(Region* region, int leaving);
int WheelCallback(Region* region, int leaving);

// The side screens' hooks into the running battle screen (GameWin): set by GAMEWIN::Init,
// taken away again by ~GAMEWIN.
void InstallSideScreenHooks();
void RemoveSideScreenHooks();

class WORLD;
extern WORLD* World;  // the map view, owned by the battle screen or the scenario builder
