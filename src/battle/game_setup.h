#pragma once
// The one set-up record between the front end and the battles: a front-end screen starts a
// game by writing the mode and the game type, and the game type selects the extension
// wherever game files are listed, loaded or saved.
#include <cstdint>
#include <memory>

class SCREENS;

// Modes.
inline constexpr int8_t kModeQuit = 0;
inline constexpr int8_t kModeNewScenario = 1;
inline constexpr int8_t kModeResume = 2;
inline constexpr int8_t kModeEmail = 3;
inline constexpr int8_t kModeCampaign = 4;
inline constexpr int8_t kModeFrontEnd = 5;

// Game types.
inline constexpr int8_t kGameScenario = 1;  // ".scn"
inline constexpr int8_t kGameSaved = 2;     // ".res"
inline constexpr int8_t kGameEmail = 3;     // ".pbe"
inline constexpr int8_t kGameCampaign = 4;  // ".cpn"

// The extension of a game type, ".scn" for anything unknown.
const char* GameTypeExtension(int8_t gameType);

class GAMESETUP {
 public:
  GAMESETUP() = default;
  GAMESETUP(const GAMESETUP&) = delete;
  GAMESETUP& operator=(const GAMESETUP&) = delete;

  // Runs the front end while the mode is 5, then prepares the battle for modes 1 to 4.
  void Run();

  int8_t mode = kModeFrontEnd;
  int8_t gameType = kGameScenario;
  int8_t humanSide = 1;
  int8_t opponent = 1;
  // The screen manager while it runs. It is attached together with how to free it, since
  // the screens belong to the front end.
  using ScreensPtr = std::unique_ptr<SCREENS, void (*)(SCREENS*)>;
  ScreensPtr screens{nullptr, [](SCREENS*) {}};
};
