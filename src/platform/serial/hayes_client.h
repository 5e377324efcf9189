#pragma once
// Talking to a Hayes modem on a serial port: commands with their expected reply, dialling,
// reply lines within a time budget, and waits in the 55 ms ticks modem scripts count in.
// Every wait runs on the game clock and keeps asking the keyboard, so the window stays alive
// and the abort key (Esc during a transfer) arrives.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/serial/serial_port.h"

namespace serial {

inline constexpr int kModemAborted = -16;  // the abort key was pressed
inline constexpr int kModemNoReply = -22;  // the expected reply did not come in time
inline constexpr int kModemLineError = -23;
inline constexpr int kNoAbortKey = 0xFFFF;
inline constexpr int kTickMs = 55;

struct ModemLink {
  SerialPort* port = nullptr;
  std::string reply = "OK";  // what a command waits for
  int replyWaitMs = 3000;
  int abortKey = kNoAbortKey;
  // The next key pressed, or -1 (the game's keyboard; it also pumps the window).
  std::function<int()> pollKey;
  // The game clock, and a wait on it.
  std::function<uint32_t()> millis;
  std::function<void(uint32_t)> sleep;
};

// Sends the command and a carriage return, then waits for a line holding the reply:
// 0 on it, kModemAborted, or kModemNoReply. What the modem sent before is thrown away first.
int ModemCommand(ModemLink& link, const std::string& command);
// Sends "ATDT" and the number; the call's result comes as reply lines.
int ModemDial(ModemLink& link, const std::string& number);
// The next line the modem sends, within `budgetMs`: the budget left (at least 1) with a line,
// 0 when it ran out, negative for the abort key or a line error.
int ReadModemLine(ModemLink& link, int budgetMs, std::string& line);
// Waits n ticks of 55 ms.
void DelayTicks(ModemLink& link, int ticks);
// Whether the abort key was pressed (other keys are dropped).
bool AbortPressed(ModemLink& link);

}  // namespace serial
