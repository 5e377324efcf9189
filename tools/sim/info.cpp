/*
 * Prints the newest turn of a game file as text. RunInfo splits the path into directory, stem and
 * extension, moves to the directory's parent and lets LoadTurn fill the globals that are then
 * printed. LoadTurn is handed the stem alone, so the extension has to be stored as
 * GameSetup->gameType before the load. The name functions here turn stored codes into words and
 * answer "?" for a code they do not know.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/game_file.h"
#include "battle/globals.h"
#include "commands.h"

namespace {

const char* WindName(int strength) {
  static const char* const kNames[] = {"Becalmed",     "Light Breeze", "Medium Breeze", "Normal Breeze",
                                       "Heavy Breeze", "Gale",         "Storm",         "Hurricane"};
  return strength >= 0 && strength <= 7 ? kNames[strength] : "?";
}

const char* PointName(uint8_t direction) {
  // A direction is a single bit, and each step of 45 degrees clockwise from north doubles it: 1 is
  // north, 4 east, 16 south.
  switch (direction) {
    case 1: return "N";
    case 2: return "NE";
    case 4: return "E";
    case 8: return "SE";
    case 16: return "S";
    case 32: return "SW";
    case 64: return "W";
    case 128: return "NW";
    default: return "?";
  }
}

const char* StateName(int state) {
  switch (state) {
    case 1: return "in play";
    case 3: return "crew lost";
    case 4: return "struck";
    default: return "?";
  }
}

int8_t GameTypeOf(const std::string& extension) {
  if (extension == ".res") return kGameSaved;
  if (extension == ".pbe") return kGameEmail;
  if (extension == ".cpn") return kGameCampaign;
  // Any other extension, .scn included, is loaded as a scenario.
  return kGameScenario;
}

// The loader makes a preferences object, whose destructor would write the player's
// preferences file; at exit (a fatal load ends through exit() too) its storage is freed
// without it. Its members are plain bytes, so nothing else is lost.
void LeavePreferencesAlone() { ::operator delete(static_cast<void*>(GameSettings.release())); }

}  // namespace

int RunInfo(const SimArgs& args) {
  std::string file;
  if (!FlagText(args, "--info", file)) {
    std::fputs("usage: tolm-sim --info FILE\n", stderr);
    return 2;
  }
  // A game file lives in the SCENARIO directory of a game directory; load it from there.
  const size_t slash = file.find_last_of('/');
  // "SCENARIO/a.res" gives the directory "SCENARIO" and the name "a.res"; without a slash the file
  // is taken to be in the current directory.
  const std::string directory = slash == std::string::npos ? "." : file.substr(0, slash);
  const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  // dot is also the length of the stem, which must be 1 to 8 characters: "battle1.scn" gives 7.
  if (dot == std::string::npos || dot == 0 || dot > 8) {
    std::fprintf(stderr, "tolm-sim: %s is not a game file name (STEM.scn, .res, .pbe or .cpn)\n", file.c_str());
    return 2;
  }
  // Relative paths count from the game directory after this, so the caller's path in file serves
  // only for messages.
  if (chdir((directory + "/..").c_str()) != 0) {
    std::fprintf(stderr, "tolm-sim: cannot reach the game directory of %s\n", file.c_str());
    return 1;
  }
  // Registered after the globals were constructed, so at exit it runs before their destructors and
  // leaves GameSettings empty for them.
  std::atexit(LeavePreferencesAlone);
  GameSetup = std::make_unique<GAMESETUP>();
  GameSetup->gameType = GameTypeOf(name.substr(dot));
  LoadTurn(name.substr(0, dot).c_str());

  const GAMESTATUS& s = *Status;
  std::printf("title: %s\n", GameSettings->title);
  std::printf("turn %d, wind %d (%s) from %s, side 1: %d ships, side 2: %d ships\n", s.turn, s.windStrength,
              WindName(s.windStrength), PointName(s.windDirection), s.side1Ships, s.side2Ships);
  for (int i = 0; i < ShipHdr->count; ++i) {
    const SHIPCLASS& ship = *ShipItem(ShipHdr.get(), i);
    const ShipStrength& c = ship.current;
    std::printf("%2d %-21s side %d rate %d %-8s at (%d,%d) heading %-2s hull %d crew %d guns %d/%d state %s\n", i,
                ship.name.c_str(), ship.side, ship.rate, NationName(ship.nation), ship.position.x, ship.position.y,
                PointName(ship.heading), c.hull, c.crew, c.cannon[0] + c.carronades[0], c.cannon[1] + c.carronades[1],
                StateName(ship.state));
  }
  std::printf("(guns are port/starboard, cannon and carronades)\n");
  return 0;
}
