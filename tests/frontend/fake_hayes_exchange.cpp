/*
 * Plays two modems and the wire between them on one background thread. Each pass waits briefly on
 * both descriptors, and Input either hands what was read to the far line's out buffer or gathers a
 * command for Execute. Replies join the same buffer, so results and data leave a line in the order
 * they were made. Timers ends the pass with rings and escapes, whose text is written on the next
 * one. The mutex lets a test's thread read counts and commands meanwhile.
 */
#include "fake_hayes_exchange.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>

namespace {
constexpr long long kGuardMs = 50;  // the silence around "+++" (S12, shortened for the test)
constexpr long long kRingMs = 100;

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Leaves i on the first character not taken. No digits give 0, so ATE means ATE0. Reading stops
// once v reaches 1000, which keeps it at 9999 or less.
int Number(const std::string& s, size_t& i) {
  int v = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && v < 1000) v = v * 10 + (s[i++] - '0');
  return v;
}
}  // namespace

FakeHayesExchange::FakeHayesExchange(int masterA, int masterB) {
  lines_[0].fd = masterA;
  lines_[1].fd = masterB;
  // A full terminal must not block the thread in write, where it would hold the mutex and stall
  // the other line too.
  for (Line& l : lines_) ::fcntl(l.fd, F_SETFL, ::fcntl(l.fd, F_GETFL) | O_NONBLOCK);
  thread_ = std::thread([this] { Run(); });
}

FakeHayesExchange::~FakeHayesExchange() {
  stop_ = true;
  thread_.join();
}

std::vector<std::string> FakeHayesExchange::Commands(int side) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_[side].commands;
}

size_t FakeHayesExchange::DataBytes(int side) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_[side].dataBytes;
}

void FakeHayesExchange::Run() {
  while (!stop_) {
    pollfd p[2];
    // POLLOUT is asked for only with text waiting, or a writable terminal would end the poll at
    // once and the loop would spin.
    for (int i = 0; i < 2; ++i)
      p[i] = pollfd{lines_[i].fd, static_cast<short>(POLLIN | (lines_[i].out.empty() ? 0 : POLLOUT)), 0};
    ::poll(p, 2, 10);
    std::lock_guard<std::mutex> lock(mutex_);
    const long long now = NowMs();
    for (int i = 0; i < 2; ++i) {
      if (p[i].revents & POLLIN) {
        char buffer[4096];
        const ssize_t got = ::read(lines_[i].fd, buffer, sizeof buffer);
        if (got > 0) Input(i, buffer, static_cast<size_t>(got), now);
      }
      Line& l = lines_[i];
      if (!l.out.empty()) {
        const ssize_t put = ::write(l.fd, l.out.data(), l.out.size());
        if (put > 0) l.out.erase(0, static_cast<size_t>(put));
      }
    }
    Timers(now);
  }
}

void FakeHayesExchange::Input(int side, const char* p, size_t n, long long now) {
  Line& l = lines_[side];
  Line& other = lines_[1 - side];
  for (size_t i = 0; i < n; ++i) {
    const char c = p[i];
    if (l.mode == Mode::kData) {
      // The first '+' is held only after 50 ms without data; the second and third need only come
      // before Timers settles the matter. A fourth falls through, so all four go on as data.
      if (c == '+' && l.plus < 3 && (l.plus > 0 || now - l.lastData >= kGuardMs)) {
        ++l.plus;
        l.plusAt = now;
        continue;
      }
      if (l.plus) other.out.append(static_cast<size_t>(l.plus), '+');
      l.dataBytes += static_cast<size_t>(l.plus) + 1;
      l.plus = 0;
      other.out.push_back(c);
      l.lastData = now;
      continue;
    }
    if (l.echo) l.out.push_back(c);
    if (c == '\r') {
      const std::string typed = l.typed;
      l.typed.clear();
      Execute(side, typed, now);
    } else if (c >= 0x20 && c < 0x7F && l.typed.size() < 80) {
      l.typed.push_back(c);
    }
  }
}

void FakeHayesExchange::Reply(Line& line, const char* verbose, int numeric) {
  line.out += line.verbose ? std::string("\r\n") + verbose + "\r\n" : std::to_string(numeric) + "\r";
}

void FakeHayesExchange::Execute(int side, const std::string& typed, long long now) {
  Line& l = lines_[side];
  // A modem listens for "AT"; whatever came before it on the line is passed over.
  std::string line;
  for (char c : typed)
    if (c != ' ') line.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  const size_t at = line.find("AT");
  if (at == std::string::npos) return;
  l.commands.push_back(typed.substr(at));
  size_t i = at + 2;
  // Commands on one line share one result: ATE0V1 sets both and answers a single OK. D, A and an
  // unknown letter return at once, dropping the rest, such as the number after ATD.
  while (i < line.size()) {
    const char command = line[i++];
    switch (command) {
      case 'Z':
        Number(line, i);
        HangUp(side);
        l.echo = l.verbose = true;
        l.s0 = 0;
        break;
      case 'E': l.echo = Number(line, i) != 0; break;
      case 'V': l.verbose = Number(line, i) != 0; break;
      case 'Q':
      case 'F': Number(line, i); break;
      case 'H':
        Number(line, i);
        HangUp(side);
        break;
      case 'S': {
        const int reg = Number(line, i);
        if (i < line.size() && line[i] == '=') {
          ++i;
          const int v = Number(line, i);
          if (reg == 0) l.s0 = v;
        }
        break;
      }
      case 'D': {
        Line& other = lines_[1 - side];
        if (other.mode != Mode::kCommand || other.ringing) {
          Reply(l, "BUSY", 7);
        } else {
          other.ringing = true;
          other.rings = 0;
          // Backdated by one interval so that Timers sends the first RING in this same pass.
          other.ringAt = now - kRingMs;
        }
        return;  // the call's result comes as it goes on
      }
      case 'A':
        if (l.ringing) {
          Connect(now);
        } else {
          Reply(l, "NO CARRIER", 3);
        }
        return;
      default:
        Reply(l, "ERROR", 4);
        return;
    }
  }
  Reply(l, "OK", 0);
}

void FakeHayesExchange::Connect(long long now) {
  for (Line& l : lines_) {
    l.ringing = false;
    l.mode = Mode::kData;
    l.plus = 0;
    l.lastData = now;
    Reply(l, "CONNECT 9600", 1);
  }
}

// In command mode this only stops the ringing on both lines. In a call it returns both to command
// mode and tells the far side; the side hanging up gets its result from Execute.
void FakeHayesExchange::HangUp(int side) {
  Line& l = lines_[side];
  Line& other = lines_[1 - side];
  l.ringing = false;
  if (l.mode == Mode::kCommand) {
    if (other.ringing) other.ringing = false;  // the caller gave up
    return;
  }
  l.mode = Mode::kCommand;
  if (other.mode != Mode::kCommand) {
    other.mode = Mode::kCommand;
    other.plus = 0;
    Reply(other, "NO CARRIER", 3);
  }
}

void FakeHayesExchange::Timers(long long now) {
  for (Line& l : lines_) {
    if (l.ringing && now - l.ringAt >= kRingMs) {
      l.ringAt = now;
      ++l.rings;
      Reply(l, "RING", 2);
      // With S0=2 the first RING comes on dialling and the second, 100 ms later, connects; 0
      // leaves the call to ATA.
      if (l.s0 > 0 && l.rings >= l.s0) Connect(now);
    }
    // After 50 ms without another character, three held '+' switch to command mode with the call
    // still up; fewer were data and go on.
    if (l.plus && now - l.plusAt >= kGuardMs) {
      if (l.plus == 3) {
        l.mode = Mode::kOnlineCommand;
        Reply(l, "OK", 0);
      } else {
        lines_[&l == &lines_[0] ? 1 : 0].out.append(static_cast<size_t>(l.plus), '+');
      }
      l.plus = 0;
    }
  }
}
