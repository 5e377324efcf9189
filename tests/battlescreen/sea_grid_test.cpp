// The sea's band copies with their wrapping offsets, and the range grid over it.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "platform/draw.h"

namespace {

class SeaTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    MakeShips({{1, {0, 0}}});
    MakeBoard();
    board->CreateBuffers(nullptr);
  }
  // Fills the sea picture with a colour per column or per row (mod 250).
  void PaintSea(bool byColumn) {
    const platform::Surface sea = platform::VBSurface(board->seaBuffer);
    for (int y = 0; y < sea.height; ++y)
      for (int x = 0; x < sea.width; ++x) sea.Row(y)[x] = static_cast<uint8_t>((byColumn ? x : y) % 250);
  }
  int At(int x, int y) const { return platform::VBSurface(board->compositeBuffer).Row(y)[x]; }
};

TEST_F(SeaTest, HorizontalOffsetWrapsTheSeaAtItsWidth) {
  PaintSea(true);
  board->bands.x[0] = 200;
  board->DrawSea();
  EXPECT_EQ(At(0, 100), 200);
  EXPECT_EQ(At(439, 100), 639 % 250);
  EXPECT_EQ(At(440, 100), 0);  // picture column 0
  EXPECT_EQ(At(639, 100), 199);
}

TEST_F(SeaTest, VerticalOffsetShiftsEachBandWithinItself) {
  PaintSea(false);
  struct Case {
    uint8_t view;
    int row, sourceRow;
  } cases[] = {
      {2, 150, 0}, {2, 149, 479 % 250}, {2, 479, 329 % 250},  // 2D: one band wrapping at 480
      {3, 350, 340}, {3, 349, 479}, {3, 340, 470},              // 3D: band 0 wraps at 140
      {3, 479, 469},
  };
  board->bands.y[0] = 150;
  for (const Case& k : cases) {
    GameSettings->boardView = k.view;
    board->DrawSea();
    EXPECT_EQ(At(300, k.row), k.sourceRow % 250) << "view " << int(k.view) << " row " << k.row;
  }
}

TEST_F(SeaTest, FarBandsMoveByTheirOwnOffsets) {
  PaintSea(true);
  GameSettings->boardView = 3;
  board->bands.x = {0, 10, 20, 30, 40, 50};
  board->DrawSea();
  const int rows[6] = {400, 300, 200, 100, 60, 20};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(At(5, rows[k]), 5 + 10 * k) << "band " << k;
}

TEST_F(SeaTest, GridLinesLieOnWholeMultiplesOfTheSpacing) {
  const platform::Surface sea = platform::VBSurface(board->seaBuffer);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) sea.Row(y)[x] = 1;
  GameSettings->grid = 1;

  board->SetZoom(3);
  board->camera.sy = -30;
  board->DrawSea();
  EXPECT_EQ(At(10, 479 - 70), 158);
  EXPECT_EQ(At(10, 479 - 69), 1);
  EXPECT_EQ(At(10, 479 - 170), 158);

  // Level 1: 25-yard lines, every fourth on a hundred yards.
  board->SetZoom(1);
  board->camera.sy = 0;
  board->camera.sx = 0;
  board->DrawSea();
  const int expected[5] = {158, 153, 153, 153, 158};
  for (int k = 1; k < 5; ++k) EXPECT_EQ(At(10, 479 - 50 * k), expected[k]) << k;
  EXPECT_EQ(At(board->camera.centre, 10), 158);       // the vertical line through yard 0
  EXPECT_EQ(At(board->camera.centre + 50, 10), 153);  // 25 yards east

  // The grid stays inside the view: nothing past column x2.
  const platform::Surface composite = platform::VBSurface(board->compositeBuffer);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) composite.Row(y)[x] = 1;
  board->SetViewRect(0, 439, 0, 479);
  board->DrawSea();
  for (int x = 440; x < 640; ++x) ASSERT_EQ(At(x, 479 - 100), 1) << x;
}

}  // namespace
