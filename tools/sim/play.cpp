#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "battle/default_moves.h"
#include "battle/fire_arcs.h"
#include "battle/game_file_codec.h"
#include "battle/globals.h"
#include "battle/hull.h"
#include "battle/turn.h"
#include "commands.h"
#include "platform/backend.h"
#include "services/random.h"

namespace {

// Which game type a file is by its extension: the layouts differ by type.
int8_t TypeOfFile(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  std::string ext = dot == std::string::npos ? "" : path.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int8_t type : {kGameScenario, kGameSaved, kGameEmail, kGameCampaign})
    if (ext == GameTypeExtension(type)) return type;
  return kGameScenario;
}

bool LoadBattle(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "tolm-sim: cannot open %s\n", path.c_str());
    return false;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const int8_t type = TypeOfFile(path);
  ByteReader in(bytes);
  GameFileHeader header;
  ReadProblem problem;
  std::unique_ptr<GAMESTATUS> status;
  std::unique_ptr<SHIPCLASSHDR> ships;
  if (!DecodeGameFileHeader(in, type, header, problem) || !in.Seek(header.newest) ||
      !DecodeTurnRecord(in, type, status, ships, problem)) {
    std::fprintf(stderr, "tolm-sim: %s is damaged (%s)\n", path.c_str(), problem.what.c_str());
    return false;
  }
  Status = std::move(status);
  ShipHdr = std::move(ships);
  for (SHIPCLASS& s : ShipHdr->ships)
    if (!s.path) s.CreatePath();
  SeaNet = std::make_unique<SEANET>();
  SeaNet->Build();
  return true;
}

void PrintTurn(int turn) {
  std::printf("turn %d wind %d/%d", turn, Status->windStrength, Status->windDirection);
  for (int i = 0; i < ShipHdr->count; ++i) {
    const SHIPCLASS& s = *ShipItem(ShipHdr.get(), i);
    std::printf(" | %d (%d,%d) h%d hull %d rig %d crew %d guns %d+%d st %d", i, s.position.x, s.position.y, s.heading,
                s.current.hull, s.current.riggingTotal, s.current.crew, s.current.cannonTotal,
                s.current.carronadeTotal, s.state);
  }
  std::printf("\n");
}

void PrintResult() {
  int inPlay[3] = {0, 0, 0}, out[3] = {0, 0, 0}, won[3] = {0, 0, 0};
  for (int i = 0; i < ShipHdr->count; ++i) {
    const SHIPCLASS& s = *ShipItem(ShipHdr.get(), i);
    const int side = s.side == 1 ? 1 : 2;
    (s.state == 1 ? inPlay : out)[side]++;
    won[3 - side] += ShipVictoryPoints(s);  // what a ship yields goes to the other side
  }
  std::printf("result");
  for (int side : {1, 2})
    std::printf(" | side %d: %d in play, %d struck, %d points", side, inPlay[side], out[side], won[side]);
  std::printf("\n");
}

}  // namespace

int RunPlay(const SimArgs& args) {
  std::string path;
  long long seed = 0, turns = 0;
  if (!FlagText(args, "--scenario", path) || !FlagNumber(args, "--seed", seed) ||
      !FlagNumber(args, "--turns", turns) || turns < 0) {
    std::fputs("usage: tolm-sim --scenario FILE --seed S --turns N\n", stderr);
    return 2;
  }
  // Virtual time: a turn plays in an instant, the same way every run.
  platform::SetBackendForTest(platform::BackendKind::Headless);
  BuildHullTables();
  BuildShortHullTables();
  InitDirectionTable();
  if (!LoadBattle(path)) return 1;
  SeedRandom(static_cast<int32_t>(seed));
  AIPlaysAll = 7;  // nobody is there to read the notices

  uint8_t farApart = 0;
  for (long long n = 0; n < turns && Status->running; ++n) {
    const int turn = Status->turn;
    AssignDefaultMoves();
    ExecuteTurn();
    GameOverTest(farApart);
    if (Status->running) {
      ++Status->turn;
      if (Status->turn % 5 == 0 && ChangeWind() > 0) ResolveTakenAback();
    }
    PrintTurn(turn);
  }
  PrintResult();
  SeaNet.reset();
  ShipHdr.reset();
  Status.reset();
  return 0;
}
