// The turn playback drawn on the board: the same battle as the silent playback, every ship in
// every frame, the shot effects in their sheets' cells, and the gun flash's palette for a frame.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board_fixture.h"
#include "battle/battle_file.h"
#include "battle/default_moves.h"
#include "battle/turn.h"
#include "battlescreen/playback_board_view.h"
#include "platform/palette.h"
#include "services/palette_tables.h"
#include "services/random.h"

namespace {

struct ShipState {
  Point position;
  uint8_t heading;
  int hull, rigging, crew;
  bool operator==(const ShipState&) const = default;
};

std::vector<ShipState> States() {
  std::vector<ShipState> out;
  for (int i = 0; i < ShipHdr->count; ++i) {
    const SHIPCLASS& s = *ShipItem(ShipHdr.get(), i);
    out.push_back({s.position, s.heading, s.current.hull, s.current.riggingTotal, s.current.crew});
  }
  return out;
}


// Counts the shot effects the playback hands to the board.
class CountingBoardView : public PlaybackBoardView {
 public:
  using PlaybackBoardView::PlaybackBoardView;
  void DrawEffect(uint8_t kind, uint8_t column, int frame, Point at) override {
    ++effects;
    PlaybackBoardView::DrawEffect(kind, column, frame, at);
  }
  int effects = 0;
};

class PlaybackViewTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    WriteSyntheticSheets();
  }
  void LoadTrafalgar() {
    std::string problem;
    ASSERT_TRUE(ReadBattleFile(std::string(TOLM_GAME_DIR) + "/SCENARIO/TOLM0008.scn", problem)) << problem;
    ASSERT_EQ(ShipHdr->count, 25);
    platform::ResetClockForTest();
    SeedRandom(7);
    AIPlaysAll = 7;
  }
  void TearDown() override {
    InstallPlaybackView(nullptr);
    AIPlaysAll = 0;
    BoardTest::TearDown();
  }
};

TEST_F(PlaybackViewTest, DrawnTurnsPlayTheSameBattleAsSilentOnes) {
  std::vector<std::vector<ShipState>> silent;
  LoadTrafalgar();
  for (int turn = 0; turn < 3; ++turn) {
    AssignDefaultMoves();
    ExecuteTurn();
    silent.push_back(States());
  }

  board.reset();
  LoadTrafalgar();
  MakeBoard();
  board->CreateBuffers(nullptr);
  board->SetZoom(3);
  board->CenterOnShip(0);
  CountingBoardView view(*board, true);
  InstallPlaybackView(&view);
  for (int turn = 0; turn < 3; ++turn) {
    AssignDefaultMoves();
    ExecuteTurn();
    EXPECT_EQ(States(), silent[static_cast<size_t>(turn)]) << "turn " << turn;
  }
  EXPECT_GT(view.framesShown, 100);
  EXPECT_GT(view.effects, 0);  // broadsides were fired, drawing on the generator
  EXPECT_EQ(view.frameMs, kHeadlessFrameMs);
}

TEST_F(PlaybackViewTest, EveryFrameShowsEveryShipInViewAndTheFramesEffects) {
  MakeShips({{1, {0, 200}, NORTH, 3}, {1, {60, 200}, EAST, 5}, {2, {-60, 250}, SOUTH, 1}});
  MakeBoard();
  board->CreateBuffers(nullptr);
  board->SetZoom(3);
  PlaybackBoardView view(*board, false);
  view.Begin();
  const platform::Surface c = platform::VBSurface(board->compositeBuffer);
  auto count = [&](int colour) {
    int n = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) n += c.Row(y)[x] == colour;
    return n;
  };
  view.DrawSea();
  view.DrawEffect(kObjGunFlash, 2, 1, {0, 100});
  view.DrawEffect(kObjSplash, 0, 3, {-100, 100});
  view.DrawEffect(kObjExplosion, 0, 2, {100, 100});
  view.DrawBall({200, 100});
  view.ShowFrame();
  EXPECT_EQ(board->ShipsInView(true), 3);
  EXPECT_GT(count(120 + 8 + 2), 100);  // smoke toward the east, second frame
  EXPECT_GT(count(150 + 3), 100);      // the splash's fourth frame
  EXPECT_GT(count(160 + 2), 1000);     // the explosion's third frame
  EXPECT_GE(count(2), 5);              // the ball
  // The next frame has only its own effects.
  view.DrawSea();
  view.ShowFrame();
  EXPECT_EQ(count(160 + 2), 0);
  EXPECT_EQ(board->ShipsInView(true), 3);
  // With every ship out of view the arrows are found.
  for (int i = 0; i < 3; ++i) Ship(i).position.x += 5000;
  view.ShowFrame();
  EXPECT_EQ(board->ShipsInView(true), 0);
  EXPECT_EQ(board->offBoardMask, 1 << 2);
  view.End();
}

TEST_F(PlaybackViewTest, AGunFlashLightsTheSeaForOneFrame) {
  MakeShips({{1, {0, 200}, NORTH, 3}});
  MakeBoard();
  board->CreateBuffers(nullptr);
  board->SetZoom(3);
  platform::SetDacs(0, 256, BuiltInTable(kBattleTable));
  PlaybackBoardView view(*board, true);
  view.Begin();
  view.FlashPalette();
  view.ShowFrame();
  EXPECT_EQ(0, std::memcmp(platform::DisplayPalette(), BuiltInTable(kFlashTable), 768));
  view.ShowFrame();
  EXPECT_EQ(0, std::memcmp(platform::DisplayPalette(), BuiltInTable(kBattleTable), 768));
  view.FlashPalette();
  view.ShowFrame();
  view.End();
  EXPECT_EQ(0, std::memcmp(platform::DisplayPalette(), BuiltInTable(kBattleTable), 768));
  EXPECT_EQ(view.flashes, 2);
}

}  // namespace
