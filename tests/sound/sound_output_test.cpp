// What the sound manager makes audible, heard through SDL's file-writing audio driver: the
// effects and songs, the stops, the volumes and the preferences, a missing file, and the
// music kept going between the screens' events.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "disk_audio.h"
#include "platform/audio.h"

namespace sound_test {
namespace {

constexpr int kLargeCannon = 0, kBroadside = 2, kSplash = 4, kMelee = 5, kAyeAye = 8, kStarboard = 13, kRound = 17;
constexpr int kTheme = 1;

using SoundOutput = DiskAudio;

// The lines the sound service wrote (SDL's file driver announces itself on stderr too).
int SoundLines(const std::string& said) {
  int lines = 0;
  for (size_t at = said.find("sound: "); at != std::string::npos; at = said.find("sound: ", at + 1)) ++lines;
  return lines;
}

TEST_F(SoundOutput, EachEffectSoundsForItsOwnLength) {
  for (int effect : {kLargeCannon, kBroadside, kSplash, kMelee, kAyeAye, kStarboard, kRound}) {
    SCOPED_TRACE(kSoundNames[kFirstEffectName + effect]);
    std::filesystem::remove(output_);
    ASSERT_TRUE(Start());
    const double expected = WaveSeconds(kSoundNames[kFirstEffectName + effect]);
    ASSERT_GT(expected, 0.5);
    Sound().PlayEffect(effect);
    RunUntil(Written() + expected + 0.5);
    const Heard heard = Finish();
    EXPECT_NEAR(heard.AudibleSpan(), expected, 0.15);
  }
}

TEST_F(SoundOutput, BothMusicKindsPlayTheTheme) {
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind == 1 ? "MIDI" : "digital");
    std::filesystem::remove(output_);
    GameSettings->musicKind = static_cast<uint8_t>(kind);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Sound().musicKind, kind);
    Sound().PlaySong(kTheme);  // a MIDI song loads its SoundFont first; the mixer runs on meanwhile
    const double from = Written();
    RunUntil(from + 4);
    EXPECT_TRUE(platform::AudioMusicPlaying());
    const Heard heard = Finish();
    // The tune starts at once and goes on: no gap of a second in its first four.
    EXPECT_GT(heard.AudibleSpan(from), 3.0);
    for (double t = from + 0.5; t < from + 3.5; t += 1.0) EXPECT_TRUE(heard.AudibleBetween(t, t + 1.0)) << t;
  }
}

TEST_F(SoundOutput, StopAllLeavesSilence) {
  ASSERT_TRUE(Start());
  Sound().PlaySong(kTheme);
  Sound().PlayEffect(kBroadside);
  Sound().PlayEffect(kAyeAye);
  RunUntil(Written() + 1.0);
  Sound().StopAll();
  const double stopped = Written();
  RunUntil(stopped + 1.5);
  const Heard heard = Finish();
  EXPECT_TRUE(heard.AudibleBetween(stopped - 0.8, stopped - 0.1));
  // The driver's buffer in flight and the file's own buffering may still follow the stop.
  EXPECT_FALSE(heard.AudibleBetween(stopped + 0.25, stopped + 1.5));
}

// Which of an order, a gun and the theme are heard under each volume or preference.
TEST_F(SoundOutput, VolumesAndPreferencesSilenceTheirOwnGroup) {
  struct Case {
    const char* what;
    int channel, volume;  // a volume request, channel -1 none
    int orders, combat, music;  // preferences 0..10
    bool orderHeard, gunHeard, musicHeard;
  } cases[] = {
      {"master volume 0", 0, 0, 5, 10, 8, false, false, false},
      {"digital music volume 0", 2, 0, 5, 10, 8, true, true, false},
      {"MIDI music volume 0 leaves the digital song", 1, 0, 5, 10, 8, true, true, true},
      {"order sounds off", -1, 0, 0, 10, 8, false, true, true},
      {"combat sounds off", -1, 0, 5, 0, 8, true, false, true},
      {"music off", -1, 0, 5, 10, 0, true, true, false},
      {"volume past the top is held at full", 0, 275, 5, 10, 8, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(output_);
    GameSettings->orderVolume = static_cast<uint8_t>(c.orders);
    GameSettings->combatVolume = static_cast<uint8_t>(c.combat);
    GameSettings->musicVolume = static_cast<uint8_t>(c.music);
    ASSERT_TRUE(Start());
    if (c.channel >= 0) Sound().SetVolume(c.volume, 0, c.channel);
    // One after another, each alone: the order, then the gun, then the theme.
    const double order = Written();
    Sound().PlayEffect(kAyeAye);
    RunUntil(order + 2.5);
    const double gun = Written();
    Sound().PlayEffect(kLargeCannon);
    RunUntil(gun + 3.0);
    const double music = Written();
    Sound().PlaySong(kTheme);
    RunUntil(music + 2.0);
    const Heard heard = Finish();
    EXPECT_EQ(heard.AudibleBetween(order, gun), c.orderHeard);
    EXPECT_EQ(heard.AudibleBetween(gun, music), c.gunHeard);
    EXPECT_EQ(heard.AudibleBetween(music, music + 2.0), c.musicHeard);
  }
}

TEST_F(SoundOutput, EveryFileOfTheNameTableLoadsWhateverTheCaseOfItsName) {
  std::filesystem::rename("_lgcanon.dwd", "_LGCANON.DWD");
  std::filesystem::rename("theme.dwd", "Theme.DWD");
  testing::internal::CaptureStderr();
  ASSERT_TRUE(Start());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(SoundLines(said), 0) << said;
  Sound().PlaySong(kTheme);
  EXPECT_TRUE(platform::AudioMusicPlaying());
  Sound().PlayEffect(kLargeCannon);
  EXPECT_EQ(platform::AudioEffectsPlaying(), 1);
}

TEST_F(SoundOutput, AMissingFileLeavesTheRestAudible) {
  std::filesystem::remove("_broad.dwd");
  testing::internal::CaptureStderr();
  ASSERT_TRUE(Start());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("_broad.dwd"), std::string::npos) << said;
  EXPECT_EQ(SoundLines(said), 1) << said;
  const double broadside = Written();
  Sound().PlayEffect(kBroadside);
  RunUntil(broadside + 1.0);
  const double gun = Written();
  Sound().PlayEffect(kLargeCannon);
  RunUntil(gun + 1.0);
  const Heard heard = Finish();
  EXPECT_FALSE(heard.AudibleBetween(broadside, gun));
  EXPECT_TRUE(heard.AudibleBetween(gun, gun + 1.0));
}

TEST_F(SoundOutput, DamagedSongIsSilentAndNeverFatal) {
  std::filesystem::remove("theme.dwd");
  { std::ofstream("theme.dwd") << "not a song at all"; }
  testing::internal::CaptureStderr();
  ASSERT_TRUE(Start());
  Sound().PlaySong(kTheme);
  for (int i = 0; i < 3; ++i) Sound().Poll(nullptr, 'a', nullptr, 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(SoundLines(said), 1) << said;
  EXPECT_NE(said.find("theme.dwd"), std::string::npos) << said;
}

TEST_F(SoundOutput, NoDeviceMeansNoSoundAndTheSameRequests) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(Start());
  EXPECT_EQ(Sound().musicKind, 0);
  Sound().PlaySong(kTheme);  // no music kind: the request is not taken
  EXPECT_EQ(Sound().currentSong, 0);
  Sound().PlayEffect(kBroadside);
  EXPECT_FALSE(Sound().effects[kBroadside].playing);
  EXPECT_EQ(Sound().Poll(nullptr, 27, nullptr, 0), -3);
}

}  // namespace
}  // namespace sound_test
