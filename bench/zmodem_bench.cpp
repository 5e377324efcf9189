// ZModem throughput over a local socket pair: a 200 KB game-sized file from our sender to our
// receiver, and the same file between the standard Unix programs sz and rz, in the same run.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/serial/fd_channel.h"
#include "platform/serial/zmodem.h"

namespace {

constexpr size_t kSize = 200 * 1024;

struct Scratch {
  Scratch() {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tolm-zbench-XXXXXX";
    dir = mkdtemp(pattern);
    // The fixed seed gives the same bytes in every run, and one Scratch serves all iterations of a
    // benchmark.
    std::mt19937 rng(3);
    std::ofstream f(dir / "game.pbe", std::ios::binary);
    for (size_t i = 0; i < kSize; ++i) f.put(static_cast<char>(rng()));
    std::filesystem::create_directory(dir / "in");
  }
  ~Scratch() { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

void BM_OurZmodemOverASocket(benchmark::State& state) {
  Scratch s;
  for (auto _ : state) {
    int fds[2];
    socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
    serial::ZmodemReceived got;
    // The protocol is a dialogue, so the receiver needs its own thread while this one sends.
    std::thread receiver([&] {
      serial::FdChannel channel(fds[1], fds[1]);
      serial::ZmodemReceivePolicy policy;
      policy.directory = (s.dir / "in").string();
      serial::ZmodemReceive(channel, policy, got);
      shutdown(fds[1], SHUT_RDWR);  // the receiving side hangs up, as a modem does
    });
    serial::FdChannel channel(fds[0], fds[0]);
    serial::ZmodemSend(channel, (s.dir / "game.pbe").string(), "game.pbe");
    close(fds[0]);
    // The thread uses fds[1] and fills got, so neither may be touched here before it has ended.
    receiver.join();
    close(fds[1]);
    std::filesystem::remove(got.temporaryPath);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
// Part of the work is done outside the main thread, whose CPU time would miss it; hence wall-clock
// time.
BENCHMARK(BM_OurZmodemOverASocket)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parent gets the child's process id, or -1 when fork fails. The child leaves through _exit so
// that it does not flush the parent's copied stdio buffers or run its exit handlers.
pid_t Spawn(const char* command, int in, int out, const std::filesystem::path& dir) {
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in, 0);
    dup2(out, 1);
    if (chdir(dir.c_str()) != 0) _exit(127);
    execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

void BM_StandardSzRzOverASocket(benchmark::State& state) {
  if (system("command -v sz >/dev/null && command -v rz >/dev/null") != 0) {
    state.SkipWithError("sz and rz are not installed");
    return;
  }
  Scratch s;
  for (auto _ : state) {
    int fds[2];
    socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
    // The option -y lets rz overwrite the game.pbe received in the iteration before.
    const pid_t rz = Spawn("rz -q -y 2>/dev/null", fds[1], fds[1], s.dir / "in");
    const pid_t sz = Spawn("sz -q ../game.pbe 2>/dev/null", fds[0], fds[0], s.dir / "in");
    // The children have their own copies; without these closes the parent would lose two
    // descriptors per iteration.
    close(fds[0]);
    close(fds[1]);
    // Waiting for both programs makes the time cover the whole transfer and leaves no zombie
    // processes.
    waitpid(sz, nullptr, 0);
    waitpid(rz, nullptr, 0);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_StandardSzRzOverASocket)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
