#pragma once
#include <memory>
#include <string>

#include "platform/serial/serial_port.h"

namespace serial {

struct TtyOptions {
  // A write that makes no headway for this long fails (a line that stopped taking bytes).
  int writeStallMs = 10000;
};

// A real serial device; its Status tells whether it opened. On a device without modem
// control lines (a pseudo-terminal, such as a program that acts as a modem presents) the
// carrier follows the modem's own result codes: on with "CONNECT", off with "NO CARRIER".
std::unique_ptr<SerialPort> OpenTtyPort(const std::string& device, int baud, const TtyOptions& options = {});

}  // namespace serial
