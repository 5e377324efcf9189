#include "platform/serial/hayes_client.h"

#include <algorithm>

namespace serial {
namespace {
constexpr int kSlice = 20;  // ms a port read waits before the keyboard is asked again
constexpr size_t kLineRoom = 80;
}  // namespace

bool AbortPressed(ModemLink& link) {
  if (!link.pollKey) return false;
  for (int key = link.pollKey(); key >= 0; key = link.pollKey())
    if (key == link.abortKey) return true;
  return false;
}

int ReadModemLine(ModemLink& link, int budgetMs, std::string& line) {
  line.clear();
  const uint32_t start = link.millis();
  for (;;) {
    const int spent = static_cast<int>(link.millis() - start);
    if (spent >= budgetMs) return 0;
    if (AbortPressed(link)) return kModemAborted;
    if (link.port->LineErrors()) return kModemLineError;
    const int c = link.port->Read(std::min(kSlice, budgetMs - spent));
    if (c == kReadTimeout) {
      if (link.sleep) link.sleep(0);  // lets a virtual clock move on with the real one
      continue;
    }
    if (c < 0) return kModemLineError;
    if (c == '\r' || c == '\n') {
      if (!line.empty()) return std::max(1, budgetMs - static_cast<int>(link.millis() - start));
      continue;
    }
    if (line.size() < kLineRoom) line.push_back(static_cast<char>(c));
  }
}

int ModemCommand(ModemLink& link, const std::string& command) {
  // A reply still waiting answers an earlier command (the OK of a "+++" escape): only what
  // comes after this command counts for it.
  link.port->FlushReceive();
  const std::string sent = command + "\r";
  if (!link.port->Write(reinterpret_cast<const uint8_t*>(sent.data()), sent.size())) return kModemNoReply;
  int budget = link.replyWaitMs;
  std::string line;
  while (budget > 0) {
    budget = ReadModemLine(link, budget, line);
    if (budget < 0) return budget == kModemAborted ? kModemAborted : kModemNoReply;
    if (budget == 0) break;
    if (line.find(link.reply) != std::string::npos) return 0;
    if (line == "ERROR") return kModemNoReply;
    // Anything else (the command's echo, a RING) is passed over.
  }
  return kModemNoReply;
}

int ModemDial(ModemLink& link, const std::string& number) {
  const std::string sent = "ATDT" + number + "\r";
  return link.port->Write(reinterpret_cast<const uint8_t*>(sent.data()), sent.size()) ? 0 : kModemNoReply;
}

void DelayTicks(ModemLink& link, int ticks) {
  const uint32_t start = link.millis();
  const uint32_t wait = static_cast<uint32_t>(ticks) * kTickMs;
  while (link.millis() - start < wait) {
    AbortPressed(link);  // keys typed meanwhile are dropped
    link.port->CarrierDetect();  // the line moves on
    if (link.sleep) link.sleep(std::min<uint32_t>(10, wait - (link.millis() - start)));
  }
}

}  // namespace serial
