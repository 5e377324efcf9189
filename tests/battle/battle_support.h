#pragma once
// Shared helpers of the battle tests: fatal ends caught as exceptions, a scratch game
// directory, and the battle's globals reset after each test.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/globals.h"
#include "battle/hull.h"
#include "services/error.h"
#include "services/notice.h"

struct FatalEnd {
  int code;
  std::string text;
};

inline void ThrowFatal(int code) { throw FatalEnd{code, fatal::LastFatalText()}; }

// The fatal text of `action`, or "<none>" when it returns normally.
template <typename F>
std::string FatalText(F&& action) {
  fatal::SetTerminateForTest(ThrowFatal);
  std::string text = "<none>";
  try {
    action();
  } catch (const FatalEnd& end) {
    text = end.text;
  }
  fatal::SetTerminateForTest(nullptr);
  return text;
}

// Runs the test in a fresh game directory with an empty SCENARIO/ and leaves the battle's
// globals as it found them.
class BattleScratch {
 public:
  BattleScratch() {
    char pattern[] = "/tmp/tolm-battle-XXXXXX";
    dir_ = mkdtemp(pattern);
    std::filesystem::create_directory(dir_ / "SCENARIO");
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    notice::ClearRecorded();
    BuildHullTables();
    BuildShortHullTables();
  }
  ~BattleScratch() {
    Status.reset();
    ShipHdr.reset();
    SeaNet.reset();
    GameSetup.reset();
    GameSettings.reset();
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
    notice::ClearRecorded();
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path old_;
};

// A ship of the given rate in play, with an undamaged strength.
inline void FitOut(SHIPCLASS& s, int rate, Point at, uint8_t heading, int8_t side) {
  s.rate = static_cast<int16_t>(rate);
  s.sailRate = 1;
  s.crewQuality = 3;
  s.position = at;
  s.heading = heading;
  s.side = side;
  s.sailSetting = 4;
  ShipStrength st;
  st.crew = 200;
  st.hull = 20;
  st.rigging[0] = 10;
  st.rigging[1] = 12;
  st.rigging[2] = 8;
  st.riggingTotal = 30;
  st.cannon[0] = st.cannon[1] = 10;
  st.cannonTotal = 20;
  st.carronades[0] = st.carronades[1] = 4;
  st.carronadeTotal = 8;
  s.original = st;
  s.current = st;
}

// Status and ShipHdr for a battle of n1 + n2 ships, all rate 5 heading North in a row.
inline void MakeBattle(int n1, int n2) {
  Status = std::make_unique<GAMESTATUS>();
  Status->side1Ships = static_cast<int8_t>(n1);
  Status->side2Ships = static_cast<int8_t>(n2);
  Status->running = 1;
  ShipHdr = std::make_unique<SHIPCLASSHDR>(n1 + n2);
  ShipHdr->side1Count = static_cast<uint8_t>(n1);
  for (int i = 0; i < n1 + n2; ++i) {
    FitOut(ShipHdr->ships[static_cast<size_t>(i)], 5, Point{i * 200, 0}, 1, static_cast<int8_t>(i < n1 ? 1 : 2));
    ShipHdr->ships[static_cast<size_t>(i)].SetName("Ship " + std::to_string(i));
  }
}
