#pragma once
#include <memory>
#include <string>

#include "platform/serial/serial_port.h"

namespace serial {
// A real serial device; its Status tells whether it opened.
std::unique_ptr<SerialPort> OpenTtyPort(const std::string& device, int baud);
}  // namespace serial
