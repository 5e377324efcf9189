#include "frontend/modem_screen.h"

#include <gtest/gtest.h>

#include "battle/battle_support.h"
#include "services/notice.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(ModemPrefsFile, DefaultsRoundTripAndDamage) {
  // Nothing stored: the default init string, no number, 9600, COM1, receive: 17 bytes.
  const std::vector<uint8_t> defaults = EncodeModemPrefs(ModemPrefs{});
  EXPECT_EQ(defaults, Bytes(std::string("\x0c") + "ATQ0V1E1S0=1" + std::string("\x00\x04\x00\x00", 4)));

  ModemPrefs p;
  p.init = "ATZ";
  p.phone = "127*0*0*1&2323";
  p.baudCode = 5;
  p.port = 2;
  p.send = 1;
  const ModemPrefs back = DecodeModemPrefs(EncodeModemPrefs(p));
  EXPECT_EQ(back.init, "ATZ");
  EXPECT_EQ(back.phone, "127*0*0*1&2323");
  EXPECT_EQ(back.baudCode, 5);
  EXPECT_EQ(back.port, 2);
  EXPECT_EQ(back.send, 1);

  // A short file keeps the defaults of what it does not reach; an empty init string means
  // the default one.
  const ModemPrefs shortFile = DecodeModemPrefs(Bytes(std::string("\x00\x03", 2) + "555"));
  EXPECT_EQ(shortFile.init, kDefaultInitString);
  EXPECT_EQ(shortFile.phone, "555");
  EXPECT_EQ(shortFile.baudCode, 4);
  EXPECT_EQ(shortFile.send, 0);

  // A length beyond the field is cut, and what the editors would refuse (a line end that
  // would end the modem command, letters in a number) is dropped.
  std::string hostile = std::string(1, '\xff') + "ATZ\rATH1" + std::string(300, 'A');
  const ModemPrefs cut = DecodeModemPrefs(Bytes(hostile));
  EXPECT_EQ(cut.init.size(), 20u);
  EXPECT_EQ(cut.init.find('\r'), std::string::npos);
  EXPECT_EQ(DecodeModemPrefs(Bytes(std::string("\x00\x05", 2) + "1a2 3")).phone, "123");
}

TEST(ModemPrefsFile, ThePhoneFieldTakesOnlyWhatADialStringHolds) {
  for (int key : {'0', '5', '9', '&', '*', ','}) EXPECT_EQ(PhoneKeyFilter(key, nullptr), key) << char(key);
  for (int key : {int{'a'}, int{'Z'}, int{' '}, int{'='}, int{'.'}, int{':'}, 13}) EXPECT_EQ(PhoneKeyFilter(key, nullptr), 0) << key;
}

TEST(ModemScreen, NoNumberNoTransferInEitherDirection) {
  BattleScratch scratch;
  MODEM_SCR screen;
  screen.initField = new EditText(44, 102, 232, 124, "ATZ", 20, 3, 1, 0, 0, 12, 2);
  screen.phoneField = new EditText(44, 300, 232, 322, "", 20, 12, 1, 0, 0, 12, 2);
  for (int direction : {1, 2}) {
    notice::ClearRecorded();
    screen.Transfer(9600, 0, direction);
    ASSERT_EQ(notice::Recorded().size(), 1u) << direction;
    EXPECT_EQ(notice::Recorded()[0].title, "Setup Error");
    EXPECT_EQ(notice::Recorded()[0].text, "Please enter a phone number");
  }
  delete screen.initField;
  delete screen.phoneField;
  screen.initField = screen.phoneField = nullptr;
}

}  // namespace
