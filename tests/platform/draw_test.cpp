/*
 * Checks the drawing calls by their pixels: each test makes a small surface the target, draws on
 * it and compares the region with rows of hex digits. Colour, cursor, clip rectangle and
 * transparent colours are shared state that a call picks up from the setters before it, so the
 * order of the lines matters. Rectangles are given as left, right, top, bottom with both ends
 * included, and y grows downwards. Bitmaps and masks are placed by their lower-left corner.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/bitmap.h"
#include "platform/draw.h"

using namespace platform;
using platform_test::Rows;
using V = std::vector<std::string>;

namespace {

class Drawing : public platform_test::Headless {
 protected:
  // A 6x4 surface filled with colour 0, made the drawing target.
  int Small(int w = 6, int h = 4) {
    const int handle = VBDefine(nullptr, w, h);
    VBMakeCurrent(handle);
    return handle;
  }
};

TEST_F(Drawing, FillRectClipsToTheTargetAndClippedVariantToTheClipRect) {
  Small();
  SetColor(7);
  // Cut to columns 0 to 1 and rows 2 to 3, the part that lies on the 6x4 surface.
  FillRect(Rect{-3, 1, 2, 99});
  SetClip(Rect{3, 4, 0, 1});
  SetColor(9);
  // The target alone would allow columns 2 to 5 and rows 0 to 3; the clip rectangle narrows this
  // to columns 3 to 4 of rows 0 and 1.
  FillRectClipped(Rect{2, 100, -5, 3});
  EXPECT_EQ(Rows(Target(), 0, 0, 6, 4), (V{"000990", "000990", "770000", "770000"}));
}

TEST_F(Drawing, OutlineAndLinesIncludeBothEnds) {
  Small(6, 5);
  SetColor(1);
  OutlineRect(Rect{0, 3, 0, 2});
  SetColor(2);
  // Drawn from right to left, and still both column 5 and column 2 are set.
  DrawLine(5, 4, 2, 4);
  SetColor(3);
  DrawLine(4, 0, 5, 1);
  EXPECT_EQ(Rows(Target(), 0, 0, 6, 5), (V{"111130", "100103", "111100", "000000", "002222"}));
}

TEST_F(Drawing, DashedLinePatternStartsWithTheTopBitOfEveryLine) {
  const int h = Small(20, 2);
  (void)h;
  SetColor(5);
  DrawDashedLine(0, 0, 19, 0, 0xC0F0);  // 1100 0000 1111 0000, then again
  // 0x5555 starts 0101, so pixels 1 and 3 are set. A pattern carried on from the first line, which
  // stopped after 20 pixels, would start at its fifth bit instead.
  DrawDashedLine(0, 1, 3, 1, 0x5555);
  EXPECT_EQ(Rows(Target(), 0, 0, 20, 2), (V{"55000000555500005500", "05050000000000000000"}));
}

TEST_F(Drawing, MaskIsPlacedByItsLowerLeftPixelWithRowsBottomFirst) {
  Small(10, 4);
  SetColor(4);
  // The bottom mask row lands on y 2 and the later ones on 1 and 0. Bit 7 of the first byte is x
  // 1, so 0x81 sets x 1 and x 8.
  MoveTo(1, 2);
  const uint8_t bits[] = {0x81, 0x00,   // bottom row: leftmost and eighth pixel
                          0x00, 0x80,   // the row above: ninth pixel
                          0xFF, 0xFF};  // the top row runs off the target
  DrawMask(bits, 2, 3);
  EXPECT_EQ(Rows(Target(), 0, 0, 10, 4), (V{"0444444444", "0000000004", "0400000040", "0000000000"}));
  EXPECT_EQ(GetCursor().x, 1);  // the cursor stays
}

TEST_F(Drawing, ClippedMaskKeepsInsideTheClipRectangle) {
  Small(10, 4);
  SetColor(4);
  // Columns 2 to 5 of row 1 only: the mask's second row, on row 0, is lost whole, and the first
  // keeps four of its eight pixels.
  SetClip(Rect{2, 5, 1, 1});
  MoveTo(0, 1);
  const uint8_t bits[] = {0xFF, 0xFF};
  DrawMaskClipped(bits, 1, 2);  // rows 1 and 0
  EXPECT_EQ(Rows(Target(), 0, 0, 10, 2), (V{"0000000000", "0044440000"}));
}

TEST_F(Drawing, BitmapsAreStoredBottomRowFirstAndPlacedByTheLowerLeftCorner) {
  Small(5, 4);
  const uint8_t bitmap[] = {1, 2, 3,   // bottom row
                            4, 5, 6};  // top row
  MoveTo(3, 1);
  PutBitmap(bitmap, 3, 2);  // columns 3..5 (5 is off the surface), rows 1 and 0
  MoveTo(-1, 3);
  // Mirroring comes before the cut: the bottom row becomes 3 2 1 on columns -1 to 1, so the 3
  // falls off and 2 1 shows.
  PutBitmapMirrored(bitmap, 3, 2);
  EXPECT_EQ(Rows(Target(), 0, 0, 5, 4), (V{"00045", "00012", "54000", "21000"}));
  uint8_t back[6] = {9, 9, 9, 9, 9, 9};
  MoveTo(3, 1);
  GetBitmap(back, 3, 2);  // the column off the surface keeps its bytes
  EXPECT_EQ(std::vector<uint8_t>(back, back + 6), (std::vector<uint8_t>{1, 2, 9, 4, 5, 9}));
}

TEST_F(Drawing, TransparentPutSkipsEveryMarkedColour) {
  Small(4, 1);
  SetColor(8);
  ClearTarget();
  const uint8_t bitmap[] = {1, 2, 3, 4};
  SetTransparent(2, true);
  SetTransparent(4, true);
  // Marks are kept per colour: taking back 2 leaves 4 marked. With 3 and 4 marked, 1 and 2 are
  // drawn and the background 8 stays in the last two columns.
  SetTransparent(2, false);
  SetTransparent(3, true);
  MoveTo(0, 0);
  PutBitmapTransparent(bitmap, 4, 1);
  EXPECT_EQ(Rows(Target(), 0, 0, 4, 1), (V{"1288"}));
}

TEST_F(Drawing, CopiesPlaceTheSourceByItsLowerLeftCornerAndClip) {
  const int src = VBDefine(nullptr, 4, 3);
  VBMakeCurrent(src);
  uint8_t* p = VBSurface(src).pixels;
  for (int i = 0; i < 12; ++i) p[i] = static_cast<uint8_t>(i + 1);  // rows 1234 5678 9ABC
  const int dst = VBDefine(nullptr, 5, 4);
  VBCopy(src, Rect{1, 2, 0, 1}, dst, 3, 3);  // 2x2 block, lower-left at (3,3), one column cut
  SetTransparent(6, true);
  VBCopyTransparent(src, Rect{1, 3, 1, 1}, dst, 0, 0);  // 6 7 8 on row 0, skipping 6
  EXPECT_EQ(Rows(VBSurface(dst), 0, 0, 5, 4), (V{"07800", "00000", "00023", "00067"}));
  TransparentSet none;
  // The source is cut to its column 0; the rest keeps its place (rows 1 and 2 land on 0 and 1).
  VBCopyTransparent(src, Rect{-2, 0, 0, 2}, dst, 0, 1, none);
  // The two columns cut from the source's left still count for the placing, so 5 and 9 land in
  // column 2, the 5 over the earlier 8. With an empty set no colour is skipped.
  EXPECT_EQ(Rows(VBSurface(dst), 0, 0, 5, 2), (V{"07500", "00900"}));
}

TEST_F(Drawing, PasteGoesToTheScreen) {
  const int src = VBDefine(nullptr, 2, 2);
  VBMakeCurrent(src);
  SetColor(3);
  ClearTarget();
  // The block covers columns 638 to 639 and rows 478 to 479. Rows would give '-' for a pixel
  // outside the surface, so the digits also prove that the screen reaches that far.
  VBPaste(src, Rect{0, 1, 0, 1}, 638, 479);
  EXPECT_EQ(Rows(Screen(), 637, 477, 3, 3), (V{"000", "033", "033"}));
}

TEST_F(Drawing, SurfaceTableHoldsThirtyTwoAndReleasingTheTargetFallsBackToTheScreen) {
  std::vector<int> handles;
  for (int i = 0; i < kMaxSurfaces; ++i) handles.push_back(VBDefine(nullptr, 1, 1));
  EXPECT_EQ(handles.back(), kMaxSurfaces - 1);
  EXPECT_EQ(VBDefine(nullptr, 1, 1), -1);
  EXPECT_EQ(VBDefine(nullptr, 0, 5), -1);
  // The target itself is released next; it must not stay current once its surface is gone.
  VBMakeCurrent(handles[5]);
  EXPECT_TRUE(VBActive());
  VBRelease(handles[5]);
  EXPECT_EQ(VBCurrent(), kScreenHandle);
  // A freed slot is used again, so an old handle number can come to name a new surface.
  EXPECT_EQ(VBDefine(nullptr, 1, 1), 5);
  VBMakeCurrent(31);
  VBInit();
  EXPECT_EQ(VBCount(), 0);
  EXPECT_FALSE(VBActive());
}

TEST_F(Drawing, CallerMemoryIsDrawnInRowsTopFirst) {
  uint8_t memory[6] = {};
  VBMakeCurrent(VBDefine(memory, 3, 2));
  SetColor(1);
  PutPixel(2, 0);
  SetColor(2);
  // With rows of 3 bytes, (2,0) is byte 2 and (0,1) is byte 3.
  PutPixel(0, 1);
  EXPECT_EQ(std::vector<uint8_t>(memory, memory + 6), (std::vector<uint8_t>{0, 0, 1, 2, 0, 0}));
}

TEST_F(Drawing, CirclesAndEllipsesAreCentredOnTheCursor) {
  Small(9, 9);
  SetColor(1);
  MoveTo(4, 4);
  DrawCircle(3);
  EXPECT_EQ(Rows(Target(), 0, 0, 9, 9),
            (V{"000000000", "000111000", "001000100", "010000010", "010000010", "010000010",
               "001000100", "000111000", "000000000"}));
  SetColor(0);
  ClearTarget();
  SetColor(2);
  FillCircle(1);
  // The ellipse takes its centre from the same cursor, which no call since MoveTo has moved: radii
  // 4 and 2 reach columns 0 to 8 and rows 2 to 6.
  DrawEllipse(4, 2);
  // A negative radius draws nothing; the picture below is that of the two calls before.
  DrawCircle(-1);
  FillCircle(-3);
  EXPECT_EQ(Rows(Target(), 0, 2, 9, 5), (V{"002222200", "020020020", "200222002", "020020020", "002222200"}));
}

TEST_F(Drawing, ShapesFarOffTheTargetFinishAndDrawOnlyInside) {
  Small(4, 4);
  SetColor(6);
  // The ends lie 4000000000 apart, more than a 32-bit int holds, so the length cannot be taken in
  // plain int.
  DrawLine(-2000000000, 1, 2000000000, 1);
  MoveTo(2, 2000);
  // So near the middle of such a tall ellipse the sides stand at about x -1 and 5, both off the 4
  // columns, so the only pixels are the line's.
  DrawEllipse(3, 1000000);
  EXPECT_EQ(Rows(Target(), 0, 0, 4, 4), (V{"0000", "6666", "0000", "0000"}));
}

TEST_F(Drawing, ScaleAndReverseRows) {
  const uint8_t src[] = {1, 2, 3, 4};  // 2x2
  uint8_t big[12];
  // Each target pixel takes the source pixel at its scaled position: columns 0, 1, 2 read 0, 0, 1
  // and the four rows read 0, 0, 1, 1.
  ScaleBitmap(src, 2, 2, big, 3, 4);
  EXPECT_EQ(std::vector<uint8_t>(big, big + 12),
            (std::vector<uint8_t>{1, 1, 2, 1, 1, 2, 3, 3, 4, 3, 3, 4}));
  uint8_t rows[] = {1, 2, 3, 4, 5, 6};
  ReverseRows(rows, 2, 3);
  EXPECT_EQ(std::vector<uint8_t>(rows, rows + 6), (std::vector<uint8_t>{5, 6, 3, 4, 1, 2}));
}

// Points on the left and top edges count as inside, those on the right and bottom edges as
// outside. Thus (10,5), on the border of the two squares, belongs to the second one only, and
// neighbouring areas never both claim a point.
TEST(PointInPolygon, EdgeRuleGivesSharedEdgesToOneSideOnly) {
  const Point square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const Point next[] = {{10, 0}, {20, 0}, {20, 10}, {10, 10}};
  struct Case {
    Point p;
    bool inSquare;
  } cases[] = {{{5, 5}, true}, {{0, 5}, true}, {{10, 5}, false}, {{5, 0}, true},
               {{5, 10}, false}, {{-1, 5}, false}, {{11, 5}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(PointInPolygon(square, 4, c.p), c.inSquare) << c.p.x << "," << c.p.y;
  EXPECT_TRUE(PointInPolygon(next, 4, Point{10, 5}));
  const Point diamond[] = {{5, 0}, {10, 5}, {5, 10}, {0, 5}};
  EXPECT_TRUE(PointInPolygon(diamond, 4, Point{5, 5}));
  // Inside the diamond's bounding box but beyond its slanted edge, so a test of the box alone
  // would fail here.
  EXPECT_FALSE(PointInPolygon(diamond, 4, Point{1, 1}));
  // Two corners enclose no area.
  EXPECT_FALSE(PointInPolygon(diamond, 2, Point{5, 5}));
}

}  // namespace
