// tolm-sound [--midi | --digital] [--window] STEP...: a developer's check of the game's sound.
// Run in the game directory, it starts the sound manager as the game does and then takes the
// steps in order, keeping the music going between them as the screens' loops do:
//   song N    request song N (0 the intro's, 1 the cabin's theme, 2..10 the others)
//   battle    start the battle's music
//   effect N  play sound effect N (0..17)
//   wait MS   let MS milliseconds pass
//   stop      stop all sound
// With --window the game's window is open meanwhile. It prints whether sound is available.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/video.h"
#include "services/globals.h"

namespace {

int Usage() {
  std::fputs("usage: tolm-sound [--midi | --digital] [--window] {song N | battle | effect N | wait MS | stop}...\n", stderr);
  return 2;
}

bool Number(const char* text, int low, int high, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < low || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // No preferences are read or written: the music kind is the one asked for, the volumes full.
  bool window = false;
  int kind = 2;
  int at = 1;
  for (; at < argc && argv[at][0] == '-'; ++at) {
    if (!std::strcmp(argv[at], "--midi")) kind = 1;
    else if (!std::strcmp(argv[at], "--digital")) kind = 2;
    else if (!std::strcmp(argv[at], "--window")) window = true;
    else return Usage();
  }
  if (window) platform::SetVideoMode(platform::kVideoMode640x480);
  SoundSys = std::make_unique<DWsound>();
  SoundSys->Init();
  if (SoundSys->soundAvailable) SoundSys->musicKind = static_cast<uint8_t>(kind);
  std::printf("sound %s\n", SoundSys->soundAvailable ? "available" : "not available");
  std::fflush(stdout);
  for (; at < argc; ++at) {
    const std::string step = argv[at];
    int n = 0;
    if (step == "stop") {
      SoundSys->StopAll();
    } else if (step == "battle") {
      SoundSys->StartMusic();
    } else if (at + 1 < argc && step == "song" && Number(argv[at + 1], 0, 10, n)) {
      SoundSys->PlaySong(n), ++at;
    } else if (at + 1 < argc && step == "effect" && Number(argv[at + 1], 0, 17, n)) {
      SoundSys->PlayEffect(n), ++at;
    } else if (at + 1 < argc && step == "wait" && Number(argv[at + 1], 0, 600000, n)) {
      ++at;
      // The game's loops hand every event to the sound manager; here a pass every 10 ms.
      for (const uint32_t until = platform::Millis() + static_cast<uint32_t>(n); platform::Millis() < until;) {
        if (window) {
          platform::PollInput();
          platform::PresentNow();
        }
        SoundSys->Poll(nullptr, 0, nullptr, 0);
        platform::SleepMillis(10);
      }
    } else {
      return Usage();
    }
  }
  SoundSys.reset();
  platform::Shutdown();
  return 0;
}
