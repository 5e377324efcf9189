/*
 * Checks how a settings text becomes a table of ports and a phone book, and how a port is then
 * opened from that table. The table counts from zero while the file counts from one, so COM1 is
 * ports[0]. Parsing starts from the defaults and a line replaces only the port it names.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/serial/serial_port.h"
#include "support/pty_pair.h"

namespace {

using namespace serial;
using Kind = PortSetting::Kind;

// The unnamed stream closes at the end of its statement, so the text is on disk before the path is
// returned. The process id keeps parallel runs apart; a second call in one process overwrites the
// first file.
std::string SettingsFile(const std::string& text) {
  const std::string path = std::filesystem::temp_directory_path() / ("tolm-serial-" + std::to_string(::getpid()) + ".cfg");
  std::ofstream(path) << text;
  return path;
}

TEST(SerialSettings, TheFileSaysWhichPortIsADeviceAndWhichTheEmulatedModem) {
  const SerialSettings none = ReadSerialSettings("/nonexistent/serial.cfg");
  EXPECT_EQ(none.ports[0].kind, Kind::kEmulatedModem);
  EXPECT_EQ(none.ports[0].listenPort, 2323);
  EXPECT_EQ(none.ports[1].kind, Kind::kDevice);
  EXPECT_EQ(none.ports[1].device, "/dev/ttyS0");
  EXPECT_EQ(none.ports[2].device, "/dev/ttyS1");

  const std::string path = SettingsFile(
      "# the modem on the USB adapter\n"
      "COM1 device /dev/ttyUSB0   # at the back\n"
      "com2 modem 4000\n"
      "COM3 modem 99999\n"       // no TCP port: COM3 stays as it was
      "COM3 modem 23x\n"
      "COM4 device /dev/ttyS3\n"  // no such COM port
      "phone 5551234 example.org:2323\n"
      "nonsense\n");
  const SerialSettings s = ReadSerialSettings(path);
  // Removed before the checks, so a failing ASSERT cannot leave it behind.
  std::remove(path.c_str());
  EXPECT_EQ(s.ports[0].kind, Kind::kDevice);
  EXPECT_EQ(s.ports[0].device, "/dev/ttyUSB0");
  EXPECT_EQ(s.ports[1].kind, Kind::kEmulatedModem);
  EXPECT_EQ(s.ports[1].listenPort, 4000);
  // Both COM3 lines were refused, 99999 for exceeding 65535 and 23x for its trailing letter, so
  // the default device remains.
  EXPECT_EQ(s.ports[2].kind, Kind::kDevice);
  EXPECT_EQ(s.ports[2].device, "/dev/ttyS1");
  ASSERT_EQ(s.phoneBook.size(), 1u);
  EXPECT_EQ(s.phoneBook[0], (std::pair<std::string, std::string>{"5551234", "example.org:2323"}));
}

TEST(SerialSettings, ADevicePortOpensTheSerialLineItNames) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  SerialSettings s = DefaultSerialSettings();
  s.ports[1].device = pty.slave();
  auto port = OpenSerialPort(1, 9600, s);
  ASSERT_EQ(port->Status(), 0);
  const uint8_t at[] = {'A', 'T', '\r'};
  ASSERT_TRUE(port->Write(at, sizeof at));
  EXPECT_EQ(pty.Take(3, 1000), "AT\r");
  s.ports[2].device = "/nonexistent/ttyS9";
  EXPECT_EQ(OpenSerialPort(2, 9600, s)->Status(), kNoSuchPort);
  // Index 3 would be COM4. The result is dereferenced at once, so a refused open must still return
  // an object carrying the status.
  EXPECT_EQ(OpenSerialPort(3, 9600, s)->Status(), kNoSuchPort);
}

}  // namespace
