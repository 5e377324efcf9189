/*
 * Turns the ship reference data into bytes and back, checks its records, and derives from them
 * what a battle ship needs. ReadShipRef loads the whole file and hands it to DecodeShipRef, which
 * verifies the counts before it makes room for records. Decoding does not judge the values; that
 * is left to CheckShipRefRecord, whose limits match the narrow fields StrengthOfRecord fills.
 * ManStationsForBattle comes after the strength is in the ship, since it divides the original
 * crew.
 */
#include "battle/ship_ref.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "battle/ship.h"
#include "platform/host_files.h"

namespace {
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
}  // namespace

std::vector<uint8_t> EncodeShipRef(const ShipRefFile& file) {
  std::vector<uint8_t> bytes;
  ByteWriter out(bytes);
  // The record count comes from the vector, but campaignCount is written as given; DecodeShipRef
  // rejects the result if it exceeds the record count.
  out.U32(static_cast<uint32_t>(file.records.size()));
  out.U32(file.campaignCount);
  for (const ShipRefRecord& r : file.records) EncodeShipRefRecord(r, out);
  return bytes;
}

bool DecodeShipRef(const std::vector<uint8_t>& bytes, ShipRefFile& file, std::string& problem) {
  ByteReader in(bytes);
  const uint32_t n = in.U32();
  const uint32_t campaign = in.U32();
  if (!in.ok()) {
    problem = "header cut short";
    return false;
  }
  // The counts are checked before the vector is sized, so a damaged header cannot demand a huge
  // allocation. A header of 5 records with 8 for the campaign fails as "record counts 5/8".
  if (n > kShipRefMaxRecords || campaign > n) {
    problem = "record counts " + std::to_string(n) + "/" + std::to_string(campaign);
    return false;
  }
  file.campaignCount = campaign;
  // From here on `file` is overwritten, so after a damaged record it holds the records before it
  // and blank ones behind.
  file.records.assign(n, ShipRefRecord{});
  for (uint32_t i = 0; i < n; ++i) {
    if (!DecodeShipRefRecord(in, file.records[i])) {
      problem = "record " + std::to_string(i) + " damaged";
      return false;
    }
  }
  return true;
}

bool ReadShipRef(const std::string& dosName, ShipRefFile& file, std::string& problem) {
  std::FILE* f = platform::OpenFile(dosName, "rb");
  if (!f) {
    problem = "cannot open " + dosName;
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[8192];
  size_t got;
  // Reading ends once 4,194,304 bytes are held, which bounds the memory a wrong file can take.
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0 && bytes.size() < (1u << 22))
    bytes.insert(bytes.end(), buffer, buffer + got);
  std::fclose(f);
  return DecodeShipRef(bytes, file, problem);
}

// Returns the first problem met, so later ones show up once the earlier are corrected. The order
// matters for the quality word, which must be known to end before its length is taken.
std::string CheckShipRefRecord(const ShipRefRecord& r) {
  const SHIPFILEFORMAT& d = r.data;
  char text[128];
  auto bad = [&](const char* what, long value) {
    std::snprintf(text, sizeof text, "%s: %s %ld", r.name.c_str(), what, value);
    return std::string(text);
  };
  if (d.rate < 1 || d.rate > 7) return bad("rate", d.rate);
  if (d.sailRate < 1 || d.sailRate > 4) return bad("sail rate", d.sailRate);
  if (d.hull < 1 || d.hull > 127) return bad("hull", d.hull);
  if (d.rigging[0] < 1 || d.rigging[0] > 127) return bad("fore mast", d.rigging[0]);
  if (d.rigging[1] < 1 || d.rigging[1] > 127) return bad("main mast", d.rigging[1]);
  // The mizzen may be 0, unlike the other two masts, which allows a ship with two masts.
  if (d.rigging[2] < 0 || d.rigging[2] > 127) return bad("mizzen mast", d.rigging[2]);
  const int masts = d.rigging[0] + d.rigging[1] + d.rigging[2];
  // Each mast may fit and the sum still not: 50 + 50 + 40 = 140 exceeds the int8_t total of
  // ShipStrength.
  if (masts > 127) return bad("mast sum", masts);
  const int16_t sides[] = {d.cannonStarboard, d.cannonPort, d.carronadesStarboard, d.carronadesPort};
  for (int16_t v : sides)
    if (v < 0 || v > 127) return bad("guns on one side", v);
  if (d.cannonStarboard + d.cannonPort > 255) return bad("cannon total", d.cannonStarboard + d.cannonPort);
  if (d.carronadesStarboard + d.carronadesPort > 255)
    return bad("carronade total", d.carronadesStarboard + d.carronadesPort);
  if (d.cannonStarboard + d.cannonPort + d.carronadesStarboard + d.carronadesPort == 0) return bad("no guns", 0);
  if (d.guns < 1) return bad("guns", d.guns);
  if (d.victoryPoints < 0 || d.victoryPoints > 255) return bad("victory points", d.victoryPoints);
  if (d.crew < 1) return bad("crew", d.crew);
  if (d.costOrSlot < 0) return bad(d.kind == 'C' ? "roster slot" : "cost", d.costOrSlot);
  // strlen and the string building below read up to the terminator, so a word that fills its array
  // without one has to be refused first.
  if (strnlen(d.quality, sizeof d.quality) == sizeof d.quality) return bad("unterminated quality word", 0);
  static const char* const kQualities[] = {"POOR", "GREEN", "AVERAGE", "CRACK", "ELITE"};
  bool knownQuality = false;
  for (const char* q : kQualities) {
    const size_t n = std::strlen(q);
    if (std::strlen(d.quality) != n) continue;
    bool same = true;
    // The quality word matches in either case, so "Green" is GREEN; the country further down must
    // match NationName exactly.
    for (size_t k = 0; k < n; ++k) same = same && Upper(d.quality[k]) == q[k];
    knownQuality = knownQuality || same;
  }
  if (!knownQuality) return r.name + ": unknown crew quality " + d.quality;
  bool knownCountry = false;
  for (int n = 0; n < 4; ++n) knownCountry = knownCountry || r.country == NationName(n);
  if (!knownCountry) return r.name + ": unknown country " + r.country;
  if (r.name.empty() || r.name.size() > 21) return bad("name length", static_cast<long>(r.name.size()));
  if (r.className.empty()) return bad("class text length", 0);
  return "";
}

int BuilderShipType(const std::string& c) {
  if (c.empty()) return -1;
  // The numbers are the indexes of ShipTypeName. Case does not matter here, and an S followed by
  // neither O nor C, or by nothing, is a SLOOP.
  switch (Upper(c[0])) {
    case 'B': return 0;
    case 'F': return 1;
    case 'S': {
      const char second = c.size() > 1 ? Upper(c[1]) : '\0';
      if (second == 'O') return 3;
      if (second == 'C') return 4;
      return 5;
    }
    default: return -1;
  }
}

int CampaignShipType(const std::string& c) {
  if (c.empty()) return -1;
  const char second = c.size() > 1 ? Upper(c[1]) : '\0';
  // Unlike in BuilderShipType, the first letter must be a capital: "so" gives -1, while "So" gives
  // 3. A T needs E or R behind it.
  switch (c[0]) {
    case 'B': return 0;
    case 'C': return 6;
    case 'F': return 1;
    case 'I': return 7;
    case 'P': return 2;
    case 'S': return second == 'O' ? 3 : (second == 'C' ? 4 : 5);
    case 'T': return second == 'E' ? 10 : (second == 'R' ? 11 : -1);
    case 'W': return 8;
    case 'X': return 9;
    default: return -1;
  }
}

ShipStrength StrengthOfRecord(const SHIPFILEFORMAT& d) {
  // Keeps the low byte and reads it as signed: 127 stays 127, but 200 would become -56. Values
  // that pass CheckShipRefRecord come through unchanged.
  auto low = [](int16_t v) { return static_cast<int8_t>(static_cast<uint8_t>(v & 0xFF)); };
  ShipStrength s;
  s.crew = d.crew;
  s.hull = low(d.hull);
  for (int m = 0; m < 3; ++m) s.rigging[m] = low(d.rigging[m]);
  s.riggingTotal = static_cast<int8_t>(static_cast<uint8_t>(s.rigging[0] + s.rigging[1] + s.rigging[2]));
  // Index 0 is port and 1 starboard, as in ShipStrength. The totals add the narrowed values, so
  // they agree with the parts stored beside them.
  s.cannon[0] = low(d.cannonPort);
  s.cannon[1] = low(d.cannonStarboard);
  s.cannonTotal = static_cast<uint8_t>(s.cannon[0] + s.cannon[1]);
  s.carronades[0] = low(d.carronadesPort);
  s.carronades[1] = low(d.carronadesStarboard);
  s.carronadeTotal = static_cast<uint8_t>(s.carronades[0] + s.carronades[1]);
  return s;
}

void ManStationsForBattle(SHIPCLASS& ship) {
  const int16_t crew = ship.original.crew;
  ship.stationMen[0] = static_cast<int16_t>(crew * 90 / 100);
  ship.stationMen[1] = 0;
  // The sails get the remainder instead of a tenth worked out separately, so no man is lost to
  // rounding: a crew of 155 gives 139 at the guns and 16 at the sails.
  ship.stationMen[2] = static_cast<int16_t>(crew - ship.stationMen[0]);
  ship.stationMen[3] = 0;
  UpdateCrewPctg(ship);
}
