/*
 * Turns the text of the settings file into port choices and a phone book, and opens a COM port by
 * them. Reading starts from the defaults and each good line changes them, so a file that cannot be
 * opened gives just the defaults. OpenSerialPort then chooses the emulated modem or a real device
 * by the port's kind.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/serial/hayes_modem.h"
#include "platform/serial/serial_port.h"
#include "platform/serial/tty_port.h"

namespace serial {

SerialSettings DefaultSerialSettings() {
  SerialSettings s;
  s.ports[0].kind = PortSetting::Kind::kEmulatedModem;
  s.ports[1].kind = PortSetting::Kind::kDevice;
  s.ports[1].device = "/dev/ttyS0";
  s.ports[2].kind = PortSetting::Kind::kDevice;
  s.ports[2].device = "/dev/ttyS1";
  return s;
}

// Lines: "COM1 modem 2323", "COM2 device /dev/ttyUSB0", "phone 5551234 host.example.org:2323";
// '#' starts a comment.
SerialSettings ReadSerialSettings(const std::string& hostPath) {
  SerialSettings s = DefaultSerialSettings();
  std::ifstream file(hostPath);
  std::string line;
  int number = 0;
  while (std::getline(file, line) && number < 1000) {
    ++number;
    const size_t hash = line.find('#');
    // The comment is cut off before the words are split, so a line with only a comment counts as
    // blank and draws no message.
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string first, kind, value;
    if (!(words >> first)) continue;
    const bool port = first.size() == 4 && (first.compare(0, 3, "COM") == 0 || first.compare(0, 3, "com") == 0) &&
                      first[3] >= '1' && first[3] <= '3';
    if (port && words >> kind >> value) {
      PortSetting& p = s.ports[first[3] - '1'];
      if (kind == "modem") {
        // A line that cannot be read leaves the port as it was.
        const int listenPort = std::atoi(value.c_str());
        // atoi alone would take "23x" as 23, so the text must be digits throughout.
        if (listenPort > 0 && listenPort < 65536 && value.find_first_not_of("0123456789") == std::string::npos) {
          p.kind = PortSetting::Kind::kEmulatedModem;
          p.listenPort = listenPort;
          continue;
        }
      } else if (kind == "device") {
        p.kind = PortSetting::Kind::kDevice;
        p.device = value;
        continue;
      }
    } else if (first == "phone" && words >> kind >> value) {
      // Repeated numbers are all kept; the modem uses the first that matches.
      s.phoneBook.emplace_back(kind, value);
      continue;
    }
    std::fprintf(stderr, "%s:%d: not a line of the serial settings\n", hostPath.c_str(), number);
  }
  return s;
}

std::unique_ptr<SerialPort> OpenSerialPort(int port, int baud, const SerialSettings& settings) {
  if (port < 0 || port > 2) return OpenTtyPort("", baud);  // reports the missing port
  const PortSetting& p = settings.ports[port];
  if (p.kind == PortSetting::Kind::kEmulatedModem) return OpenHayesModem(baud, p.listenPort, settings.phoneBook);
  return OpenTtyPort(p.device, baud);
}

}  // namespace serial
