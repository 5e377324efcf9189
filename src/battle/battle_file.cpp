/*
 * Loads a battle from a host file into the global Status, ShipHdr and SeaNet. The bytes are read
 * whole, the header tells where the newest turn record lies, and that record is decoded into local
 * objects that replace the globals only once everything has succeeded.
 */
#include "battle/battle_file.h"

#include <cctype>
#include <vector>

#include "battle/game_file_codec.h"
#include "battle/globals.h"
#include "platform/host_files.h"

namespace {

// Which game type a file is by its extension: the layouts differ by type.
int8_t TypeOfFile(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  std::string ext = dot == std::string::npos ? "" : path.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int8_t type : {kGameScenario, kGameSaved, kGameEmail, kGameCampaign})
    if (ext == GameTypeExtension(type)) return type;
  // An unknown or absent extension is read as a scenario.
  return kGameScenario;
}

}  // namespace

bool ReadBattleFile(const std::string& path, std::string& problem) {
  std::vector<uint8_t> bytes;
  const platform::ReadResult read0 = platform::ReadHostFile(path, bytes, kLargestBattleFile);
  if (read0 != platform::ReadResult::kOk) {
    problem = path + " " + platform::ReadResultText(read0);
    return false;
  }
  ByteReader in(bytes);
  GameFileHeader header;
  ReadProblem read;
  std::unique_ptr<GAMESTATUS> status;
  std::unique_ptr<SHIPCLASSHDR> ships;
  const int8_t type = TypeOfFile(path);
  // The order matters: header.newest is usable only after the header has been decoded, and the
  // seek must come before the turn record.
  if (!DecodeGameFileHeader(in, type, header, read) || !in.Seek(header.newest) ||
      !DecodeTurnRecord(in, type, status, ships, read)) {
    problem = path + " is damaged (" + read.what + ")";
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

