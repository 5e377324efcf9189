// mkbattledata: builds the battle's data files from their readable sources, through the
// game's own codecs.
//   mkbattledata SHIP.REF TABLE.csv... -- SCENARIO.scn SOURCE ...
// writes ship.ref from the ship tables, then each scenario from its source (made from the
// ship.ref just written).
#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/game_file_codec.h"
#include "battle/game_setup.h"
#include "platform/host_files.h"
#include "sources.h"

namespace {

// Gives main its exit status 1 for a build that failed, apart from the 2 it returns for a wrong
// command line.
int Fail(const std::string& error) {
  std::fprintf(stderr, "mkbattledata: %s\n", error.c_str());
  return 1;
}

// The tables' records join one list in the order the tables were named, so the layout check judges
// order across tables as well as inside each. Nothing is written until both the reading and the
// check have passed.
bool MakeShipRef(const std::string& out, const std::vector<std::string>& tables, std::string& error) {
  ShipRefFile file;
  for (const std::string& table : tables)
    if (!ReadShipTable(table, file.records, error)) return false;
  // The count has to be made before the layout check, which compares it with the campaign records
  // it finds itself.
  for (const ShipRefRecord& r : file.records)
    if (r.data.kind == 'C') ++file.campaignCount;
  if (!CheckShipRefLayout(file, error)) return false;
  if (!platform::ReplaceFile(out, EncodeShipRef(file))) {
    error = "cannot write " + out;
    return false;
  }
  return true;
}

bool MakeScenario(const std::string& out, const std::string& shipRefPath, const std::string& source,
                  std::string& error) {
  ShipRefFile shipRef;
  if (!ReadShipRef(shipRefPath, shipRef, error)) return false;
  Scenario scenario;
  if (!ReadScenario(source, shipRef, scenario, error)) return false;
  GameFileHeader header;
  header.title = scenario.title;
  header.description = scenario.description;
  std::vector<uint8_t> bytes;
  ByteWriter writer(bytes);
  EncodeGameFileHeader(header, kGameScenario, writer);
  // The header has just been encoded, so the size so far is the offset at which the turn record
  // begins.
  const uint32_t newest = static_cast<uint32_t>(bytes.size());
  EncodeTurnRecord(*scenario.status, *scenario.ships, writer);
  // The header is encoded before that offset is known, so its first four bytes are filled in here,
  // low byte first: an offset of 300 (0x12C) becomes 2C 01 00 00.
  for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(newest >> (8 * i));
  if (!platform::ReplaceFile(out, bytes)) {
    error = "cannot write " + out;
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const auto split = std::find(args.begin(), args.end(), "--");
  // What follows the separator must pair up as output and source; no pairs at all is allowed and
  // builds only the ship file.
  if (args.size() < 2 || split == args.end() || (args.end() - split - 1) % 2 != 0) {
    std::fputs("usage: mkbattledata SHIP.REF TABLE.csv... -- [SCENARIO.scn SOURCE]...\n", stderr);
    return 2;
  }
  std::string error;
  const std::vector<std::string> tables(args.begin() + 1, split);
  if (!MakeShipRef(args[0], tables, error)) return Fail(error);
  for (auto it = split + 1; it != args.end(); it += 2)
    if (!MakeScenario(*it, args[0], *(it + 1), error)) return Fail(error);
  return 0;
}
