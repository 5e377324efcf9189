/*
 * Plays a scenario forward by default moves, draws the sea board off screen and saves the picture.
 * RunBoard checks the flags, loads and seeds the battle, then builds a BOARD, whose composite
 * buffer WriteBoard turns into RGB. The battle lives in the globals Status, ShipHdr and SeaNet,
 * which are released after the board is gone.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "battle/globals.h"
#include "battlescreen/board.h"
#include "commands.h"
#include "platform/png.h"
#include "platform/present.h"
#include "platform/video.h"
#include "services/palette_tables.h"
#include "services/random.h"

namespace {

int Usage() {
  std::fputs("usage: tolm-sim --scenario FILE --seed S --board OUT.png [--zoom -2..2] [--3d] [--birdseye] [--turns N]\n",
             stderr);
  return 2;
}

// The composite picture through the battle palette, written as a PNG.
bool WriteBoard(const BOARD& board, const std::string& out) {
  const platform::Surface c = platform::VBSurface(board.compositeBuffer);
  if (!c.pixels) return false;
  const uint8_t* palette = BuiltInTable(kBattleTable);
  std::vector<uint8_t> rgb(static_cast<size_t>(c.width) * c.height * 3);
  // Each pixel is an index to three palette bytes: pixel 2 with colour 5 reads palette bytes 15 to
  // 17 and fills rgb bytes 6 to 8.
  for (int i = 0; i < c.width * c.height; ++i)
    for (int k = 0; k < 3; ++k) rgb[static_cast<size_t>(i) * 3 + k] = platform::Widen6(palette[c.pixels[i] * 3 + k]);
  const std::vector<uint8_t> png = platform::PngEncodeRgb(rgb.data(), c.width, c.height);
  std::FILE* f = std::fopen(out.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // fclose stands first so that the file is closed even after a short write; its own failure, such
  // as a last flush to a full disk, counts too.
  return std::fclose(f) == 0 && written;
}

}  // namespace

int RunBoard(const SimArgs& args) {
  std::string path, out;
  long long seed = 0, turns = 0, zoom = 0;
  if (!FlagText(args, "--scenario", path) || !FlagNumber(args, "--seed", seed) || !FlagText(args, "--board", out))
    return Usage();
  if (FindFlag(args, "--turns") && (!FlagNumber(args, "--turns", turns) || turns < 0)) return Usage();
  if (FindFlag(args, "--zoom") && (!FlagNumber(args, "--zoom", zoom) || zoom < -2 || zoom > 2)) return Usage();
  if (!LoadBattleFile(path)) return 1;
  SeedRandom(static_cast<int32_t>(seed));
  // The player's preferences (the grid) are read; the view is this run's own and is put back
  // before they are written again, so the preferences file keeps what the player chose.
  if (!GameSettings) GameSettings = std::make_unique<GAMESETTINGS>();
  const uint8_t playersView = GameSettings->boardView;
  GameSettings->boardView = FindFlag(args, "--3d") ? 3 : 2;
  PlayDefaultTurns(turns, false);

  platform::VBInit();
  int result = 0;
  {
    BOARD board(0, 639, 0, 479, static_cast<int8_t>(ShipHdr->count));
    board.CreateBuffers(nullptr);
    board.SetZoom(3);
    // The sign of zoom picks the loop: 2 gives two SetZoom(1) calls, -1 one SetZoom(2), and 0
    // neither.
    for (long long z = 0; z < zoom; ++z) board.SetZoom(1);
    for (long long z = 0; z > zoom; --z) board.SetZoom(2);
    if (FindFlag(args, "--birdseye"))
      board.SetZoom(4);
    else
      board.CenterOnShip(0);
    board.Compose();
    if (!WriteBoard(board, out)) {
      std::fprintf(stderr, "tolm-sim: cannot write %s\n", out.c_str());
      // No early return here: the player's view must still be put back and the globals released.
      result = 1;
    }
  }
  GameSettings->boardView = playersView;
  GameSettings.reset();
  SeaNet.reset();
  ShipHdr.reset();
  Status.reset();
  return result;
}
