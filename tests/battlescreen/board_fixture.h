#pragma once
// A sea board on the headless screen for the board's tests: the battle's ships, preferences,
// a scratch game directory, and synthetic sprite sheets in which every cell is filled with its
// own colour and carries a marker pixel in its top-left corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/globals.h"
#include "battle/hull.h"
#include "battle/fire_arcs.h"
#include "battle/sailing.h"
#include "battlescreen/board.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/pcx.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/globals.h"
#include "support/temp_dir.h"

struct ShipSpec {
  int side = 1;
  Point position;
  uint8_t heading = NORTH;
  int rate = 3;
  int nation = 1;
};

// The colour of a synthetic sheet's cell: a base per sheet plus the cell's index.
inline int CellColour(int base, int column, int row, int columns) { return base + row * columns + column; }
inline constexpr int kMarkerColour = 250;

struct FatalSeen {
  std::string text;
};

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetBackendForTest(platform::BackendKind::Headless);
    platform::ResetVideoForTest();
    platform::ResetClockForTest();
    BuildHullTables();
    BuildShortHullTables();
    InitDirectionTable();
    GameSettings = std::make_unique<GAMESETTINGS>();
    Status = std::make_unique<GAMESTATUS>();
    fatal::SetTerminateForTest([](int) { throw FatalSeen{fatal::LastFatalText()}; });
  }
  void TearDown() override {
    board.reset();
    SeaNet.reset();
    ShipHdr.reset();
    Status.reset();
    GameSettings.reset();
    fatal::SetTerminateForTest(nullptr);
    platform::ResetVideoForTest();
  }

  // Writes a w x h sheet whose cells (cw x ch with one-pixel borders) are each filled with
  // CellColour(base, ...) and marked with kMarkerColour at their top-left pixel; the border and
  // spare pixels take `border`.
  static void WriteSheet(const std::string& name, int w, int h, int cw, int ch, int columns, int rows, int base,
                         int border = 6) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h, static_cast<uint8_t>(border));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c)
        for (int y = 0; y < ch; ++y)
          for (int x = 0; x < cw; ++x) {
            const int px = c * (cw + 1) + 1 + x, py = r * (ch + 1) + 1 + y;
            if (px >= w || py >= h) continue;
            pixels[static_cast<size_t>(py) * w + px] =
                static_cast<uint8_t>(x == 0 && y == 0 ? kMarkerColour : CellColour(base, c, r, columns));
          }
    WritePicture(name, pixels, w, h);
  }
  static void WritePicture(const std::string& name, const std::vector<uint8_t>& pixels, int w, int h) {
    const std::vector<uint8_t> palette(768, 0);
    const std::vector<uint8_t> file = platform::PcxEncode(pixels.data(), w, h, palette.data());
    FILE* f = std::fopen(name.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
  }

  // Every sheet of the board and the three marks, synthetic: hull cells 20 + 5 x (rate - 1) +
  // cell; sails by mast band (rates 1-5: fore 60, main 61, mizzen 62; rate 6: 63, 64; rate 7:
  // 65); shot holes keep the sail (5) but for every fourth pixel, a hole (6); arrows 100 + k;
  // flags 110 + column; the target mark a block of 70, the grapple mark a block of 71, the
  // surrender mark all 72.
  static void WriteSyntheticSheets() {
    const int sizes[7][4] = {{816, 132, 162, 130}, {816, 132, 162, 130}, {766, 122, 152, 118}, {766, 122, 152, 118},
                             {716, 113, 142, 111}, {681, 105, 135, 103}, {636, 106, 126, 104}};
    for (int r = 1; r <= 7; ++r) {
      const int* z = sizes[r - 1];
      for (const char* view : {"2d", "3d"})
        WriteSheet("rate" + std::to_string(r) + "-" + view + ".pcx", z[0], z[1], z[2], z[3], 5, 1, 20 + 5 * (r - 1));
    }
    WriteBands("sails1-5.pcx", 1121, 337, 223, 111, {{0, 72, 60}, {73, 73, 0}, {74, 154, 61}, {155, 155, 0}, {156, 222, 62}});
    WriteBands("sails6.pcx", 636, 307, 126, 101, {{0, 69, 63}, {70, 70, 0}, {71, 125, 64}});
    WriteBands("sails7.pcx", 642, 382, 127, 126, {{0, 126, 65}});
    {
      std::vector<uint8_t> px(1121 * 113, 5);
      for (size_t i = 0; i < px.size(); i += 4) px[i] = 6;
      WritePicture("sailhits.pcx", px, 1121, 113);
    }
    WriteSheet("darrows.pcx", 153, 20, 18, 18, 8, 1, 100);
    WriteSheet("banners.pcx", 261, 6, 64, 4, 4, 1, 110, 0);
    WriteIcon("bulls.pcx", 30, 40, 70);
    WriteIcon("grapple.pcx", 10, 20, 71);
    WriteIcon("surrendr.pcx", 0, 72, 72);
    WriteSheet("guns.pcx", 129, 49, 15, 15, 8, 3, 120);
    WriteSheet("splash.pcx", 12, 133, 10, 21, 1, 6, 150);
    WriteSheet("explode.pcx", 41, 201, 39, 39, 1, 5, 160);
  }
  struct Band {
    int first, last, colour;
  };
  // Sail cells (5 x 3) whose columns take the colours of the bands.
  static void WriteBands(const std::string& name, int w, int h, int cw, int ch, const std::vector<Band>& bands) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h, 0);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 5; ++c)
        for (const Band& b : bands)
          for (int x = b.first; x <= b.last; ++x)
            for (int y = 0; y < ch; ++y) {
              const int px_ = c * (cw + 1) + 1 + x, py = r * (ch + 1) + 1 + y;
              if (px_ < w && py < h) px[static_cast<size_t>(py) * w + px_] = static_cast<uint8_t>(b.colour);
            }
    WritePicture(name, px, w, h);
  }
  // A 73 x 71 mark: colour 6 but for a square block from..to-1 of `colour`.
  static void WriteIcon(const std::string& name, int from, int to, int colour) {
    std::vector<uint8_t> px(73 * 71, 6);
    for (int y = from; y < std::min(to, 71); ++y)
      for (int x = from; x < std::min(to, 73); ++x) px[static_cast<size_t>(y) * 73 + x] = static_cast<uint8_t>(colour);
    WritePicture(name, px, 73, 71);
  }

  void MakeShips(const std::vector<ShipSpec>& ships) {
    ShipHdr = std::make_unique<SHIPCLASSHDR>(static_cast<int>(ships.size()));
    int side1 = 0;
    for (size_t i = 0; i < ships.size(); ++i) {
      SHIPCLASS& s = Ship(static_cast<int>(i));
      s.side = static_cast<int8_t>(ships[i].side);
      side1 += ships[i].side == 1;
      s.position = ships[i].position;
      s.heading = ships[i].heading;
      s.rate = static_cast<int16_t>(ships[i].rate);
      s.nation = static_cast<uint8_t>(ships[i].nation);
      s.sailSetting = 4;
      s.SetName("S" + std::to_string(i));
      s.CreatePath();
    }
    ShipHdr->side1Count = static_cast<uint8_t>(side1);
    SeaNet = std::make_unique<SEANET>();
    SeaNet->Build();
  }
  static SHIPCLASS& Ship(int i) { return *ShipItem(ShipHdr.get(), i); }

  void MakeBoard(int x2 = 639, int y2 = 479, int slots = 0) {
    board = std::make_unique<BOARD>(0, x2, 0, y2, static_cast<int8_t>(slots ? slots : ShipHdr ? ShipHdr->count : 1));
  }

  ScratchDir dir_;
  std::unique_ptr<BOARD> board;
};
