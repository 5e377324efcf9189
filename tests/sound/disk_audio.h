#pragma once
// Sound heard through SDL's file-writing audio driver: each test gets a scratch game
// directory holding links to the built songs and effects, a sound manager started on the
// "disk" driver, and the mixed output read back as 16-bit stereo frames at the mixer's rate.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/backend.h"
#include "services/globals.h"
#include "services/sound.h"
#include "support/temp_dir.h"

namespace sound_test {

inline constexpr double kFrameRate = platform::kAudioRate;
inline constexpr int kWindowFrames = 220;  // 10 ms windows
inline constexpr double kQuietRms = 40.0;  // of 32767: well under the sea behind every effect

// The mixed output: one RMS level a 10 ms window.
struct Heard {
  std::vector<double> rms;
  double Seconds() const { return rms.size() * kWindowFrames / kFrameRate; }
  // Seconds from the first to the last audible window from `from` seconds on (0 when silent).
  double AudibleSpan(double from = 0) const {
    int first = -1, last = -1;
    for (size_t i = static_cast<size_t>(from * kFrameRate / kWindowFrames); i < rms.size(); ++i) {
      if (rms[i] > kQuietRms) {
        if (first < 0) first = static_cast<int>(i);
        last = static_cast<int>(i);
      }
    }
    return first < 0 ? 0 : (last - first + 1) * kWindowFrames / kFrameRate;
  }
  bool AudibleBetween(double from, double to) const {
    for (size_t i = static_cast<size_t>(from * kFrameRate / kWindowFrames);
         i < rms.size() && i < static_cast<size_t>(to * kFrameRate / kWindowFrames); ++i) {
      if (rms[i] > kQuietRms) return true;
    }
    return false;
  }
};

// Seconds a WAVE file of the game directory plays (its data chunk at the mixer's format).
inline double WaveSeconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = static_cast<uint8_t>(bytes[at + 4]) | static_cast<uint8_t>(bytes[at + 5]) << 8 |
                          static_cast<uint8_t>(bytes[at + 6]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 7])) << 24;
    if (std::string(&bytes[at], 4) == "data") return size / 2.0 / kFrameRate;  // mono, 16-bit
    at += 8 + size + (size & 1);
  }
  return 0;
}

class DiskAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    for (int i = 1; i < kSoundNameCount; ++i) {
      const fs::path built = fs::path(TOLM_GAME_DIR) / kSoundNames[i];
      if (fs::exists(built) && !fs::exists(kSoundNames[i])) fs::create_symlink(built, kSoundNames[i]);
    }
    output_ = (dir_.path() / "mixed.raw").string();
    platform::SetBackendForTest(platform::BackendKind::Sdl);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "2", 1);  // a buffer every 2 ms: the mixer runs many times faster than life
    GameSettings = std::make_unique<GAMESETTINGS>();
    GameSettings->SetDefaults();
  }
  void TearDown() override {
    sound_.reset();
    platform::AudioClose();
    GameSettings.reset();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    platform::SetBackendForTest(platform::BackendKind::Headless);
  }

  // The sound manager as the game starts it; false when this machine has no disk driver.
  bool Start() {
    sound_ = std::make_unique<DWsound>();
    sound_->Init();
    return sound_->soundAvailable != 0;
  }
  DWsound& Sound() { return *sound_; }

  // Seconds of sound mixed so far.
  double Written() const {
    struct stat st {};
    return ::stat(output_.c_str(), &st) == 0 ? st.st_size / 4.0 / kFrameRate : 0;
  }
  // Lets the mixer run until `seconds` of sound in all have been written (or a generous
  // wall-clock limit passes, which fails the test).
  void RunUntil(double seconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Written() < seconds) {
      ASSERT_LT(std::chrono::steady_clock::now(), limit) << "the mixer stopped writing";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Closes the device and reads back what it wrote.
  Heard Finish() {
    sound_.reset();
    platform::AudioClose();
    Heard heard;
    std::ifstream in(output_, std::ios::binary);
    std::vector<int16_t> window(2 * kWindowFrames);
    while (in.read(reinterpret_cast<char*>(window.data()), static_cast<std::streamsize>(window.size() * 2))) {
      double sum = 0;
      for (int16_t s : window) sum += static_cast<double>(s) * s;
      heard.rms.push_back(std::sqrt(sum / window.size()));
    }
    return heard;
  }

  ScratchDir dir_;
  std::string output_;
  std::unique_ptr<DWsound> sound_;
};

}  // namespace sound_test
