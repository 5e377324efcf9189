#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include "platform/serial/crc.h"
#include "platform/serial/zmodem.h"
#include "support/transfer_scratch.h"

namespace {

using namespace serial;

// The waits of the damaged-line transfers: short, so the test is quick, but a sanitized build
// runs several times slower and needs room for its time-outs.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLineWaitMs = 2000;
#else
constexpr int kLineWaitMs = 400;
#endif

// One direction of an in-memory line.
class Wire {
 public:
  void Put(const uint8_t* p, size_t n) {
    std::lock_guard<std::mutex> lock(m_);
    q_.insert(q_.end(), p, p + n);
    cv_.notify_all();
  }
  int Get(int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_);
    if (!cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !q_.empty() || closed_; }))
      return kReadTimeout;
    if (q_.empty()) return kReadClosed;
    const int c = q_.front();
    q_.pop_front();
    return c;
  }
  void Close() {
    std::lock_guard<std::mutex> lock(m_);
    closed_ = true;
    cv_.notify_all();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<uint8_t> q_;
  bool closed_ = false;
};

// A line that damages what it carries: dropped bytes, flipped bits, flow-control bytes
// thrown in, and stalls, each by chance from a fixed seed.
struct Faults {
  int dropEvery = 0;   // about one byte in this many lost
  int flipEvery = 0;   // about one byte in this many with a bit flipped
  int xonEvery = 0;    // XON/XOFF pairs inserted
  int stallEvery = 0;  // a pause of stallMs before a write
  int stallMs = 0;
};

class End : public ByteChannel {
 public:
  End(Wire& in, Wire& out, Faults faults = {}, unsigned seed = 1) : in_(in), out_(out), faults_(faults), rng_(seed) {}
  ~End() override { out_.Close(); }
  int Read(int timeoutMs) override { return in_.Get(timeoutMs); }
  bool Write(const uint8_t* p, size_t n) override {
    if (faults_.stallEvery && Chance(faults_.stallEvery))
      std::this_thread::sleep_for(std::chrono::milliseconds(faults_.stallMs));
    std::vector<uint8_t> sent;
    for (size_t i = 0; i < n; ++i) {
      if (faults_.dropEvery && Chance(faults_.dropEvery)) continue;
      uint8_t c = p[i];
      if (faults_.flipEvery && Chance(faults_.flipEvery)) c ^= static_cast<uint8_t>(1u << (rng_() % 8));
      if (faults_.xonEvery && Chance(faults_.xonEvery)) {
        sent.push_back(0x13);
        sent.push_back(0x11);
      }
      sent.push_back(c);
    }
    out_.Put(sent.data(), sent.size());
    return true;
  }

 private:
  bool Chance(int every) { return rng_() % static_cast<unsigned>(every) == 0; }
  Wire& in_;
  Wire& out_;
  Faults faults_;
  std::mt19937 rng_;
};

using Scratch = TransferScratch;

struct Outcome {
  int sent = 0, received = 0;
  ZmodemReceived file;
};

// Runs our sender and our receiver against each other over a (possibly faulty) line.
Outcome Transfer(const std::string& path, const std::string& name, const ZmodemReceivePolicy& policy,
                 Faults toReceiver = {}, Faults toSender = {}) {
  Wire a, b;
  Outcome o;
  ZmodemReceivePolicy p = policy;
  // Short waits keep the test quick; generous error counts let a slow build (the sanitizers)
  // ride out the time-outs those bring.
  p.timings.headerTimeoutMs = kLineWaitMs;
  p.timings.maxErrors = 60;
  std::thread receiver([&] {
    End end(a, b, toSender, 11);
    o.received = ZmodemReceive(end, p, o.file);
  });
  {
    End end(b, a, toReceiver, 5);
    ZmodemSendOptions options;
    options.timings.headerTimeoutMs = kLineWaitMs;
    options.timings.maxErrors = 60;
    o.sent = ZmodemSend(end, path, name, options);
  }
  receiver.join();
  return o;
}

TEST(Crc, KnownValues) {
  const uint8_t text[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  EXPECT_EQ(Crc16(text, sizeof text), 0x31C3);  // XMODEM's check value
  EXPECT_EQ(Crc32(text, sizeof text), 0xCBF43926u);
}

TEST(Zmodem, FilesOfEverySizeArriveWhole) {
  Scratch s;
  ZmodemReceivePolicy policy;
  policy.directory = s.Dir("in");
  for (size_t size : {0u, 1u, 1023u, 1024u, 1025u, 200u * 1024u}) {
    const std::string path = s.File("f" + std::to_string(size), size);
    const Outcome o = Transfer(path, "GAME.pbe", policy);
    ASSERT_EQ(o.sent, 1) << size;
    ASSERT_EQ(o.received, 1) << size;
    EXPECT_EQ(o.file.offeredName, "GAME.pbe");
    EXPECT_EQ(o.file.size, size);
    EXPECT_EQ(Scratch::Read(o.file.temporaryPath), Scratch::Read(path)) << size;
    std::filesystem::remove(o.file.temporaryPath);
  }
}

TEST(Zmodem, ADamagedLineStillDeliversTheSameBytes) {
  Scratch s;
  ZmodemReceivePolicy policy;
  policy.directory = s.Dir("in");
  const std::string path = s.File("game", 80 * 1024);
  struct Case {
    const char* what;
    Faults down, up;
  };
  for (const Case& c : {Case{"dropped bytes", {3000}, {}}, Case{"flipped bits", {0, 2500}, {0, 400}},
                        Case{"flow control", {0, 0, 300}, {0, 0, 50}}, Case{"a stall", {0, 0, 0, 20, 300}, {}},
                        Case{"all of them", {4000, 4000, 500, 40, 100}, {0, 500}}}) {
    const Outcome o = Transfer(path, "GAME.pbe", policy, c.down, c.up);
    ASSERT_EQ(o.received, 1) << c.what;
    EXPECT_EQ(Scratch::Read(o.file.temporaryPath), Scratch::Read(path)) << c.what;
    std::filesystem::remove(o.file.temporaryPath);
  }
}

TEST(Zmodem, HostileOffersLeaveNothingBehind) {
  Scratch s;
  const std::string path = s.File("game", 5000);
  const std::string in = s.Dir("in");
  struct Case {
    const char* name;
    uint64_t cap;
  };
  for (const Case& c : {Case{"../x", 1 << 20}, Case{"a/b", 1 << 20}, Case{"c:\\x", 1 << 20}, Case{"..", 1 << 20},
                        Case{"big.pbe", 4999}}) {
    ZmodemReceivePolicy policy;
    policy.directory = in;
    policy.maxSize = c.cap;
    const Outcome o = Transfer(path, c.name, policy);
    EXPECT_EQ(o.sent, 0) << c.name;  // skipped
    EXPECT_EQ(o.received, 0) << c.name;
    EXPECT_TRUE(std::filesystem::is_empty(in)) << c.name;
  }
  // A name the caller does not want is skipped the same way.
  ZmodemReceivePolicy only;
  only.directory = in;
  only.accept = [](const std::string& n) { return n == "FILEINFO.EML"; };
  EXPECT_EQ(Transfer(path, "TOLM0001.pbe", only).received, 0);
  EXPECT_TRUE(std::filesystem::is_empty(in));
  EXPECT_FALSE(PlainOfferedName("x\ny"));
  EXPECT_TRUE(PlainOfferedName("TOLM0001.pbe"));
}

TEST(Zmodem, APeersCancelEndsTheTransfer) {
  Scratch s;
  Wire a, b;
  ZmodemReceivePolicy policy;
  policy.directory = s.Dir("in");
  policy.timings.headerTimeoutMs = 2000;
  ZmodemReceived got;
  int result = 0;
  std::thread receiver([&] {
    End end(a, b);
    result = ZmodemReceive(end, policy, got);
  });
  const uint8_t cancel[] = {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 8, 8, 8, 8, 8, 8, 8, 8};
  a.Put(cancel, sizeof cancel);
  receiver.join();
  EXPECT_EQ(result, kZmRemoteCancel);

  // A sender with nobody answering gives up on time.
  Wire c, d;
  End lonely(c, d);
  ZmodemSendOptions options;
  options.timings.headerTimeoutMs = 50;
  options.timings.maxErrors = 2;
  EXPECT_EQ(ZmodemSend(lonely, s.File("x", 10), "x", options), kZmTimeout);
  EXPECT_EQ(ZmodemSend(lonely, "/nonexistent/file", "x", options), kZmCannotOpenFile);
}

}  // namespace
