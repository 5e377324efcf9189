#pragma once
// Two Hayes modems joined by a telephone line, each on the master side of a pseudo-terminal,
// as a program acting as a modem presents itself: AT commands with echo and verbose result
// codes, S0 auto-answer with RING lines, "+++" between guard times back to command mode, ATH
// hanging up (the other side then sees NO CARRIER), and data passed on 8-bit clean.
// One thread serves both, so neither side's bytes can pass the other's.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeHayesExchange {
 public:
  FakeHayesExchange(int masterA, int masterB);
  ~FakeHayesExchange();
  FakeHayesExchange(const FakeHayesExchange&) = delete;
  FakeHayesExchange& operator=(const FakeHayesExchange&) = delete;

  // The commands each modem was given, in order.
  std::vector<std::string> Commands(int side) const;
  // How many data bytes each modem passed to the other.
  size_t DataBytes(int side) const;

 private:
  enum class Mode { kCommand, kData, kOnlineCommand };
  struct Line {
    int fd = -1;
    Mode mode = Mode::kCommand;
    bool echo = true, verbose = true;
    int s0 = 0;
    std::string typed;
    std::string out;  // waiting to go to the game
    bool ringing = false;
    int rings = 0;
    long long ringAt = 0;
    int plus = 0;  // '+' held back while an escape may be coming
    long long lastData = 0, plusAt = 0;
    size_t dataBytes = 0;
    std::vector<std::string> commands;
  };

  void Run();
  void Input(int side, const char* p, size_t n, long long now);
  void Execute(int side, const std::string& command, long long now);
  void Reply(Line& line, const char* verbose, int numeric);
  void Connect(long long now);
  void HangUp(int side);
  void Timers(long long now);

  Line lines_[2];
  mutable std::mutex mutex_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
