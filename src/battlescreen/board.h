#pragma once
// The sea board: the picture of the battle. It keeps the sea of the current zoom level, the
// composite picture that is shown, a cached picture of every ship, and the sprite sheets of
// hulls, sails, shot holes, arrows and flags. It turns world yards into board pixels through
// its camera (camera.h), draws the sea in six parallax bands with the range grid, the ships,
// the range tape and the arrows to ships beyond the view, and composes it all in one fixed
// order for every refresh. One board at a time, owned by the map view.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/point.h"
#include "battlescreen/board_host.h"
#include "battlescreen/camera.h"
#include "battlescreen/plib.h"
#include "platform/video.h"

class Region;
class Window;
class MEASURE;
struct SHIPCLASS;

// Sizes of the board's buffers.
inline constexpr int kSeaWidth = 640, kSeaHeight = 480;
inline constexpr int kShipPictureWidth = 165, kShipPictureHeight = 175;
inline constexpr int kSailBufferWidth = 223, kSailBufferHeight = 126;
// A finished ship picture shows at 83 x 88 pixels times the board's pixels per yard.
inline constexpr int kShipSpriteWidth = 83, kShipSpriteHeight = 88;

// The sprite sheets of the board.
inline constexpr int kSheetCount = 13;
inline constexpr int kSheetRate1 = 0;  // .. 6 for rate 7
inline constexpr int kSheetSails1to5 = 7;
inline constexpr int kSheetSails6 = 8;
inline constexpr int kSheetSails7 = 9;
inline constexpr int kSheetSailHits = 10;
inline constexpr int kSheetArrows = 11;
inline constexpr int kSheetBanners = 12;

// The offsets of the six sea bands, band 0 the nearest; the map view moves them as it scrolls.
struct SeaBands {
  std::array<int32_t, 6> x{};  // 0..639
  std::array<int32_t, 6> y{};  // band 0 wraps at 480 (the 2D sea), the others at their height
};

// Where the eight off-board arrows sit from the compass panel's corner, North first, clockwise.
inline constexpr Point kArrowOffsets[8] = {{0, -52}, {50, -50}, {52, 0},  {50, 50},
                                           {0, 65},  {-50, 50}, {-52, 0}, {-50, -50}};

// Region ids of the board's hover regions.
inline constexpr int kArrowRegionFirstId = 90;
inline constexpr int kShipRegionFirstId = 100;

class BOARD {
 public:
  BOARD(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int8_t shipSlots);
  ~BOARD();
  BOARD(const BOARD&) = delete;
  BOARD& operator=(const BOARD&) = delete;

  // ---- Set-up.
  // Makes the buffers, sheets, ship regions and arrow regions; a buffer that cannot be made
  // ends the program with its text.
  void CreateBuffers(Window* owner);
  void SetViewRect(int32_t x1, int32_t x2, int32_t y1, int32_t y2);
  // Reloads the hull sheets of the current view (2D or 3D).
  void LoadRateSheets();
  // 1 zoom in, 2 zoom out, 3 restore (leave the bird's-eye view or apply the level again),
  // 4 the bird's-eye view that fits every ship; anything else does nothing.
  void SetZoom(uint8_t command);
  void BirdsEyeView();

  // ---- Conversions (the camera's, at the board's state).
  int32_t DistanceToRow(int64_t distance, bool scaled) const { return camera.DistanceToRow(distance, scaled); }
  int32_t LateralToColumn(int64_t lateral, int64_t distance, bool scaled) const {
    return camera.LateralToColumn(lateral, distance, scaled);
  }
  int32_t RowToDistance(int32_t row) const { return camera.RowToDistance(row); }
  int32_t ColumnToLateral(int32_t column, int32_t row) const { return camera.ColumnToLateral(column, row); }
  float Project(Point& relative, bool write) const { return camera.Project(relative, write); }
  int IsShipInView(const SHIPCLASS& ship) const;
  // Whether any ship of the battle has a region (count 0), or how many have (count 1).
  int ShipsInView(bool count) const;
  Point ScreenToWorld(Point board) const { return camera.ScreenToWorld(board); }
  Point WorldToScreen(Point world) const { return camera.WorldToScreen(world); }
  Point CenterPoint() const { return camera.CenterPoint(); }
  // 255: the current ship.
  void CenterOnShip(int ship);
  void CenterOnPoint(Point world) { camera.CenterOnPoint(world); }
  void KeepPointAt(Point world, Point board) { camera.KeepPointAt(world, board); }

  // ---- Sea and grid, into the composite buffer.
  void DrawSea();
  void DrawGrid();
  void DrawGridRow(int32_t row, int32_t yards);
  void DrawGridLine(Point from, Point to, int32_t yards);

  // ---- Ships.
  void DrawShips();
  void MarkCurrentShip(Point board, float scale);
  void DrawShipMarker(double pixelsPerYard);
  void DrawShip(Point board, float scale, int ship);
  // 0 gunnery target, 1 grapple target, 2 out of play.
  void DrawShipIcon(int ship, int kind);
  // A ship of the playback at a world point, or its region dropped when the point is out of view.
  void MoveShipSprite(Point world, int ship);
  // A picture of a surface (its top-left width x height pixels) scaled by the projection,
  // lower-left corner at the world point's board position, skipping colour 6.
  void DrawSprite(int pictureSurface, int width, int height, Point world);

  // ---- Composition and showing.
  // Composes, then shows on the screen (toScreen) or copies into the window's off-screen
  // buffer; with neither the program ends ("NO FADE WIN PASSED"). Returns 0.
  int Refresh(bool toScreen, Window* window);
  void Compose();
  void ShowOnScreen();
  void ShowInWindow(Window* window);
  void DrawZoomLabel();
  int FindOffBoardShips();
  // -1 onto the screen, else into that surface.
  void DrawOffBoardArrows(int destination);

  // The host screens' hooks; the default draws nothing.
  BoardHost& Host() const;
  void SetHost(BoardHost* screens) { host_ = screens; }

  // ---- State (fields of the board; the map view reads and moves the scroll position and
  // the sea bands, and owns the range tape while it is on).
  Window* owner = nullptr;
  int8_t shipSlots = 0;
  Camera camera;
  SeaBands bands;
  int32_t gridSpacing = 100;
  int32_t seaBuffer = -1, compositeBuffer = -1, shipStrip = -1, shipBuffer = -1, sailBuffer = -1;
  std::vector<Region*> shipRegions;
  int8_t savedZoom = -1;
  uint8_t horizontalLineLimit = 20;
  uint8_t verticalLineShift = 4;
  std::vector<PLIB> sheets;
  int32_t sheetCount = kSheetCount;
  std::string zoomLabel;
  uint8_t offBoardMask = 0;
  uint8_t offBoardArrowsOn = 0;
  std::array<int8_t, 8> offBoardShips{-1, -1, -1, -1, -1, -1, -1, -1};
  std::array<Region*, 8> arrowRegions{};
  MEASURE* tape = nullptr;

  // The sea picture shown at a level in a view (3: 3D).
  static const char* SeaPicture(int zoom, int boardView);

 private:
  void ApplyZoomLevel();
  void LoadSeaPicture();
  void BuildShipPicture(SHIPCLASS& ship, int index);
  void PlaceShipRegion(int ship, int left, int bottom, int width, int height);
  void DropShipRegion(int ship);

  // A ship's sprite at its last size, as runs of visible pixels per row, so that drawing a ship
  // whose picture and size have not changed is a handful of span copies.
  struct SpriteRuns {
    int width = 0, height = 0;
    bool valid = false;
    std::vector<uint8_t> pixels;        // width x height, rows top first
    std::vector<int32_t> rowFirstRun;   // height + 1 entries into runs
    std::vector<std::pair<int16_t, int16_t>> runs;  // first column, length
  };
  void MakeSpriteRuns(SpriteRuns& sprite, const uint8_t* picture, int pictureStride, int w, int h);
  void DrawSpriteRuns(const SpriteRuns& sprite, int left, int bottom);

  std::vector<SpriteRuns> spriteRuns_;
  BoardHost* host_ = nullptr;
  bool hasSavedZoom_ = false;
  std::vector<uint8_t> workMemory_;  // a scaled effect picture being placed
  std::vector<uint8_t> seaMemory_, compositeMemory_, stripMemory_, shipMemory_, sailMemory_;
};

// The hover callback of the eight arrow regions: does nothing.
int OffBoardArrowHover(Region* region, int leaving);
// Draws a text at a point in the current font and colour, when it is not empty.
void DrawTextAt(const char* text, Point at);
// Whether the board shows the raised 3D view (the board view preference 3).
bool Board3D();
