/*
 * Tests the preferences file from both ends: constructing a GAMESETTINGS loads it or falls back to
 * defaults, and destroying one saves it. The helpers build the file by hand, nine one-byte
 * settings followed by three length-prefixed strings, so loading and saving are checked against
 * the layout and not merely against each other. Each test declares its ScratchDir before any
 * settings object; locals are destroyed in reverse order, so the directory outlives the save.
 */
#include "services/game_settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const char* name, const Bytes& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Counted(const std::string& text) {
  const uint32_t n = static_cast<uint32_t>(text.size());
  // Low byte first, with no terminator after the text: "Old" becomes 3, 0, 0, 0, 'O', 'l', 'd'.
  Bytes out = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

Bytes PreferencesFile(const Bytes& settings, const std::string& language, const std::string& stem,
                      const std::string& title) {
  Bytes out = settings;
  for (const std::string* s : {&language, &stem, &title}) {
    Bytes part = Counted(*s);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

// The stem is a parameter because its default is not fixed: it depends on which scenario files the
// directory already holds.
void ExpectDefaults(const GAMESETTINGS& s, const char* stem) {
  EXPECT_STREQ(s.language, "English");
  EXPECT_STREQ(s.title, "Untitled");
  EXPECT_STREQ(s.fileStem, stem);
  EXPECT_EQ(s.musicVolume, 8);
  EXPECT_EQ(s.musicKind, 2);
  EXPECT_EQ(s.spare, 1);
  EXPECT_EQ(s.orderVolume, 5);
  EXPECT_EQ(s.combatVolume, 10);
  EXPECT_EQ(s.grid, 0);
  EXPECT_EQ(s.scrollSpeed, 255);
  EXPECT_EQ(s.plotSpeed, 255);
  EXPECT_EQ(s.boardView, 2);
}

TEST(Preferences, NoFileGivesDefaultsAndTheFirstFreeScenarioStem) {
  ScratchDir dir;
  dir.Touch("SCENARIO/TOLM0000.scn");
  dir.Touch("SCENARIO/tolm0001.SCN");  // found whatever its case
  dir.Touch("SCENARIO/TOLM0002.res");  // another game type does not count
  GAMESETTINGS settings;
  ExpectDefaults(settings, "TOLM0002");
}

TEST(Preferences, BadFilesGiveEveryDefault) {
  // In field order from musicVolume to boardView, and each byte differs from its default (3
  // against 8, 1 against 2, and so on). A loader that kept settings read before it met the bad
  // part would therefore fail ExpectDefaults.
  const Bytes nine = {3, 1, 0, 2, 4, 1, 2, 1, 3};
  Bytes titleCut = PreferencesFile(nine, "English", "TOLM0007", "Trafalgar");
  // The length before the title still says 9, but only the 7 bytes "Trafalg" follow it, so the
  // file ends inside the last string.
  titleCut.resize(titleCut.size() - 2);
  Bytes nineShort(nine.begin(), nine.begin() + 8);
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty file", {}},
      {"settings cut short", nineShort},
      {"title cut short", titleCut},
      {"language longer than its room", PreferencesFile(nine, "Englishman", "TOLM0007", "T")},
      {"stem longer than its room", PreferencesFile(nine, "English", "TOLM00071", "T")},
      {"title longer than its room", PreferencesFile(nine, "English", "TOLM0007", std::string(40, 'a'))},
      {"huge length", [&] {
         Bytes b = nine;
         // Read low byte first this is a length of 0x7FFFFFFF with a single character behind it,
         // so the length has to be refused before it is used.
         Bytes huge = {0xFF, 0xFF, 0xFF, 0x7F, 'E'};
         b.insert(b.end(), huge.begin(), huge.end());
         return b;
       }()},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    WriteFile(kPreferencesFile, c.bytes);
    GAMESETTINGS settings;
    SCOPED_TRACE(c.what);
    ExpectDefaults(settings, "TOLM0000");
  }
}

// The stem and the language name files: one that could reach outside the game directory
// is replaced, the rest of the preferences kept.
TEST(Preferences, AStemOrLanguageThatIsNoPlainNameIsReplaced) {
  const Bytes nine = {3, 1, 0, 2, 4, 1, 2, 1, 3};
  // Language and stem are judged separately: "../x" is replaced while "MY_GAME" beside it stays.
  // Underscore, hyphen and small letters are accepted; slash, backslash, space and ".." are not.
  const struct {
    const char* language;
    const char* stem;
    const char* wantLanguage;
    const char* wantStem;
  } cases[] = {
      {"English", "../../ev", "English", "TOLM0001"}, {"English", "/tmp/x", "English", "TOLM0001"},
      {"English", "", "English", "TOLM0001"},         {"English", "a b", "English", "TOLM0001"},
      {"English", "..", "English", "TOLM0001"},       {"English", "TOLM\\01", "English", "TOLM0001"},
      {"../x", "MY_GAME", "English", "MY_GAME"},      {"", "A-1", "English", "A-1"},
      {"Deutsch", "tolm0042", "Deutsch", "tolm0042"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " / " + c.stem);
    ScratchDir dir;
    // With number 0000 taken, a replaced stem must come out as TOLM0001, so the search for a free
    // number runs here too.
    dir.Touch("SCENARIO/TOLM0000.scn");
    WriteFile(kPreferencesFile, PreferencesFile(nine, c.language, c.stem, "Trafalgar"));
    GAMESETTINGS settings;
    EXPECT_STREQ(settings.fileStem, c.wantStem);
    EXPECT_STREQ(settings.language, c.wantLanguage);
    EXPECT_STREQ(settings.title, "Trafalgar");
    EXPECT_EQ(settings.musicVolume, 3);
  }
}

TEST(Preferences, WriteThenReadGivesTheSameSettings) {
  ScratchDir dir;
  {
    // The inner block matters: its closing brace destroys the object, and that is what writes the
    // file read back below.
    GAMESETTINGS settings;
    const uint8_t values[9] = {10, 1, 0, 13, 26, 1, 2, 1, 3};  // bytes a text stream would mangle
    settings.musicVolume = values[0];
    settings.musicKind = values[1];
    settings.spare = values[2];
    settings.orderVolume = values[3];
    settings.combatVolume = values[4];
    settings.grid = values[5];
    settings.scrollSpeed = values[6];
    settings.plotSpeed = values[7];
    settings.boardView = values[8];
    std::snprintf(settings.title, sizeof settings.title, "%s", "Thirteen char");  // length byte 13
    std::snprintf(settings.fileStem, sizeof settings.fileStem, "%s", "TOLM0042");
  }
  const Bytes onDisk = ReadFile(kPreferencesFile);
  const Bytes expected = PreferencesFile({10, 1, 0, 13, 26, 1, 2, 1, 3}, "English", "TOLM0042", "Thirteen char");
  EXPECT_EQ(onDisk, expected);
  // The save goes through a temporary name ending in ".new", and nothing may be left under that
  // name once it has succeeded.
  EXPECT_FALSE(std::ifstream(std::string(kPreferencesFile) + ".new").good());

  GAMESETTINGS again;
  EXPECT_EQ(again.musicVolume, 10);
  EXPECT_EQ(again.orderVolume, 13);
  EXPECT_EQ(again.combatVolume, 26);
  EXPECT_EQ(again.boardView, 3);
  EXPECT_STREQ(again.language, "English");
  EXPECT_STREQ(again.fileStem, "TOLM0042");
  EXPECT_STREQ(again.title, "Thirteen char");
}

TEST(Preferences, AFailedWriteKeepsTheOldFile) {
  ScratchDir dir;
  const Bytes old = PreferencesFile({1, 2, 3, 4, 5, 6, 0, 0, 2}, "English", "TOLM0003", "Old");
  WriteFile(kPreferencesFile, old);
  // The new file cannot be created where its temporary name is taken by a directory.
  std::filesystem::create_directory(std::string(kPreferencesFile) + ".new");
  { GAMESETTINGS settings; }
  EXPECT_EQ(ReadFile(kPreferencesFile), old);
}

}  // namespace
