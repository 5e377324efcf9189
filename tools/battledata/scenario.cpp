/*
 * Turns a scenario source of 'key: value' lines into a game status and a set of ships ready to be
 * encoded. The lines are first parsed into plain ship entries that point at their classes in the
 * given ship file. Checks that need the whole source, such as side sizes, distinct rates and
 * headings against the wind, run only after the last line. The ships are then sorted by side and
 * built from their class records, with the values from their own lines laid on top. Every failure
 * returns false with a message naming the source.
 */
#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "battle/game_file.h"
#include "battle/sailing.h"
#include "sources.h"

namespace {

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// getline yields no field after a final separator, so one is added by hand: "a|b|" gives "a", "b"
// and "". Separators standing together give empty parts, and an empty string gives no parts.
std::vector<std::string> Split(const std::string& s, char by) {
  std::vector<std::string> parts;
  std::stringstream in(s);
  std::string part;
  while (std::getline(in, part, by)) parts.push_back(Trim(part));
  if (!s.empty() && s.back() == by) parts.emplace_back();
  return parts;
}

// Each point is one bit, clockwise from N = 1 through E = 4 to NW = 128. Zero means the text is no
// compass point, and the callers use it as their error test; the match is exact, capitals
// included.
uint8_t CompassFromText(const std::string& t) {
  static const char* const kPoints[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  for (int i = 0; i < 8; ++i)
    if (t == kPoints[i]) return static_cast<uint8_t>(1u << i);
  return 0;
}

// Succeeds only if the whole text is a decimal number, so "12a" fails; v is overwritten even then.
bool ToInt(const std::string& t, long& v) {
  char* end = nullptr;
  v = std::strtol(t.c_str(), &end, 10);
  return !t.empty() && *end == '\0';
}

// The record the scenario builder makes for a new ship of class `c` (its index `classIndex`).
void SetUpShip(SHIPCLASS& s, const ShipRefRecord& c, int classIndex) {
  const SHIPFILEFORMAT& d = c.data;
  s.guns = d.guns;
  s.victoryPoints = d.victoryPoints;
  s.rate = d.rate;
  s.sailRate = d.sailRate;
  s.classIndex = static_cast<uint8_t>(classIndex);
  s.redraw = static_cast<uint8_t>(s.redraw + 1);
  s.state = 1;
  s.grappleTarget = -1;
  s.grappleFailures = 0;
  s.fouledWith.reset();
  s.sailSetting = 1;
  s.aiControl = 0;
  // A class without a country is given the nation of the letter A.
  s.nation = NationFromLetter(c.country.empty() ? 'A' : c.country[0]);
  const int type = BuilderShipType(c.className);
  // A negative type leaves the ship's type as it was.
  if (type >= 0) s.type = static_cast<uint8_t>(type);
  s.crewQuality = CrewQualityFromLetter(d.quality[0]);
  // The current strength begins as a copy of the original, so a new ship enters undamaged.
  s.original = StrengthOfRecord(d);
  s.current = s.original;
  ManStationsForBattle(s);
  s.CreatePath();
}

// One parsed ship line, kept until the whole source has been checked. The class pointer refers
// into the ship file's records, so these must stay in place until the ships are built. A quality
// of 0 means the class's own quality stands.
struct ShipLine {
  int side = 0;
  int classIndex = -1;
  const ShipRefRecord* cls = nullptr;
  std::string name;
  Point position;
  uint8_t heading = 0;
  uint8_t quality = 0;
};

}  // namespace

// Title and description are stored while reading, so a failed call may leave them changed; status
// and ships are handed over only at the very end.
bool ReadScenario(const std::string& path, const ShipRefFile& shipRef, Scenario& scenario, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  auto status = std::make_unique<GAMESTATUS>();
  status->currentShip = 0;
  status->side = 1;
  status->opponent = kOpponentComputer;
  status->running = 1;
  status->emailToggle = 1;
  status->helmMethod = 1;
  status->turn = 1;
  std::vector<ShipLine> lines;
  // Starting with one empty paragraph means there is a last one to append to from the first line
  // on.
  std::vector<std::string> paragraphs(1);
  bool inBackground = false, haveWind = false;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
    // Once the background has begun, every further line is text, even one with a colon or a
    // leading '#', so this key must come last.
    if (inBackground) {
      const std::string text = Trim(line);
      if (text.empty()) {
        // A break is added only after a paragraph that has text, so several blank lines count as
        // one.
        if (!paragraphs.back().empty()) paragraphs.emplace_back();
      } else {
        paragraphs.back() += (paragraphs.back().empty() ? "" : " ") + text;
      }
      continue;
    }
    if (Trim(line).empty() || line[0] == '#') continue;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      error = where + "expected 'key: value'";
      return false;
    }
    const std::string key = Trim(line.substr(0, colon));
    const std::string value = Trim(line.substr(colon + 1));
    long n = 0;
    if (key == "title") {
      scenario.title = value;
    } else if (key == "wind") {
      const std::vector<std::string> w = Split(value, ' ');
      if (w.size() != 2 || !ToInt(w[0], n) || n < 0 || n > 7 || !CompassFromText(w[1])) {
        error = where + "wind is a strength 0..7 and a compass point";
        return false;
      }
      status->windStrength = static_cast<int8_t>(n);
      status->windDirection = CompassFromText(w[1]);
      haveWind = true;
    } else if (key == "change") {
      if (!ToInt(value, n) || n < 1 || n > 6) {
        error = where + "the wind-change threshold is 1..6";
        return false;
      }
      status->windThreshold = static_cast<int8_t>(n);
    } else if (key == "ship") {
      const std::vector<std::string> f = Split(value, '|');
      long x = 0, y = 0, side = 0;
      // The quality field may be empty but its separator must be there, since nine fields are
      // required.
      if (f.size() != 9 || !ToInt(f[0], side) || (side != 1 && side != 2) || !ToInt(f[5], x) || !ToInt(f[6], y) ||
          f[1].size() != 1) {
        error = where + "ship: side | era | country | class | name | x | y | heading | quality";
        return false;
      }
      ShipLine s;
      s.side = static_cast<int>(side);
      s.name = f[4];
      s.position = Point{static_cast<int32_t>(x), static_cast<int32_t>(y)};
      s.heading = CompassFromText(f[7]);
      if (!f[8].empty()) s.quality = CrewQualityFromLetter(f[8][0]);
      // The index counts builder classes only, because campaign records are skipped without
      // raising it: with 50 campaign records in front, the 53rd record has index 2.
      int index = 0;
      for (const ShipRefRecord& r : shipRef.records) {
        if (r.data.kind == 'C') continue;
        if (r.data.kind == f[1][0] && r.country == f[2] && r.name == f[3]) {
          s.cls = &r;
          s.classIndex = index;
          break;
        }
        ++index;
      }
      if (!s.cls || !s.heading || s.name.empty() || s.name.size() > 21) {
        error = where + "unknown class, bad heading or bad name";
        return false;
      }
      lines.push_back(s);
    } else if (key == "background") {
      inBackground = true;
    } else {
      error = where + "unknown key " + key;
      return false;
    }
  }
  // A paragraph break is the byte 13, as the background editor stores a line break.
  if (paragraphs.back().empty()) paragraphs.pop_back();
  scenario.description.clear();
  for (size_t i = 0; i < paragraphs.size(); ++i) scenario.description += (i ? "\r\r" : "") + paragraphs[i];

  // Parsing let through only sides 1 and 2, so whatever is not side 1 belongs to side 2.
  const auto side1 = std::count_if(lines.begin(), lines.end(), [](const ShipLine& s) { return s.side == 1; });
  const auto side2 = static_cast<long>(lines.size()) - side1;
  std::set<int> rates;
  for (const ShipLine& s : lines) rates.insert(s.cls->data.rate);
  if (scenario.title.empty() || scenario.title.size() > static_cast<size_t>(kTitleEntryRoom) || !haveWind ||
      scenario.description.size() > kDescriptionRoom) {
    error = path + ": needs a title of at most 29 characters, a wind and a background that fits";
    return false;
  }
  if (side1 < 1 || side2 < 1 || side1 > 24 || side2 > 24 || lines.size() > static_cast<size_t>(kMaxShips) ||
      rates.size() > 5) {
    error = path + ": 1..24 ships a side, at most 25 in all and at most 5 rates";
    return false;
  }
  // This waits until the end because the wind may be given after the ships. Both values are single
  // compass bits, so equality means the same point.
  for (const ShipLine& s : lines)
    if (s.heading == status->windDirection) {
      error = path + ": " + s.name + " heads into the wind";
      return false;
    }
  // Side 1's ships must come first, to agree with the counts stored below; the stable sort keeps
  // the source's order within a side.
  std::stable_sort(lines.begin(), lines.end(), [](const ShipLine& a, const ShipLine& b) { return a.side < b.side; });
  status->side1Ships = static_cast<int8_t>(side1);
  status->side2Ships = static_cast<int8_t>(side2);
  auto ships = std::make_unique<SHIPCLASSHDR>(static_cast<int>(lines.size()));
  ships->side1Count = static_cast<uint8_t>(side1);
  ships->description = scenario.description;
  for (size_t i = 0; i < lines.size(); ++i) {
    SHIPCLASS& s = ships->ships[i];
    SetUpShip(s, *lines[i].cls, lines[i].classIndex);
    s.side = static_cast<int8_t>(lines[i].side);
    s.position = lines[i].position;
    s.heading = lines[i].heading;
    s.SetName(lines[i].name);
    // The line's quality goes in after SetUpShip, which would otherwise overwrite it with the
    // class's.
    if (lines[i].quality) s.crewQuality = lines[i].quality;
  }
  scenario.status = std::move(status);
  scenario.ships = std::move(ships);
  return true;
}
