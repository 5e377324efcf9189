#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/serial/serial_port.h"

namespace serial {
// The Hayes modem over TCP; it answers calls on `listenPort` while S0 is set.
std::unique_ptr<SerialPort> OpenHayesModem(int baud, int listenPort,
                                           std::vector<std::pair<std::string, std::string>> phoneBook);
}  // namespace serial
