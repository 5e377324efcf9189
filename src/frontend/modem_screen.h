#pragma once
// The modem play screen: the e-mail games of SCENARIO/, the modem's init string and the
// number to dial, the speed, the COM port and the direction; Connect sends or receives a game,
// Quit keeps the settings in "Modem.prf" and goes back to the cabin.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/scene_list.h"
#include "toolkit/edit_text.h"
#include "toolkit/text_field.h"

inline constexpr const char* kModemPrefsFile = "Modem.prf";
inline constexpr const char* kDefaultInitString = "ATQ0V1E1S0=1";

// The settings as "Modem.prf" keeps them.
struct ModemPrefs {
  std::string init = kDefaultInitString;
  std::string phone;
  uint8_t baudCode = 4;  // 1 1200, 2 2400, 3 4800, 4 9600, 5 14400
  uint8_t port = 0;      // 0 COM1, 1 COM2, 2 COM3
  uint8_t send = 0;      // 1 send, 0 receive
};
// The file's bytes: each text as its length and its characters, then the three codes.
std::vector<uint8_t> EncodeModemPrefs(const ModemPrefs& prefs);
// Fields the bytes do not reach keep their defaults; a length beyond its 20 characters is
// cut, and characters the screen's editors would not take are dropped.
ModemPrefs DecodeModemPrefs(const std::vector<uint8_t>& bytes);

// The phone editor takes digits and the characters '&', '*' and ','.
int PhoneKeyFilter(int key, EditText* editor);

class MODEM_SCR : public SCENARIOS {
 public:
  MODEM_SCR() = default;
  ~MODEM_SCR() override;

  void Init();
  void ReadPrefs();
  void WritePrefs();
  void LoadFileList();
  // The chosen speed (1200..14400), port (0..2) and direction (1 send, 2 receive).
  void GetSettings(int& baud, int& port, int& direction) const;
  void Transfer(int baud, int port, int direction);
  void Show();

  // Highlights one caption of a group (the speeds 4..8, the ports 9..11, the directions 13..14).
  void Choose(int id);

  EditText* initField = nullptr;
  EditText* phoneField = nullptr;
  std::array<TextField*, 12> captions{};
  TextField* chosenPort = nullptr;
  TextField* chosenBaud = nullptr;
  TextField* chosenDirection = nullptr;
  std::unique_ptr<TextField> statusLine;
};

void HandleModemScreen(MODEM_SCR& screen);
