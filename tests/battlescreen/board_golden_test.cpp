// Golden frames of the sea board drawn with the game's own pictures and fonts (from the
// generated game directory): both views and the zoom levels, the bird's-eye view, a broadside
// with its effects, and ships with shot-through sails and a lost mast. Compared pixel for pixel
// and palette entry for palette entry with tests/golden/board_*.pcx; TOLM_UPDATE_GOLDEN=1
// writes them anew (see tests/golden/README.md).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "board_fixture.h"
#include "battlescreen/playback_board_view.h"
#include "platform/palette.h"
#include "services/palettes.h"
#include "services/palette_tables.h"
#include "support/golden_frame.h"

namespace {

namespace fs = std::filesystem;

const char* const kLibraries[] = {"CABN", "SCRN", "ENGLISH", "BATLWIN", "MSGBXRES", "SCENARIO", "SHIPICON", "STATSCRN"};
const char* const kFonts[] = {"GOTHIC24", "SIMPLE12", "ROYAL15", "REGAL18", "MTCORS16", "SNAME11", "COGNAC10", "TRADIT08"};

// A battle screen that shows only the map: the current ship gets its rings and name.
class MapOnlyHost : public BoardHost {
 public:
  bool BattleScreenExists() const override { return true; }
  bool PanelView() const override { return false; }
};

class BoardGoldenTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    for (const auto& entry : fs::directory_iterator(TOLM_GAME_DIR)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".FGF" || ext == ".FGI" || ext == ".nam" || ext == ".pcx" || ext == ".PCX")
        fs::copy_file(entry.path(), dir_.path() / entry.path().filename());
    }
    theSystem = std::make_unique<System>();
    theSystem->Init(kLibraries, 8, kFonts, 8);
    SetPalette(1);
  }
  void TearDown() override {
    board.reset();
    theSystem.reset();
    BoardTest::TearDown();
  }

  // A squadron near the board's middle: side 1 British, side 2 French, of several rates.
  void Squadron(uint8_t view, int zoom) {
    GameSettings->boardView = view;
    MakeShips({{1, {0, 0}, EAST, 1, 1},
               {1, {-160, 120}, NORTH_EAST, 3, 1},
               {1, {150, 170}, NORTH, 5, 1},
               {2, {80, -150}, WEST, 2, 2},
               {2, {-170, -120}, SOUTH_WEST, 4, 2},
               {2, {230, -40}, SOUTH, 6, 2},
               {2, {-250, 20}, SOUTH_EAST, 7, 2}});
    const char* names[] = {"Royal Sovereign", "Belleisle", "Naiad", "Bucentaure", "Fougueux", "Argus", "Furet"};
    for (int i = 0; i < ShipHdr->count; ++i) Ship(i).SetName(names[i]);
    Status->currentShip = 0;
    MakeBoard();
    board->SetHost(&host);
    board->CreateBuffers(nullptr);
    board->SetZoom(3);
    for (int z = 0; z < zoom; ++z) board->SetZoom(1);
    for (int z = 0; z > zoom; --z) board->SetZoom(2);
    board->CenterOnPoint({0, 0});
  }

  // The composed board as a shot NAME.pcx with the battle palette, against its golden frame.
  void Check(const std::string& name) {
    const platform::Surface c = platform::VBSurface(board->compositeBuffer);
    const std::vector<uint8_t> shot = platform::PcxEncode(c.pixels, c.width, c.height, BuiltInTable(kBattleTable));
    std::ofstream(name + ".pcx", std::ios::binary)
        .write(reinterpret_cast<const char*>(shot.data()), static_cast<std::streamsize>(shot.size()));
    golden::CheckFrame(name);
  }

  MapOnlyHost host;
};

TEST_F(BoardGoldenTest, FlatViewAtEachScale) {
  for (int zoom : {0, 2, -2}) {
    Squadron(2, zoom);
    GameSettings->grid = zoom == 0;
    board->Compose();
    Check("board_2d_zoom" + std::string(zoom < 0 ? "m" : "") + std::to_string(std::abs(zoom)));
  }
}

TEST_F(BoardGoldenTest, RaisedView) {
  Squadron(3, 0);
  board->Compose();
  Check("board_3d_zoom0");
}

TEST_F(BoardGoldenTest, BirdsEyeView) {
  Squadron(3, 0);
  board->SetZoom(4);
  board->Compose();
  Check("board_birdseye");
}

TEST_F(BoardGoldenTest, ShotThroughSailsAndALostMast) {
  Squadron(3, 1);
  Ship(0).riggingLossPct[0] = 35;
  Ship(0).riggingLossPct[1] = 60;
  Ship(0).riggingLossPct[2] = 100;
  Ship(3).riggingLossPct[1] = 100;
  Ship(3).riggingLossPct[2] = 45;
  Ship(3).boardMarks = 1;
  board->CenterOnPoint({30, -60});
  board->Compose();
  Check("board_3d_damaged");
}

TEST_F(BoardGoldenTest, BroadsideWithSmokeABallASplashAndAnExplosion) {
  Squadron(3, 1);
  board->CenterOnPoint({40, -60});
  PlaybackBoardView view(*board, false);
  view.Begin();
  view.DrawSea();
  for (int k = 0; k < 4; ++k) view.DrawEffect(kObjGunFlash, 2, k % 3, {10 + 12 * k, -8});
  view.DrawBall({50, -60});
  view.DrawEffect(kObjSplash, 0, 2, {115, -105});
  view.DrawEffect(kObjExplosion, 0, 1, {80 - 19, -150 - 19});
  view.ShowFrame();
  Check("board_3d_broadside");
  view.End();
}

}  // namespace
