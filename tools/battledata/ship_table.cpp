/*
 * Reads ship tables into records and checks that the collected records stand in the order the ship
 * file needs. Reading works line by line and stops at the first bad one, with the path and line
 * number in the message. The layout check is separate because it concerns the whole list, which
 * may come from several tables, and it relies on the campaign count having been filled in
 * beforehand.
 */
#include <cstring>
#include <fstream>
#include <sstream>

#include "sources.h"

namespace {

// A comma ends a field wherever it stands, as quotes have no meaning here. An empty field after
// the last comma is dropped, so a line that ends in a comma comes out one field short.
std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  return fields;
}

// The limits are those of int16_t, so the casts made by the caller lose nothing: 32767 passes and
// 32768 is refused.
bool ToNumber(const std::string& text, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < -32768 || v > 32767) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

bool ReadShipTable(const std::string& path, std::vector<ShipRefRecord>& records, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  int lineNumber = 0;
  // The first line that is neither empty nor a comment is dropped unread, in each table.
  bool header = true;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    if (header) {  // the column names
      header = false;
      continue;
    }
    const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
    const std::vector<std::string> f = SplitCsv(line);
    if (f.size() != 19 || f[0].size() != 1) {
      error = where + "expected 19 fields";
      return false;
    }
    // The numbers stand in fields 4 to 17, counted from 0, so v[k] comes from field 4 + k.
    int v[14];
    for (int k = 0; k < 14; ++k) {
      if (!ToNumber(f[static_cast<size_t>(4 + k)], v[k])) {
        error = where + "bad number '" + f[static_cast<size_t>(4 + k)] + "'";
        return false;
      }
    }
    ShipRefRecord r;
    r.data.kind = f[0][0];
    r.country = f[1];
    r.className = f[2];
    r.name = f[3];
    r.data.rate = static_cast<int16_t>(v[0]);
    r.data.sailRate = static_cast<int16_t>(v[1]);
    r.data.guns = static_cast<int16_t>(v[2]);
    r.data.crew = static_cast<int16_t>(v[3]);
    r.data.hull = static_cast<int16_t>(v[4]);
    for (int m = 0; m < 3; ++m) r.data.rigging[m] = static_cast<int16_t>(v[5 + m]);
    r.data.cannonPort = static_cast<int16_t>(v[8]);
    r.data.cannonStarboard = static_cast<int16_t>(v[9]);
    r.data.carronadesPort = static_cast<int16_t>(v[10]);
    r.data.carronadesStarboard = static_cast<int16_t>(v[11]);
    r.data.victoryPoints = static_cast<int16_t>(v[12]);
    r.data.costOrSlot = static_cast<int16_t>(v[13]);
    // A word as long as the array is refused too, so the copy below, which leaves out the
    // terminating zero, never reaches the last byte.
    if (f[18].size() >= sizeof r.data.quality) {
      error = where + "quality word too long";
      return false;
    }
    std::memcpy(r.data.quality, f[18].c_str(), f[18].size());
    // Each record is checked before it is appended; those of earlier lines stay in the list when a
    // later line fails.
    const std::string problem = CheckShipRefRecord(r);
    if (!problem.empty()) {
      error = where + problem;
      return false;
    }
    records.push_back(r);
  }
  return true;
}

bool CheckShipRefLayout(const ShipRefFile& file, std::string& error) {
  int campaign = 0, british = 0;
  bool usSlots[16] = {}, britishSlots[34] = {};
  bool eraTwoStarted = false;
  char lastKind = 0;
  std::string lastCountry;
  std::vector<std::string> countriesDone;
  for (const ShipRefRecord& r : file.records) {
    if (r.data.kind == 'C') {
      ++campaign;
      const int slot = r.data.costOrSlot;
      if (r.country == "American") {
        // The first British record closes the American list, so an American one after it is
        // refused even if its slot is free.
        if (british || slot < 0 || slot >= 16 || usSlots[slot]) {
          error = r.name + ": US roster slot out of order or taken";
          return false;
        }
        usSlots[slot] = true;
      } else if (r.country == "British") {
        if (slot < 0 || slot >= 34 || britishSlots[slot]) {
          error = r.name + ": British roster slot out of range or taken";
          return false;
        }
        britishSlots[slot] = true;
        ++british;
      } else {
        error = r.name + ": campaign records are American or British";
        return false;
      }
      // Campaign records leave the era and country state alone, so they do not interrupt a run of
      // classes.
      continue;
    }
    if (r.data.kind == 'R') eraTwoStarted = true;
    if (eraTwoStarted && r.data.kind != 'R') {
      error = r.name + ": an era-1 class after the first era-2 class";
      return false;
    }
    if (r.data.kind != lastKind) {
      // A nation's list runs on until another country, so an era must not end with the
      // country the next one begins with.
      if (lastKind && r.country == lastCountry) {
        error = r.name + ": the eras meet inside the " + r.country + " classes";
        return false;
      }
      // Each era begins with a clean list, so a country may have classes in both.
      countriesDone.clear();
      lastCountry.clear();
    }
    if (r.country != lastCountry) {
      // A country that returns after another has begun is an error: British, French, British fails
      // at the third.
      for (const std::string& done : countriesDone)
        if (done == r.country) {
          error = r.name + ": the " + r.country + " classes of an era must stand together";
          return false;
        }
      countriesDone.push_back(r.country);
      lastCountry = r.country;
    }
    lastKind = r.data.kind;
  }
  // With every slot in range and used once, these totals also prove that no slot is empty: 50 less
  // 34 leaves 16 records for the 16 American slots.
  if (campaign != 50 || british != 34 || file.campaignCount != 50) {
    error = "expected 16 US and 34 British campaign records";
    return false;
  }
  return true;
}
