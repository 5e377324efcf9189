// The song compiler: note sources into standard MIDI files, byte for byte the same each time,
// and the faults of a source named by its line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "midi_file.h"
#include "song_source.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

songc::Song Parse(const std::string& text) {
  songc::Song song;
  std::string error;
  EXPECT_TRUE(songc::ParseSong(text, "test.txt", song, error)) << error;
  return song;
}

TEST(SongCompiler, TinySongGivesTheseBytes) {
  const std::vector<uint8_t> bytes =
      songc::EncodeMidi(Parse("title T\ntempo 120\nmeter 2/4\nvoice v program 73 velocity 100\nsection a\nv: c4:4 r\nform a\n"));
  const std::vector<uint8_t> expected = {
      'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0,  // format 1, two tracks, 480 a quarter
      'M', 'T', 'r', 'k', 0, 0, 0, 25,                         // the song's track
      0x00, 0xFF, 0x03, 0x01, 'T',                             // title
      0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,                // 500000 us a quarter
      0x00, 0xFF, 0x58, 0x04, 0x02, 0x02, 0x18, 0x08,          // 2/4
      0x8B, 0x20, 0xFF, 0x2F, 0x00,                            // ends a beat after the song (1440 ticks)
      'M', 'T', 'r', 'k', 0, 0, 0, 30,                         // the voice
      0x00, 0xFF, 0x03, 0x01, 'v', 0x00, 0xC0, 73, 0x00, 0xB0, 7, 100, 0x00, 0xB0, 10, 64,
      0x00, 0x90, 60, 100,    // middle C at once
      0x83, 0x30, 0x80, 60, 0,  // off after 432 ticks (nine tenths of a quarter)
      0x87, 0x70, 0xFF, 0x2F, 0x00,
  };
  EXPECT_EQ(bytes, expected);
}

TEST(SongCompiler, EverySongOfTheGameCompilesToTheSameBytesTwice) {
  const std::filesystem::path music = std::filesystem::path(TOLM_SOURCE_DIR) / "data/music";
  int songs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(music)) {
    if (entry.path().filename() == "songs.txt") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string text = ReadText(entry.path());
    const std::vector<uint8_t> first = songc::EncodeMidi(Parse(text));
    EXPECT_EQ(songc::EncodeMidi(Parse(text)), first);
    ++songs;
  }
  EXPECT_EQ(songs, 10);
  // And the game directory holds what the source compiles to.
  const std::vector<uint8_t> theme = songc::EncodeMidi(Parse(ReadText(music / "theme.txt")));
  const std::string built = ReadText(std::filesystem::path(TOLM_GAME_DIR) / "theme.dwm");
  EXPECT_EQ(std::vector<uint8_t>(built.begin(), built.end()), theme);
}

TEST(SongCompiler, NotesChordsAndGroups) {
  const songc::Song song = Parse(
      "title T\nmeter 3/4\nvoice tune\nvoice bass style bass\nsection a\n"
      "tune: ( f#4:8 bb )*3 | c5:2. |\nchords: G:2. | Am |\nform a a\n");
  ASSERT_EQ(song.voices.size(), 2u);
  const auto& tune = song.voices[0].notes;
  ASSERT_EQ(tune.size(), 14u);
  EXPECT_EQ(tune[0].pitch, 66);   // F#4
  EXPECT_EQ(tune[1].pitch, 70);   // Bb4, the octave carried on
  EXPECT_EQ(tune[6].pitch, 72);   // C5
  EXPECT_EQ(tune[6].start, 1440u);
  EXPECT_EQ(tune[7].start, 2880u);  // the section again
  // The bass plays each chord's root on the bar's first beat only (three beats a bar).
  const auto& bass = song.voices[1].notes;
  ASSERT_EQ(bass.size(), 4u);
  EXPECT_EQ(bass[0].pitch, 43);  // G2
  EXPECT_EQ(bass[1].pitch, 45);  // A2
  EXPECT_EQ(song.length, 4u * 1440u);
}

TEST(SongCompiler, FaultsAreNamedByLine) {
  const std::string head = "title T\nmeter 4/4\nvoice v\nvoice w\nsection a\n";
  struct Case {
    std::string body;
    std::string error;
  } cases[] = {
      {"v: | c4:4 d e | f:1 |\nform a\n", "test.txt:6: a bar of 1440 ticks in v, the metre has 1920"},
      {"v: c4:1\nw: c4:2\nform a\n", "test.txt:7: \"w\" lasts 960 ticks, the section 1920"},
      {"v: h4:4\nform a\n", "test.txt:6: bad note \"h4:4\""},
      {"v: c4:3\nform a\n", "test.txt:6: bad duration \"3\""},
      {"v: c4:4\nform b\n", "test.txt:7: no section \"b\""},
      {"x: c4:4\nform a\n", "test.txt:6: no voice \"x\""},
      {"v: ( c4:4\nform a\n", "test.txt:6: a group is not closed"},
      {"v: c4:4\n", "test.txt:6: the song has no form"},
      {"chords: H:1\nform a\n", "test.txt:6: bad chord \"H:1\""},
  };
  for (const Case& c : cases) {
    songc::Song song;
    std::string error;
    EXPECT_FALSE(songc::ParseSong(head + c.body, "test.txt", song, error)) << c.body;
    EXPECT_EQ(error, c.error) << c.body;
  }
}

}  // namespace
