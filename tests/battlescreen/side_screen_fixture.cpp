/*
 * Builds a complete small game around each side screen test and takes it down again. SetUp copies
 * the game's data files into the test's directory, starts the headless platform, then the system,
 * settings, messages and sound, and makes a battle of three undamaged ships. The hooks it installs
 * record cursor changes and screen redraws in the running test, which they reach through one
 * shared pointer. TearDown unhooks first and then frees the globals.
 */
#include "side_screen_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/headless/script.h"
#include "platform/input.h"
#include "platform/palette.h"
#include "platform/pcx.h"
#include "platform/sound_timer.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/globals.h"
#include "services/palettes.h"
#include "support/golden_frame.h"
#include "toolkit/click.h"

namespace side_test {

namespace fs = std::filesystem;

namespace {
// System::Init gets the length of each list as a separate 8, so a name added here needs that
// number changed too.
const char* const kLibraries[] = {"CABN", "SCRN", "ENGLISH", "BATLWIN", "MSGBXRES", "SCENARIO", "SHIPICON", "STATSCRN"};
const char* const kFonts[] = {"GOTHIC24", "SIMPLE12", "ROYAL15", "REGAL18", "MTCORS16", "SNAME11", "COGNAC10", "TRADIT08"};

// The hooks are lambdas without captures and find the test through this pointer, which is set only
// between SetUp and TearDown.
SideScreenTest* current = nullptr;

}  // namespace

void FitOut(SHIPCLASS& s, const std::string& name, int side, int nation) {
  s.name = name;
  s.side = static_cast<int8_t>(side);
  s.nation = static_cast<uint8_t>(nation);
  s.rate = 3;
  s.victoryPoints = 40;
  ShipStrength st;
  st.crew = 200;
  st.hull = 20;
  // The totals are stored apart from their parts and must agree with them: 10 + 10 + 8 = 28, and
  // 12 + 12 = 24 cannon.
  st.rigging[0] = 10, st.rigging[1] = 10, st.rigging[2] = 8;
  st.riggingTotal = 28;
  st.cannon[0] = st.cannon[1] = 12;
  st.cannonTotal = 24;
  st.carronades[0] = st.carronades[1] = 4;
  st.carronadeTotal = 8;
  s.original = st;
  s.current = st;
  s.stationMen[0] = 200;
  s.stationMen[1] = s.stationMen[2] = s.stationMen[3] = 0;
  s.CreatePath();
  // Comes last because the percentages are worked out from the strengths and the crew stations
  // filled above.
  UpdateCrewPctg(s);
  UpdateDamagePctg(s);
}

void MakeBattle(int side1Ships, int side2Ships) {
  static const char* const kNames[] = {"Resolute", "Swiftsure", "Argus", "Hermione", "Bellona", "Fortune"};
  const int n = side1Ships + side2Ships;
  ShipHdr = std::make_unique<SHIPCLASSHDR>(n);
  ShipHdr->count = static_cast<int8_t>(n);
  ShipHdr->side1Count = static_cast<uint8_t>(side1Ships);
  // Side 1's ships come first in the table: with 2 and 1, ships 0 and 1 are side 1 and ship 2 is
  // side 2. Names repeat after six.
  for (int i = 0; i < n; ++i)
    FitOut(*ShipItem(ShipHdr.get(), i), kNames[i % 6], i < side1Ships ? 1 : 2, i < side1Ships ? 0 : 1);
  Status = std::make_unique<GAMESTATUS>();
  Status->side1Ships = static_cast<int8_t>(side1Ships);
  Status->side2Ships = static_cast<int8_t>(side2Ships);
  Status->currentShip = 0;
  Status->side = 1;
  Status->running = 1;
}

void SideScreenTest::SetUp() {
  // A fatal end throws instead of ending the process, so it fails only the test that caused it.
  fatal::SetTerminateForTest([](int code) { throw std::runtime_error("fatal end " + std::to_string(code) + ": " + fatal::LastFatalText()); });
  for (const auto& entry : fs::directory_iterator(TOLM_GAME_DIR)) {
    const std::string ext = entry.path().extension().string();
    // The match is exact in letter case.
    if (ext == ".FGF" || ext == ".FGI" || ext == ".nam" || ext == ".msg")
      fs::copy_file(entry.path(), dir_.path() / entry.path().filename());
  }
  platform::SetBackendForTest(platform::BackendKind::Headless);
  platform::ResetVideoForTest();
  platform::ResetInputForTest();
  platform::headless::ResetScriptForTest();
  platform::ResetClockForTest();
  ResetClickRecord();
  theSystem = std::make_unique<System>();
  theSystem->Init(kLibraries, 8, kFonts, 8);
  GameSettings = std::make_unique<GAMESETTINGS>();
  // Needs the settings made just before, for the language.
  MsgFile = std::make_unique<Message>(GameSettings->language);
  SoundSys = std::make_unique<DWsound>();
  SoundSys->Init();
  SetPalette(1);
  platform::SetDacs(0, 256, theSystem->palette);
  MakeBattle(2, 1);
  current = this;
  side_screens::BattleScreenHooks hooks;
  hooks.setCursor = [](side_screens::Cursor c) { current->cursors_.push_back(c); };
  hooks.composeBattleScreen = [](bool withInfo) {
    ++current->composed_;
    current->composedWithInfo_ = withInfo;
  };
  side_screens::InstallBattleScreenHooks(hooks);
}

void SideScreenTest::TearDown() {
  // Goes before the pointer is cleared, so no hook can run on a null test.
  side_screens::InstallBattleScreenHooks({});
  current = nullptr;
  Status.reset();
  ShipHdr.reset();
  MsgFile.reset();
  SoundSys.reset();
  GameSettings.reset();
  theSystem.reset();
  platform::headless::ResetScriptForTest();
  platform::ResetVideoForTest();
  fatal::SetTerminateForTest(nullptr);
}

void SideScreenTest::Script(const std::string& text) { platform::headless::LoadScriptForTest(text); }

void SideScreenTest::CheckGolden(const std::string& name) { golden::CheckFrame(name); }

}  // namespace side_test
