// The board's composition order, showing it, the range tape, and the arrows to ships beyond
// the view.
#include <gtest/gtest.h>

#include <cmath>

#include "board_fixture.h"
#include "battlescreen/range_tape.h"
#include "platform/input.h"
#include "toolkit/window.h"

namespace {

// Records the hooks in the order the board calls them, with what the composite buffer shows at
// the ship's place at that moment.
class RecordingHost : public BoardHost {
 public:
  explicit RecordingHost(const BOARD*& board) : board_(board) {}
  bool BattleScreenExists() const override { return battle; }
  bool BuilderExists() const override { return builder; }
  bool PanelView() const override { return panelView; }
  bool HasPlotter() const override { return true; }
  void DrawPlannedPaths() override { Note("paths"); }
  void DrawChest() override { Note("chest"); }
  void DrawWheelLabel(int) override { Note("wheel label"); }
  void DrawBuilderSidePanel() override { Note("side panel"); }
  void DrawPanel(int) override { Note("compass"); }
  void UpdateInfo(int) override { Note("info"); }
  void SaveWheelBackground(int) override { Note("wheel background"); }
  Point PanelCorner() const override { return panel; }

  void Note(const std::string& what) {
    const platform::Surface c = platform::VBSurface(board_->compositeBuffer);
    calls.push_back(what + ":" + std::to_string(c.Row(shipAt.y)[shipAt.x]));
  }
  bool battle = true, builder = false, panelView = false;
  Point panel{300, 300};
  Point shipAt;
  std::vector<std::string> calls;

 private:
  const BOARD*& board_;
};

class CompositionTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    WriteSyntheticSheets();
    MakeShips({{1, {0, 300}, NORTH, 3}});
    MakeBoard();
    view = board.get();
    board->SetHost(&host);
    board->CreateBuffers(nullptr);
    board->SetZoom(3);
    const platform::Surface sea = platform::VBSurface(board->seaBuffer);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) sea.Row(y)[x] = 1;
    host.shipAt = board->WorldToScreen(Ship(0).position);
    // The middle of the hull, away from the marker pixels.
    host.shipAt.y += 10;
  }
  const BOARD* view = nullptr;
  RecordingHost host{view};
};

TEST_F(CompositionTest, ComposesInItsFixedOrder) {
  const platform::Surface c = platform::VBSurface(board->compositeBuffer);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) c.Row(y)[x] = 99;
  host.builder = true;
  board->Refresh(true, nullptr);
  const std::string hull = std::to_string(20 + 10 + 0);
  // The sea comes first (99 is gone), the paths under the ships, everything else over them.
  const std::vector<std::string> expected = {"paths:1",          "chest:" + hull,   "wheel label:" + hull,
                                             "side panel:" + hull, "compass:" + hull, "chest:" + hull};
  EXPECT_EQ(host.calls, expected);
  // The board is on the screen.
  EXPECT_EQ(platform::Screen().Row(host.shipAt.y)[host.shipAt.x], 20 + 10);

  // The panel view composes without chest and label and, into a window, adds the information
  // panel and the wheel's background.
  host.calls.clear();
  host.panelView = true;
  host.builder = false;
  Window window(0, 0, 639, 479, 1, 0, 0, 0, false);
  window.CreateBlastBuffer();
  board->Refresh(false, &window);
  const std::vector<std::string> windowed = {"paths:1", "compass:" + hull, "info:" + hull,
                                             "wheel background:" + hull};
  EXPECT_EQ(host.calls, windowed);
  EXPECT_EQ(platform::VBSurface(window.BlastHandle()).Row(host.shipAt.y)[host.shipAt.x], 20 + 10);

  // Without a battle screen no hook but the compass panel runs.
  host.calls.clear();
  host.battle = false;
  board->Compose();
  EXPECT_EQ(host.calls, std::vector<std::string>{"compass:" + hull});
}

TEST_F(CompositionTest, RefreshWithoutScreenOrWindowIsFatal) {
  try {
    board->Refresh(false, nullptr);
    FAIL();
  } catch (const FatalSeen& seen) {
    EXPECT_EQ(seen.text, "NO FADE WIN PASSED");
  }
}

TEST_F(CompositionTest, ABufferThatCannotBeMadeEndsTheProgramWithItsName) {
  board.reset();
  std::vector<int> taken;
  for (int h; (h = platform::VBDefine(nullptr, 1, 1)) >= 0;) taken.push_back(h);
  MakeBoard();
  try {
    board->CreateBuffers(nullptr);
    FAIL();
  } catch (const FatalSeen& seen) {
    EXPECT_EQ(seen.text, "Ocean buffer not created.\n");
  }
  for (int h : taken) platform::VBRelease(h);
}

TEST(RangeTape, LabelSitsBesideThePointerInsideItsBounds) {
  struct Case {
    int x, y, shipRow;
    Point label;
  } cases[] = {
      {200, 100, 300, {200, 85}},   // pointer above the ship: label above
      {200, 300, 100, {200, 315}},  // below: label below
      {200, 420, 100, {200, 428}},  // never below row 428
      {10, 10, 300, {40, 20}},      // pulled in from the top-left
      {600, 200, 300, {400, 185}},  // never right of column 400
      {200, 300, 300, {200, 285}},  // level with the ship counts as above
  };
  for (const Case& k : cases) EXPECT_EQ(MEASURE::LabelPoint(k.x, k.y, k.shipRow), k.label) << k.x << "," << k.y;
  EXPECT_EQ(MEASURE::Range({0, 0}, {300, 400}), 500);
  EXPECT_EQ(MEASURE::Range({10, 10}, {0, 0}), 14);
  EXPECT_EQ(MEASURE::Range({-2000000000, 0}, {2000000000, 0}), 2147483647);
}

TEST_F(CompositionTest, TapeReportsOnlyMovesAndStaysLeftOfThePanel) {
  PointerMemory last;
  MEASURE tape(*board, last);
  board->tape = &tape;
  Status->currentShip = 0;
  platform::MouseInit();
  platform::MouseMove(600, 100);
  EXPECT_EQ(tape.Draw(), 1);
  EXPECT_EQ(tape.Draw(), 0);
  EXPECT_EQ(tape.Draw(), 0);
  EXPECT_EQ(tape.pointerWorld, board->ScreenToWorld({600, 100}));
  // A second tape shares the memory: the mouse has not moved for it either.
  MEASURE other(*board, last);
  EXPECT_EQ(other.Draw(), 0);

  board->Compose();
  const platform::Surface c = platform::VBSurface(board->compositeBuffer);
  int white = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (c.Row(y)[x] == 255) {
        ASSERT_LE(x, 439);
        ++white;
      }
  EXPECT_GT(white, 50);
  platform::MouseMove(300, 100);
  EXPECT_EQ(tape.Draw(), 1);
  board->tape = nullptr;
}

TEST_F(CompositionTest, OffBoardShipsFallIntoTheirSectors) {
  board->SetViewRect(0, 439, 0, 479);
  const int32_t nearest = board->RowToDistance(479), farthest = board->RowToDistance(0);
  struct Case {
    Point at;
    int sector;
  } cases[] = {
      {{0, farthest + 100}, 0},    {{2000, farthest + 100}, 1}, {{2000, 200}, 2},  {{2000, -200}, 3},
      {{0, -200}, 4},              {{-2000, -200}, 5},          {{-2000, 200}, 6}, {{-2000, farthest + 100}, 7},
      {{0, nearest}, 4},  // exactly at the near distance in the middle: South
  };
  for (const Case& k : cases) {
    Ship(0).position = k.at;
    EXPECT_EQ(board->FindOffBoardShips(), 1);
    EXPECT_EQ(board->offBoardMask, 1 << k.sector) << k.at.x << "," << k.at.y;
    EXPECT_EQ(board->offBoardShips[static_cast<size_t>(k.sector)], 0);
  }
  // Several ships east: the last of the table wins its sector.
  MakeShips({{1, {2000, 200}}, {1, {3000, 250}}, {2, {2000, -300}}});
  board->FindOffBoardShips();
  EXPECT_EQ(board->offBoardMask, (1 << 2) | (1 << 3));
  EXPECT_EQ(board->offBoardShips[2], 1);
  EXPECT_EQ(board->offBoardShips[3], 2);
  EXPECT_EQ(board->offBoardShips[4], -1);
}

TEST_F(CompositionTest, ArrowsRingTheCompassPanelAndAreCutAtTheEdges) {
  board->offBoardMask = (1 << 0) | (1 << 5);
  const platform::Surface c = platform::VBSurface(board->compositeBuffer);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) c.Row(y)[x] = 1;
  board->DrawOffBoardArrows(board->compositeBuffer);
  // Cell k's marker (its top-left pixel) lands 17 rows above (px + 35 + dx, py + 53 + dy).
  EXPECT_EQ(c.Row(300 + 53 - 52 - 17)[300 + 35], kMarkerColour);
  EXPECT_EQ(c.Row(300 + 53 - 52 - 17)[300 + 36], 100);
  EXPECT_EQ(c.Row(300 + 53 + 50 - 17)[300 + 35 - 50], kMarkerColour);
  EXPECT_EQ(c.Row(300 + 53 + 50 - 17)[300 + 36 - 50], 105);
  int drawn = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) drawn += c.Row(y)[x] != 1;
  EXPECT_EQ(drawn, 2 * 18 * 18);
  // A panel near the corner: the arrows are cut, nothing wraps.
  host.panel = {-40, -40};
  board->offBoardMask = 0xFF;
  board->DrawOffBoardArrows(board->compositeBuffer);
  EXPECT_EQ(c.Row(479)[639], 1);
}

TEST_F(CompositionTest, ArrowRegionsSitOverTheArrowsAndMoveWithNothingElse) {
  Window window(0, 0, 639, 479, 1, 0, 0, 0, false);
  MakeBoard();
  board->SetHost(&host);
  board->CreateBuffers(&window);
  for (int k = 0; k < 8; ++k) {
    const Region* r = board->arrowRegions[static_cast<size_t>(k)];
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->id, 90 + k);
    EXPECT_EQ(r->x1, 300 + 35 + kArrowOffsets[k].x);
    EXPECT_EQ(r->y2, 300 + 53 + kArrowOffsets[k].y);
    EXPECT_EQ(window.FindById(static_cast<uint8_t>(90 + k)), r);
  }
  board.reset();
  EXPECT_EQ(window.regionCount, 0);
}

}  // namespace
