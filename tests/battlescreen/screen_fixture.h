/*
 * Gives each test a clean platform layer and a fresh set of the game's global objects, and takes
 * them down again afterwards. SetUp makes the system, settings and status; MakeShips then fills
 * the ship table and builds the sea net from it; BuildScreen does that for a fixed battle and puts
 * the game window on top. The order matters, because MakeShips writes into Status and the window
 * is built over ships that already exist. Tests reach the results through the globals or the small
 * accessors at the end.
 */
#pragma once
// The battle screen built headless over a small battle, with the game's own pictures and
// fonts from the generated game directory: two ships of side 1 and one of side 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battle/hull.h"
#include "battle/sailing.h"
#include "battlescreen/board.h"
#include "battlescreen/gamewin.h"
#include "battlescreen/globals.h"
#include "battlescreen/world.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/headless/script.h"
#include "platform/input.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/globals.h"
#include "services/palettes.h"
#include "support/temp_dir.h"
#include "toolkit/click.h"

// Thrown in place of ending the process, so a test can catch a fatal error and read its text.
struct ScreenFatal {
  std::string text;
};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    static const char* const kLibraries[] = {"CABN", "SCRN", "ENGLISH", "BATLWIN", "MSGBXRES", "SCENARIO", "SHIPICON", "STATSCRN"};
    static const char* const kFonts[] = {"GOTHIC24", "SIMPLE12", "ROYAL15", "REGAL18", "MTCORS16", "SNAME11", "COGNAC10", "TRADIT08"};
    fatal::SetTerminateForTest([](int) { throw ScreenFatal{fatal::LastFatalText()}; });
    for (const auto& entry : fs::directory_iterator(TOLM_GAME_DIR)) {
      // The comparison is case sensitive, which is why .pcx is listed in both spellings.
      // Subdirectories are not searched.
      const std::string ext = entry.path().extension().string();
      if (ext == ".FGF" || ext == ".FGI" || ext == ".nam" || ext == ".pcx" || ext == ".PCX")
        fs::copy_file(entry.path(), dir_.path() / entry.path().filename());
    }
    platform::SetBackendForTest(platform::BackendKind::Headless);
    platform::ResetVideoForTest();
    platform::ResetInputForTest();
    platform::headless::ResetScriptForTest();
    platform::ResetClockForTest();
    ResetClickRecord();
    BuildHullTables();
    BuildShortHullTables();
    InitDirectionTable();
    theSystem = std::make_unique<System>();
    theSystem->Init(kLibraries, 8, kFonts, 8);
    GameSettings = std::make_unique<GAMESETTINGS>();
    GameSettings->scrollSpeed = 1;  // steps of 20 pixels
    GameSetup = std::make_unique<GAMESETUP>();
    GameSetup->mode = kModeResume;
    Status = std::make_unique<GAMESTATUS>();
    Status->windDirection = NORTH_WEST;
  }
  // The globals go in the reverse of the order in which they were built, window first, so nothing
  // outlives what it was built on. A test that made no ships or window can still come through
  // here, as resetting an empty pointer does nothing.
  void TearDown() override {
    GameWin.reset();
    SeaNet.reset();
    ShipHdr.reset();
    Status.reset();
    GameSetup.reset();
    GameSettings.reset();
    theSystem.reset();
    platform::headless::ResetScriptForTest();
    platform::ResetVideoForTest();
    fatal::SetTerminateForTest(nullptr);
  }

  struct ShipSetup {
    int side;
    Point position;
    uint8_t heading;
  };
  // Ships with full strength, plain sail and loaded round shot.
  void MakeShips(const std::vector<ShipSetup>& setups) {
    ShipHdr = std::make_unique<SHIPCLASSHDR>(static_cast<int>(setups.size()));
    int side1 = 0;
    for (size_t i = 0; i < setups.size(); ++i) {
      SHIPCLASS& s = Ship(static_cast<int>(i));
      s.side = static_cast<int8_t>(setups[i].side);
      // The comparison adds 1 for each ship of side 1. In BuildScreen's battle that gives 2, and
      // side 2 gets the remaining 3 - 2 = 1.
      side1 += setups[i].side == 1;
      s.position = setups[i].position;
      s.heading = setups[i].heading;
      s.rate = 5;
      s.type = 1;
      s.nation = static_cast<uint8_t>(setups[i].side == 1 ? 0 : 1);
      s.guns = 44;
      s.crewQuality = 4;
      s.sailSetting = 2;
      s.original.crew = s.current.crew = 400;
      s.original.hull = s.current.hull = 24;
      // Just the totals are filled in here; the strengths per mast and per side keep the values
      // the ship table was created with.
      s.original.riggingTotal = s.current.riggingTotal = 30;
      s.original.cannonTotal = s.current.cannonTotal = 40;
      s.original.carronadeTotal = s.current.carronadeTotal = 4;
      s.SetName("Ship " + std::to_string(i));
      s.CreatePath();
    }
    ShipHdr->side1Count = static_cast<uint8_t>(side1);
    Status->side1Ships = static_cast<int8_t>(side1);
    Status->side2Ships = static_cast<int8_t>(setups.size() - static_cast<size_t>(side1));
    Status->currentShip = 0;
    // Built last, once the positions and headings are set.
    SeaNet = std::make_unique<SEANET>();
    SeaNet->Build();
  }
  // Two ships of side 1 and an enemy, and the battle screen built over them.
  void BuildScreen() {
    MakeShips({{1, {0, 0}, NORTH}, {1, {200, 100}, EAST}, {2, {300, -600}, SOUTH}});
    GameWin = std::make_unique<GAMEWIN>();
    GameWin->Init();
  }
  static SHIPCLASS& Ship(int i) { return *ShipItem(ShipHdr.get(), i); }
  static BOARD& Board() { return *World->board; }
  static int ScreenPixel(int x, int y) { return platform::Screen().Row(y)[x]; }

  ScratchDir dir_;
};
