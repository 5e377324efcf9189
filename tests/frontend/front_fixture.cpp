/*
 * Gives each test a fresh set of the program-wide objects and takes them down afterwards. As these
 * are globals, a test changes them directly, and WriteGameFile borrows the same ones to save a
 * file. Input comes from a script, and pixels are read back from the headless screen.
 */
#include "frontend/front_fixture.h"

#include <cstring>
#include <filesystem>

#include "battle/game_file.h"
#include "battle/globals.h"
#include "frontend/screens.h"
#include "frontend/scene_list.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/headless/script.h"
#include "platform/input.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/globals.h"
#include "services/notice.h"
#include "toolkit/click.h"

namespace front_test {
namespace fs = std::filesystem;

namespace {
// SetUp passes the length of this list and the next as a plain 8, which must change with them.
const char* const kLibraries[] = {"CABN", "SCRN", "ENGLISH", "BATLWIN", "MSGBXRES", "SCENARIO", "SHIPICON", "STATSCRN"};
const char* const kFonts[] = {"GOTHIC24", "SIMPLE12", "ROYAL15", "REGAL18", "MTCORS16", "SNAME11", "COGNAC10", "TRADIT08"};
}  // namespace

void FrontTest::SetUp() {
  fatal::SetTerminateForTest(ThrowFatal);
  for (const auto& entry : fs::directory_iterator(TOLM_GAME_DIR)) {
    const std::string ext = entry.path().extension().string();
    // Case counts in these comparisons, and other files stay behind: the logbook tests copy
    // ship.ref themselves.
    if (ext == ".FGF" || ext == ".FGI" || ext == ".nam" || ext == ".msg" || ext == ".FLI" || ext == ".FLC")
      fs::copy_file(entry.path(), dir_.path() / entry.path().filename());
  }
  fs::create_directory(dir_.path() / "SCENARIO");
  platform::SetBackendForTest(platform::BackendKind::Headless);
  platform::ResetVideoForTest();
  platform::ResetInputForTest();
  platform::headless::ResetScriptForTest();
  platform::ResetClockForTest();
  ResetClickRecord();
  notice::ClearRecorded();
  theSystem = std::make_unique<System>();
  theSystem->Init(kLibraries, 8, kFonts, 8);
  GameSettings = std::make_unique<GAMESETTINGS>();
  SoundSys = std::make_unique<DWsound>();
  SoundSys->musicKind = 1;  // song requests are kept
  MsgFile = std::make_unique<Message>("English");
  GameSetup = std::make_unique<GAMESETUP>();
  GameSetup->screens = GAMESETUP::ScreensPtr(new SCREENS(kScreenCabin), [](SCREENS* s) { delete s; });
  platform::headless::LoadScriptForTest("");
}

void FrontTest::TearDown() {
  scene_list_for_test::SetAsk(nullptr);
  // The objects go in the reverse order of their making. SetUp makes no Status or ShipHdr, but a
  // test's battle may have left them.
  GameSetup.reset();
  Status.reset();
  ShipHdr.reset();
  MsgFile.reset();
  SoundSys.reset();
  GameSettings.reset();
  theSystem.reset();
  platform::headless::ResetScriptForTest();
  platform::ResetInputForTest();
  platform::ResetVideoForTest();
  notice::ClearRecorded();
  fatal::SetTerminateForTest(nullptr);
}

// The name needs a dot, since substr throws without one. A battle already set up is lost, because
// Status and ShipHdr are cleared at the end, and the title stays changed.
void FrontTest::WriteGameFile(const std::string& name, const std::string& title, uint8_t nation1, uint8_t nation2,
                              int side1, int side2, const std::string& background) {
  const std::string ext = name.substr(name.find('.'));
  // SaveTurn takes no arguments, so type and stem reach it through the globals; both are kept here
  // and put back for the running test.
  const int8_t keptType = GameSetup->gameType;
  char keptStem[sizeof GameSettings->fileStem];
  std::memcpy(keptStem, GameSettings->fileStem, sizeof keptStem);
  GameSetup->gameType = ext == ".scn" ? kGameScenario : ext == ".pbe" ? kGameEmail : ext == ".cpn" ? kGameCampaign : kGameSaved;
  std::snprintf(GameSettings->fileStem, sizeof GameSettings->fileStem, "%s", name.substr(0, name.find('.')).c_str());
  std::snprintf(GameSettings->title, sizeof GameSettings->title, "%s", title.c_str());
  MakeBattle(side1, side2);
  ShipHdr->description = background;
  // With side1 = 1 and side2 = 2, ship 0 gets nation1 and ships 1 and 2 get nation2.
  for (int i = 0; i < side1 + side2; ++i)
    ShipHdr->ships[static_cast<size_t>(i)].nation = i < side1 ? nation1 : nation2;
  SaveTurn();
  Status.reset();
  ShipHdr.reset();
  GameSetup->gameType = keptType;
  std::memcpy(GameSettings->fileStem, keptStem, sizeof keptStem);
}

void FrontTest::Script(const std::string& text) { platform::headless::LoadScriptForTest(text); }

std::vector<uint8_t> FrontTest::ScreenPixels() { return Area(0, 0, 639, 479); }

// Both corners are included, so the full screen gives 640 * 480 = 307200 bytes. Pixel (x, y)
// stands at (y - y1) * (x2 - x1 + 1) + (x - x1).
std::vector<uint8_t> FrontTest::Area(int x1, int y1, int x2, int y2) {
  const platform::Surface screen = platform::Screen();
  std::vector<uint8_t> pixels;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) pixels.push_back(screen.Row(y)[x]);
  return pixels;
}

}  // namespace front_test
