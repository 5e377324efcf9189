#pragma once
// The front-end screen manager: runs one screen at a time by its state byte.
#include <cstdint>
#include <memory>

class CAPTAINS_CABIN;
class NEWSCEN_SCR;
class RESSCEN_SCR;
class MODEM_SCR;

// Screen states.
inline constexpr uint8_t kScreenLeave = 0;
inline constexpr uint8_t kScreenCabin = 1;
inline constexpr uint8_t kScreenNewScenario = 2;
inline constexpr uint8_t kScreenResume = 3;
inline constexpr uint8_t kScreenCampaign = 4;
inline constexpr uint8_t kScreenLogbook = 5;
inline constexpr uint8_t kScreenModem = 6;
inline constexpr uint8_t kScreenQuit = 8;

class SCREENS {
 public:
  explicit SCREENS(uint8_t firstState);
  ~SCREENS();
  SCREENS(const SCREENS&) = delete;
  SCREENS& operator=(const SCREENS&) = delete;
  // Runs screens until one leaves the front end (state 0) or the player quits (state 8).
  void Run();

  uint8_t state;
  std::unique_ptr<CAPTAINS_CABIN> cabin;
  std::unique_ptr<NEWSCEN_SCR> newScenario;
  std::unique_ptr<RESSCEN_SCR> resume;
  std::unique_ptr<MODEM_SCR> modem;
};

// The manager that runs now (GameSetup's); a screen that runs without one ends the program.
SCREENS* ScreenManager();
