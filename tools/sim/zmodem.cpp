// tolm-sim --zsend FILE and tolm-sim --zrecv DIR: the game's ZModem on standard input and
// output, like the standard Unix programs, so it can be paired with any other ZModem over
// pipes or a socket. The receiver keeps the game's rules: one file, a plain name, at most
// 1 MiB, into a fresh temporary file that takes its name only once it arrived whole.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "commands.h"
#include "platform/serial/fd_channel.h"
#include "platform/serial/zmodem.h"

int RunZmodemSend(const SimArgs& args) {
  std::string path;
  if (!FlagText(args, "--zsend", path)) {
    std::fputs("usage: tolm-sim --zsend FILE\n", stderr);
    return 2;
  }
  serial::FdChannel channel(STDIN_FILENO, STDOUT_FILENO);
  const int result = serial::ZmodemSend(channel, path, std::filesystem::path(path).filename().string());
  std::fprintf(stderr, "tolm-sim: %s %s (%d)\n", path.c_str(), result == 1 ? "sent" : "not sent", result);
  return result == 1 ? 0 : 1;
}

int RunZmodemReceive(const SimArgs& args) {
  std::string directory;
  if (!FlagText(args, "--zrecv", directory) || !std::filesystem::is_directory(directory)) {
    std::fputs("usage: tolm-sim --zrecv DIR (an existing directory)\n", stderr);
    return 2;
  }
  serial::FdChannel channel(STDIN_FILENO, STDOUT_FILENO);
  serial::ZmodemReceivePolicy policy;
  policy.directory = directory;
  serial::ZmodemReceived received;
  const int result = serial::ZmodemReceive(channel, policy, received);
  if (result < 1) {
    std::fprintf(stderr, "tolm-sim: nothing received (%d)\n", result);
    return 1;
  }
  const std::string target = (std::filesystem::path(directory) / received.offeredName).string();
  if (std::rename(received.temporaryPath.c_str(), target.c_str()) != 0) {
    std::remove(received.temporaryPath.c_str());
    std::fprintf(stderr, "tolm-sim: cannot store %s\n", target.c_str());
    return 1;
  }
  std::fprintf(stderr, "tolm-sim: received %s, %llu bytes\n", target.c_str(),
               static_cast<unsigned long long>(received.size));
  return 0;
}
