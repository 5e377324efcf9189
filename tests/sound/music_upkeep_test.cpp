// The music kept going by the screens' events: a MIDI song starts again when it ends, the
// digital songs follow one another through their list, and the battle starts its own music.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "disk_audio.h"
#include "midi_file.h"
#include "platform/audio.h"
#include "song_source.h"

namespace sound_test {
namespace {

// A short song file in place of a built one.
void Replace(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::filesystem::remove(name);
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ShortWave(double seconds, double hertz) {
  const uint32_t frames = static_cast<uint32_t>(seconds * kFrameRate);
  std::vector<uint8_t> b;
  auto put = [&b](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  put(36 + frames * 2, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4), put(1, 2), put(1, 2), put(platform::kAudioRate, 4), put(platform::kAudioRate * 2, 4), put(2, 2), put(16, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put(frames * 2, 4);
  for (uint32_t i = 0; i < frames; ++i)
    put(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * hertz * i / kFrameRate))), 2);
  return b;
}

std::vector<uint8_t> ShortMidi() {
  songc::Song song;
  std::string error;
  EXPECT_TRUE(songc::ParseSong("title Bar\ntempo 240\nvoice fife program 72\nsection a\nfife: | c5:4 e g c6 |\nform a\n",
                               "bar.txt", song, error))
      << error;
  return songc::EncodeMidi(song);
}

class MusicUpkeep : public DiskAudio {
 protected:
  // Waits (in the mixer's fast time) until the song has played out.
  void WaitForSongEnd() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (platform::AudioMusicPlaying()) {
      ASSERT_LT(std::chrono::steady_clock::now(), limit) << "the song never ended";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void Event() { EXPECT_EQ(Sound().Poll(nullptr, 'a', nullptr, 0), 0); }
};

TEST_F(MusicUpkeep, AMidiSongStartsAgainWhenItEnds) {
  Replace("theme.dwm", ShortMidi());
  GameSettings->musicKind = 1;
  ASSERT_TRUE(Start());
  Sound().PlaySong(1);
  ASSERT_TRUE(platform::AudioMusicPlaying());
  WaitForSongEnd();
  Event();
  EXPECT_TRUE(platform::AudioMusicPlaying());
  EXPECT_EQ(Sound().currentSong, 1);
  const double again = Written();
  RunUntil(again + 0.8);
  EXPECT_TRUE(Finish().AudibleBetween(again, again + 0.8));
}

TEST_F(MusicUpkeep, DigitalSongsFollowTheirListPastEmptyAndMissingPlaces) {
  Replace("theme.dwd", ShortWave(0.3, 440));
  Replace("bound.dwd", ShortWave(0.3, 660));
  Replace("think_1b.dwd", ShortWave(0.3, 550));
  std::filesystem::remove("medley.dwd");
  ASSERT_TRUE(Start());
  Sound().PlaySong(1);
  WaitForSongEnd();
  Event();
  EXPECT_EQ(Sound().currentSong, 2);
  WaitForSongEnd();
  Event();
  EXPECT_EQ(Sound().currentSong, 4) << "medley.dwd is missing: the port song comes next";
  EXPECT_TRUE(platform::AudioMusicPlaying());

  // The last song of the list is followed by the theme, never by the intro's song again;
  // the empty places 5, 6 and 7 are passed over.
  Sound().PlaySong(10);
  WaitForSongEnd();
  Event();
  EXPECT_EQ(Sound().currentSong, 1);
  Sound().PlaySong(5);
  Event();
  EXPECT_EQ(Sound().currentSong, 8);
  EXPECT_TRUE(platform::AudioMusicPlaying());
}

TEST_F(MusicUpkeep, StoppedMusicStaysStopped) {
  Replace("theme.dwd", ShortWave(0.3, 440));
  ASSERT_TRUE(Start());
  Sound().PlaySong(1);
  Sound().StopMusic();
  for (int i = 0; i < 3; ++i) Event();
  EXPECT_FALSE(platform::AudioMusicPlaying());
  EXPECT_EQ(Sound().currentSong, 1);
}

TEST_F(MusicUpkeep, TheBattleStartsItsOwnMusic) {
  ASSERT_TRUE(Start());
  for (auto [current, started] : {std::pair{0, 2}, {1, 2}, {8, 8}}) {
    Sound().PlaySong(current);
    Sound().StopAll();
    Sound().StartMusic();
    EXPECT_EQ(Sound().currentSong, started) << current;
    EXPECT_TRUE(platform::AudioMusicPlaying()) << current;
  }
}

}  // namespace
}  // namespace sound_test
