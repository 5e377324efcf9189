// The battle board's pictures in the game directory: each in its exact size, its sheet cells
// in the grid the board cuts them by, the see-through keys where the board reads none, and
// the sea tiling without a seam in the colours the gun flash lights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image_bytes.h"
#include "platform/pcx.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> palette;  // 768 bytes
  int At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  double Light(int x, int y) const {
    const int c = At(x, y);
    return palette[c * 3] + palette[c * 3 + 1] + palette[c * 3 + 2];
  }
};

// Reads a picture of the game directory; an empty picture when it is not there.
Picture Load(const std::string& name) {
  Picture p;
  std::ifstream in(std::string(TOLM_GAME_DIR) + "/" + name, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 769 || !platform::PcxSize(bytes, p.width, p.height)) return Picture{};
  p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
  if (platform::PcxDecode(bytes, platform::kKeepPalette, {p.pixels.data(), p.width, p.height}) != platform::kImageOk) {
    return Picture{};
  }
  p.palette.assign(bytes.end() - 768, bytes.end());
  return p;
}

struct Sheet {
  const char* name;
  int width, height;
  int cellWidth, cellHeight, columns, rows;  // 0: one picture, no grid
  int key;
};

const Sheet kSheets[] = {
    {"rate1-2d.pcx", 816, 132, 162, 130, 5, 1, 6}, {"rate2-2d.pcx", 816, 132, 162, 130, 5, 1, 6},
    {"rate3-2d.pcx", 766, 122, 152, 118, 5, 1, 6}, {"rate4-2d.pcx", 766, 122, 152, 118, 5, 1, 6},
    {"rate5-2d.pcx", 716, 113, 142, 111, 5, 1, 6}, {"rate6-2d.pcx", 681, 105, 135, 103, 5, 1, 6},
    {"rate7-2d.pcx", 636, 106, 126, 104, 5, 1, 6}, {"rate1-3d.pcx", 816, 132, 162, 130, 5, 1, 6},
    {"rate2-3d.pcx", 816, 132, 162, 130, 5, 1, 6}, {"rate3-3d.pcx", 766, 122, 152, 118, 5, 1, 6},
    {"rate4-3d.pcx", 766, 122, 152, 118, 5, 1, 6}, {"rate5-3d.pcx", 716, 113, 142, 111, 5, 1, 6},
    {"rate6-3d.pcx", 681, 105, 135, 103, 5, 1, 6}, {"rate7-3d.pcx", 636, 106, 126, 104, 5, 1, 6},
    {"sails1-5.pcx", 1121, 337, 223, 111, 5, 3, 0}, {"sails6.pcx", 636, 307, 126, 101, 5, 3, 0},
    {"sails7.pcx", 642, 382, 127, 126, 5, 3, 0},    {"sailhits.pcx", 1121, 113, 223, 111, 5, 1, 5},
    {"darrows.pcx", 153, 20, 18, 18, 8, 1, 6},      {"banners.pcx", 261, 6, 64, 4, 4, 1, 0},
    {"bulls.pcx", 73, 71, 0, 0, 0, 0, 6},           {"grapple.pcx", 73, 71, 0, 0, 0, 0, 6},
    {"surrendr.pcx", 73, 71, 0, 0, 0, 0, 6},        {"guns.pcx", 129, 49, 15, 15, 8, 3, 6},
    {"splash.pcx", 12, 133, 10, 21, 1, 6, 6},       {"explode.pcx", 41, 201, 39, 39, 1, 5, 6},
};

bool InCell(const Sheet& s, int x, int y) {
  const int cx = (x - 1) / (s.cellWidth + 1), cy = (y - 1) / (s.cellHeight + 1);
  return x >= 1 && y >= 1 && cx < s.columns && cy < s.rows && (x - 1) % (s.cellWidth + 1) < s.cellWidth &&
         (y - 1) % (s.cellHeight + 1) < s.cellHeight;
}

TEST(BoardPicturesTest, EverySheetHasItsSizeItsKeyOutsideTheCellsAndSomethingInEachCell) {
  for (const Sheet& s : kSheets) {
    SCOPED_TRACE(s.name);
    const Picture p = Load(s.name);
    ASSERT_EQ(p.width, s.width);
    ASSERT_EQ(p.height, s.height);
    if (s.columns == 0) {
      EXPECT_EQ(p.At(0, 0), s.key);  // the corner of a mark shows the ship through it
      continue;
    }
    int strays = 0;
    std::vector<int> drawn(static_cast<size_t>(s.columns * s.rows), 0);
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        if (!InCell(s, x, y)) {
          strays += p.At(x, y) != s.key;
        } else if (p.At(x, y) != s.key) {
          ++drawn[static_cast<size_t>((y - 1) / (s.cellHeight + 1) * s.columns + (x - 1) / (s.cellWidth + 1))];
        }
      }
    }
    EXPECT_EQ(strays, 0) << "pixels on the grid lines or the spare rows and columns";
    for (size_t cell = 0; cell < drawn.size(); ++cell) EXPECT_GT(drawn[cell], 0) << "cell " << cell;
  }
}

// The board copies a ship leaving out 5 and 6, and a sail hole is 6: neither may appear in a
// hull or a sail, nor black (the sails' key) in a sail.
TEST(BoardPicturesTest, ShipsAndSailsUseNoneOfTheBoardsSeeThroughColours) {
  for (const Sheet& s : kSheets) {
    const std::string name = s.name;
    const bool hull = name.rfind("rate", 0) == 0, sail = name.rfind("sails", 0) == 0;
    if (!hull && !sail) continue;
    const Picture p = Load(name);
    ASSERT_EQ(p.width, s.width) << name;
    int wrong = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        const int c = p.At(x, y);
        if (c == s.key) continue;
        wrong += c == 5 || c == 6 || (sail && c == 0);
      }
    }
    EXPECT_EQ(wrong, 0) << name;
  }
}

TEST(BoardPicturesTest, HullsGrowWithTheRateFromTheSeventhToTheFirst) {
  // The area of the hull seen broadside on (the East cell) in the raised view.
  const Sheet* rates = &kSheets[7];
  std::vector<int> area;
  for (int r = 0; r < 7; ++r) {
    const Sheet& s = rates[r];
    const Picture p = Load(s.name);
    ASSERT_EQ(p.width, s.width) << s.name;
    int n = 0;
    for (int y = 1; y <= s.cellHeight; ++y) {
      for (int x = 0; x < s.cellWidth; ++x) n += p.At(2 * (s.cellWidth + 1) + 1 + x, y) != s.key;
    }
    area.push_back(n);
  }
  for (int r = 1; r < 7; ++r) EXPECT_LT(area[r], area[r - 1]) << "rate " << r + 1;
  EXPECT_GT(area[0], 3 * area[6]);
}

// Mean brightness step between neighbouring rows (or columns) a..b, against the step across
// the wrap: a seam shows as a step much larger than the picture's own.
struct Steps {
  double inside = 0, wrap = 0;
};
Steps RowSteps(const Picture& p, int top, int bottom) {
  Steps s;
  for (int x = 0; x < p.width; ++x) {
    for (int y = top; y < bottom; ++y) s.inside += std::abs(p.Light(x, y + 1) - p.Light(x, y));
    s.wrap += std::abs(p.Light(x, top) - p.Light(x, bottom));
  }
  s.inside /= static_cast<double>(p.width) * (bottom - top);
  s.wrap /= p.width;
  return s;
}
Steps ColumnSteps(const Picture& p, int top, int bottom) {
  Steps s;
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x + 1 < p.width; ++x) s.inside += std::abs(p.Light(x + 1, y) - p.Light(x, y));
    s.wrap += std::abs(p.Light(0, y) - p.Light(p.width - 1, y));
  }
  s.inside /= static_cast<double>(p.width - 1) * (bottom - top + 1);
  s.wrap /= bottom - top + 1;
  return s;
}

TEST(BoardPicturesTest, TheSeaTilesWithoutASeamInItsBandsAndOnlyInTheColoursTheFlashLights) {
  const int bandTops[6] = {340, 235, 155, 90, 40, 0}, bandBottoms[6] = {479, 339, 234, 154, 89, 39};
  for (const char* name : {"ocn_2d1.pcx", "ocn_2d2.pcx", "ocn_2d4.pcx", "ocn_3d1.pcx", "ocn_3d2.pcx", "ocn_3d4.pcx"}) {
    SCOPED_TRACE(name);
    const Picture p = Load(name);
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 480);
    int unlit = 0;
    for (uint8_t c : p.pixels) unlit += c < 160 || c > 183 || c == 163;
    EXPECT_EQ(unlit, 0);
    const bool raised = std::string(name).find("3d") != std::string::npos;
    const int bands = raised ? 6 : 1;
    for (int b = 0; b < bands; ++b) {
      const int top = raised ? bandTops[b] : 0, bottom = raised ? bandBottoms[b] : 479;
      const Steps down = RowSteps(p, top, bottom), across = ColumnSteps(p, top, bottom);
      EXPECT_GT(down.inside, 0) << "band " << b << " is flat";
      EXPECT_LT(down.wrap, 2.0 * down.inside + 1) << "band " << b << " top and bottom do not meet";
      EXPECT_LT(across.wrap, 2.0 * across.inside + 1) << "band " << b << " left and right do not meet";
    }
  }
}


// Laid together the way the board builds a ship in the raised view, every mast of the sail
// sheets stands on its hull: the foot of each part's mast (or where the part is cut off)
// lands on the hull's picture.
TEST(BoardPicturesTest, InTheRaisedViewEveryMastStandsOnItsHull) {
  struct Part {
    int first, lastColumn, place[5][2];
  };
  struct Kind {
    const char* sheet;
    int cellWidth, cellHeight, lastRow;
    std::vector<Part> parts;
  };
  const Kind ship0{"sails1-5.pcx", 223, 111, 110,
                   {{0, 72, {{44, 121}, {65, 123}, {80, 126}, {77, 149}, {45, 146}}},
                    {74, 154, {{42, 138}, {34, 122}, {9, 118}, {22, 112}, {42, 111}}},
                    {156, 222, {{48, 169}, {21, 158}, {1, 132}, {13, 112}, {47, 112}}}}};
  const Kind ship1{"sails1-5.pcx", 223, 111, 110,
                   {{0, 72, {{44, 126}, {63, 124}, {79, 129}, {65, 146}, {45, 159}}},
                    {74, 154, {{42, 138}, {28, 132}, {8, 122}, {13, 112}, {42, 111}}},
                    {156, 222, {{48, 169}, {14, 168}, {0, 136}, {5, 116}, {47, 112}}}}};
  const Kind ship2{"sails1-5.pcx", 223, 111, 110,
                   {{0, 72, {{44, 129}, {60, 130}, {78, 139}, {66, 152}, {45, 161}}},
                    {74, 154, {{42, 146}, {27, 142}, {9, 130}, {14, 119}, {42, 125}}},
                    {156, 222, {{48, 174}, {17, 171}, {2, 146}, {5, 124}, {47, 115}}}}};
  const Kind brig{"sails6.pcx", 126, 101, 101,
                  {{0, 69, {{51, 163}, {67, 136}, {62, 141}, {69, 154}, {50, 154}}},
                   {71, 125, {{52, 134}, {43, 156}, {17, 125}, {47, 111}, {50, 101}}}}};
  const Kind cutter{"sails7.pcx", 127, 126, 125, {{0, 126, {{19, 155}, {19, 155}, {19, 155}, {19, 155}, {19, 155}}}}};
  const Kind* kinds[7] = {&ship0, &ship0, &ship1, &ship1, &ship2, &brig, &cutter};
  const int hullLeft[7] = {1, 1, 6, 6, 11, 15, 19};
  for (int rate = 1; rate <= 7; ++rate) {
    const Sheet& hullSheet = kSheets[6 + rate];
    const Picture hull = Load(hullSheet.name);
    const Kind& kind = *kinds[rate - 1];
    const Picture sails = Load(kind.sheet);
    ASSERT_EQ(hull.width, hullSheet.width);
    ASSERT_GT(sails.width, 0);
    const int hullTop = 174 - hullSheet.cellHeight + 1;
    for (int cell = 0; cell < 5; ++cell) {
      for (int setting = 0; setting < 3; ++setting) {
        for (const Part& part : kind.parts) {
          SCOPED_TRACE(std::string(hullSheet.name) + " cell " + std::to_string(cell) + " setting " +
                       std::to_string(setting) + " part at " + std::to_string(part.first));
          const int left = cell * (kind.cellWidth + 1) + 1, top = setting * (kind.cellHeight + 1) + 1;
          // The mast is the longest unbroken upright run of the part; its lower end is the foot.
          int footX = -1, footY = -1, longest = 0;
          for (int x = part.first; x <= part.lastColumn; ++x) {
            int run = 0;
            for (int y = 0; y <= std::min(kind.lastRow, kind.cellHeight - 1); ++y) {
              run = sails.At(left + x, top + y) != 0 ? run + 1 : 0;
              if (run > longest) {
                longest = run;
                footX = x;
                footY = y;
              }
            }
          }
          ASSERT_GE(footY, 0) << "an empty sail part";
          // In the ship picture, then in the hull's cell.
          const int shipX = part.place[cell][0] + footX - part.first;
          const int shipY = part.place[cell][1] - kind.lastRow + footY;
          const int cx = shipX - hullLeft[rate - 1], cy = shipY - hullTop;
          bool onHull = false;
          for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
              const int x = cx + dx, y = cy + dy;
              if (x < 0 || y < 0 || x >= hullSheet.cellWidth || y >= hullSheet.cellHeight) continue;
              onHull = onHull || hull.At(cell * (hullSheet.cellWidth + 1) + 1 + x, 1 + y) != 6;
            }
          }
          EXPECT_TRUE(onHull) << "foot at " << shipX << "," << shipY;
        }
      }
    }
  }
}


// The hole picture is laid over the sails of every rig, one row below the sail cell, with 5
// leaving the sail and 6 punching through: any other colour is drawn, so it must lie on
// canvas in every setting of every sail sheet, or it would hang in the air beside the sails.
TEST(BoardPicturesTest, ScorchRoundTheShotHolesLiesOnCanvasOfEveryRig) {
  const Picture holes = Load("sailhits.pcx");
  ASSERT_EQ(holes.width, 1121);
  struct SailSheet {
    const char* name;
    int cellWidth, cellHeight;
  };
  const SailSheet sheets[] = {{"sails1-5.pcx", 223, 111}, {"sails6.pcx", 126, 101}, {"sails7.pcx", 127, 126}};
  int scorch = 0, inAir = 0, holesPunched = 0;
  for (const SailSheet& sheet : sheets) {
    const Picture sails = Load(sheet.name);
    ASSERT_GT(sails.width, 0) << sheet.name;
    for (int cell = 0; cell < 5; ++cell) {
      for (int y = 0; y < 111; ++y) {
        for (int x = 0; x < 223; ++x) {
          const int c = holes.At(cell * 224 + 1 + x, 1 + y);
          holesPunched += c == 6 && &sheet == &sheets[0];
          if (c == 5 || c == 6) continue;
          scorch += &sheet == &sheets[0];
          bool canvas = x < sheet.cellWidth && y + 1 < sheet.cellHeight;
          for (int row = 0; row < 3 && canvas; ++row) {
            canvas = sails.At(cell * (sheet.cellWidth + 1) + 1 + x, row * (sheet.cellHeight + 1) + 1 + y + 1) != 0;
          }
          inAir += !canvas;
        }
      }
    }
  }
  EXPECT_GT(holesPunched, 100);
  EXPECT_GT(scorch, 0);
  EXPECT_EQ(inAir, 0);
}

}  // namespace
