#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "battle/fire_arcs.h"
#include "battle/game_file_codec.h"
#include "battle/globals.h"
#include "battle/hull.h"
#include "commands.h"
#include "platform/backend.h"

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

}  // namespace

bool LoadBattleFile(const std::string& path) {
  // Virtual time: a turn plays in an instant, the same way every run.
  platform::SetBackendForTest(platform::BackendKind::Headless);
  BuildHullTables();
  BuildShortHullTables();
  InitDirectionTable();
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

