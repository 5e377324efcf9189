// The generated game directory holds every library, font and message file the program
// opens at start-up, each readable by the game's own readers. The names are taken from
// the program's source, so a name added there is checked here too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <fstream>
#include <span>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/startup.h"
#include "platform/fli.h"
#include "platform/pcx.h"
#include "services/fgi_format.h"
#include "services/font.h"
#include "services/font_file.h"
#include "services/game_settings.h"
#include "services/image_library.h"
#include "services/library.h"
#include "services/message.h"
#include "services/palette_tables.h"
#include "library_pictures.h"

namespace {

const std::string kGame = TOLM_GAME_DIR;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names the program opens at start-up.
std::vector<std::string> StartupNames(const char* const (&names)[kServiceListLength]) {
  return std::vector<std::string>(std::begin(names), std::end(names));
}

TEST(GameDataTest, EveryImageLibraryAndItsNameFileIsThere) {
  const std::vector<std::string> libraries = StartupNames(kImageLibraryNames);
  ASSERT_EQ(libraries.size(), 8u);
  for (const std::string& name : libraries) {
    const int handle = OpenImageLibrary((kGame + "/" + name + ".FGI").c_str());
    EXPECT_NE(handle, 0) << name << ".FGI";
    // A name that cannot be there walks the whole directory and finds its end.
    EXPECT_EQ(fgi_display("\x01", 3, handle), kFgiNoSuchName) << name;
    CloseImageLibrary(handle);
    std::ifstream names(kGame + "/" + name + ".nam");
    EXPECT_TRUE(names.good()) << name << ".nam";
  }
}

TEST(GameDataTest, EveryFontLoadsAndSuitsItsName) {
  const std::vector<std::string> fonts = StartupNames(kFontNames);
  ASSERT_EQ(fonts.size(), 8u);
  for (const std::string& name : fonts) {
    const int handle = FontLoad((kGame + "/" + name + ".FGF").c_str());
    ASSERT_NE(handle, 0) << name;
    // The digits of the name are the size: the capitals stand about two thirds of it.
    const int size = std::stoi(name.substr(name.size() - 2));
    const int capital = FontStringHeight("H", 1) - FontDescent(handle);
    EXPECT_GE(capital, size / 2) << name;
    EXPECT_LE(capital, size) << name;
    EXPECT_GT(FontStringWidth(" ", 1), 0) << name;
    const std::string printable = "AZaz09!~";
    for (char c : printable) EXPECT_GT(FontStringWidth(&c, 1), 0) << name << " " << c;
    FontUnload(handle);
  }
}

TEST(GameDataTest, BothMessageFilesAreThereAndHoldOnlyWhatTheFormatAllows) {
  GAMESETTINGS settings;  // the main message file is named after the language
  settings.SetDefaults();
  for (const std::string& name : {std::string(settings.language), std::string("CAMPAIGN")}) {
    const std::string path = kGame + "/" + name + ".msg";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << path;
    const std::string bytes = ReadText(path);
    EXPECT_EQ(bytes.find('\r'), std::string::npos) << name;
    EXPECT_EQ(bytes.find('\x1a'), std::string::npos) << name;
  }
}

}  // namespace

namespace {

TEST(GameDataTest, MessageBoxPicturesAreAtTheirReferencesWithTheirSizes) {
  const std::string fgi = ReadText(kGame + "/MSGBXRES.FGI");
  const std::vector<FgiEntry> entries = Directory(fgi);
  ImageLib libraries;
  const std::string stem = kGame + "/MSGBXRES";
  const char* names[1] = {stem.c_str()};
  libraries.Open(names, 1);
  struct Use {
    int reference, width, height;
  } uses[] = {{221, 283, 379}, {234, 283, 379}, {270, 19, 19}, {248, 19, 19}, {282, 19, 19}, {258, 19, 19},
              {80, 19, 19},    {55, 19, 19},    {93, 19, 19},  {67, 19, 19},  {179, 86, 29}, {154, 86, 29},
              {189, 86, 29},   {166, 86, 29},   {322, 86, 29}, {295, 86, 29}, {334, 86, 29}, {308, 86, 29},
              {132, 86, 29},   {107, 86, 29},   {142, 86, 29}, {119, 86, 29}, {28, 86, 29},  {14, 86, 29},
              {41, 86, 29},    {0, 86, 29}};
  for (const Use& use : uses) {
    const std::string name = libraries.GetName(0, use.reference);
    uint8_t key[kFgiNameBytes];
    FgiNameKey(name, key);
    const FgiEntry* found = nullptr;
    for (const FgiEntry& e : entries) {
      if (std::memcmp(e.name, key, kFgiNameBytes) == 0) found = &e;
    }
    ASSERT_NE(found, nullptr) << use.reference << " " << name;
    EXPECT_EQ(found->type, kFgiPcx) << name;
    ASSERT_LE(static_cast<size_t>(found->offset) + found->length, fgi.size()) << name;
    int width = 0, height = 0;
    const auto* data = reinterpret_cast<const uint8_t*>(fgi.data()) + found->offset;
    ASSERT_TRUE(platform::PcxSize(std::span<const uint8_t>(data, found->length), width, height)) << name;
    EXPECT_EQ(width, use.width) << name;
    EXPECT_EQ(height, use.height) << name;

    // The screens mark 6, 214, 215 and 246 see-through: a picture holds them only where it
    // means to be seen through, the box's rounded corners.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
    ASSERT_EQ(platform::PcxDecode(std::span<const uint8_t>(data, found->length), platform::kKeepPalette,
                                  platform::Surface{pixels.data(), width, height}),
              0);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int c = pixels[static_cast<size_t>(y) * width + x];
        const bool corner = (x < 12 || x >= width - 12) && (y < 12 || y >= height - 12);
        const bool seeThrough = c == 6 || c == 214 || c == 215 || c == 246;
        if (seeThrough && !(c == 214 && corner && use.width == 283)) {
          ADD_FAILURE() << name << " has see-through colour " << c << " at " << x << "," << y;
          return;
        }
      }
    }
  }
}

// The front end's pictures: each at its reference (or by the name the intro asks for), of
// the size its screen places, and in the colours its screen leaves lit.
TEST(GameDataTest, FrontEndPicturesAreThereWithTheirSizesAndColours) {
  struct Use {
    const char* library;
    int reference;     // -1: found by `name`
    const char* name;
    int width, height;  // 0: any
    int lowest, highest;
  } uses[] = {
      {"CABN", 62, "", 640, 480, 0, 255},
      {"CABN", -1, "pelklogo.pcx", 640, 480, 0, 254},  // colour 255 stays black on the first logo
      {"CABN", -1, "dorvlogo.pcx", 640, 480, 0, 255},
      {"CABN", -1, "tolmintro.pcx", 640, 480, 0, 255},
      {"CABN", -1, "image#1.pcx", 640, 480, 0, 255},  // the sky's colour 0 and 128..255: below
      {"CABN", -1, "manager.pcx", 167, 41, 0, 127},    {"CABN", -1, "leader.pcx", 144, 51, 0, 127},
      {"CABN", -1, "designr.pcx", 142, 51, 0, 127},    {"CABN", -1, "ai-prog.pcx", 159, 53, 0, 127},
      {"CABN", -1, "graphics.pcx", 208, 49, 0, 127},   {"CABN", -1, "anim.pcx", 149, 53, 0, 127},
      {"CABN", -1, "all.pcx", 405, 212, 0, 127},
      {"SCRN", 208, "", 640, 480, 0, 255},  {"SCRN", 196, "", 640, 480, 0, 255}, {"SCRN", 186, "", 640, 480, 0, 255},
      {"SCENARIO", 291, "", 22, 21, 0, 255}, {"SCENARIO", 189, "", 22, 21, 0, 255},
      {"SCENARIO", 277, "", 22, 21, 0, 255}, {"SCENARIO", 175, "", 22, 21, 0, 255},
      {"SCENARIO", 432, "", 92, 62, 0, 255}, {"SCENARIO", 0, "", 92, 62, 0, 255},
      {"SCENARIO", 90, "", 92, 62, 0, 255},  {"SCENARIO", 342, "", 92, 62, 0, 255},
      {"SCENARIO", 444, "", 92, 62, 0, 255}, {"SCENARIO", 12, "", 92, 62, 0, 255},
      {"SCENARIO", 102, "", 92, 62, 0, 255}, {"SCENARIO", 354, "", 92, 62, 0, 255},
      {"SCENARIO", 38, "", 92, 62, 0, 255},  {"SCENARIO", 52, "", 92, 62, 0, 255},
  };
  for (const Use& use : uses) {
    const std::string fgi = ReadText(kGame + "/" + use.library + ".FGI");
    const std::vector<FgiEntry> entries = Directory(fgi);
    std::string name = use.name;
    if (use.reference >= 0) {
      ImageLib libraries;
      const std::string stem = kGame + "/" + use.library;
      const char* names[1] = {stem.c_str()};
      libraries.Open(names, 1);
      name = libraries.GetName(0, use.reference);
    }
    SCOPED_TRACE(std::string(use.library) + " " + name);
    uint8_t key[kFgiNameBytes];
    FgiNameKey(name, key);
    const FgiEntry* found = nullptr;
    for (const FgiEntry& e : entries) {
      if (std::memcmp(e.name, key, kFgiNameBytes) == 0) found = &e;
    }
    ASSERT_NE(found, nullptr);
    ASSERT_LE(static_cast<size_t>(found->offset) + found->length, fgi.size());
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(fgi.data()) + found->offset, found->length);
    int width = 0, height = 0;
    ASSERT_TRUE(platform::PcxSize(data, width, height));
    EXPECT_EQ(width, use.width);
    EXPECT_EQ(height, use.height);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
    ASSERT_EQ(platform::PcxDecode(data, platform::kKeepPalette, platform::Surface{pixels.data(), width, height}), 0);
    const auto [low, high] = std::minmax_element(pixels.begin(), pixels.end());
    EXPECT_GE(*low, use.lowest);
    EXPECT_LE(*high, use.highest);
  }
}

// The credits fade colours 0..127 to black and the names then stay where they were drawn
// until the next group: the night behind the letters must be black too, or the faded names
// linger on the sky as dark shapes. The rest of the picture stays lit through the fades.
TEST(GameDataTest, AFadedCreditLeavesNothingOnTheNightSky) {
  LibraryPicture sky;
  ASSERT_TRUE(ReadNamedPicture(kGame + "/CABN", "image#1.pcx", sky));
  ASSERT_EQ(sky.width, 640);
  ASSERT_EQ(sky.height, 480);
  EXPECT_TRUE(std::all_of(sky.pixels.begin(), sky.pixels.end(), [](uint8_t c) { return c == 0 || c >= 128; }));
  const uint8_t* palette = BuiltInTable(PaletteTable(9));
  EXPECT_EQ(palette[0] + palette[1] + palette[2], 0);
  // Each name's place: its lower-left corner's x and the y of its bottom row.
  const struct {
    const char* name;
    int left, bottom;
  } credits[] = {{"manager.pcx", 261, 85},  {"leader.pcx", 299, 174}, {"designr.pcx", 340, 252},
                 {"ai-prog.pcx", 274, 85},  {"graphics.pcx", 337, 173}, {"anim.pcx", 398, 268},
                 {"all.pcx", 203, 240}};
  for (const auto& credit : credits) {
    LibraryPicture names;
    ASSERT_TRUE(ReadNamedPicture(kGame + "/CABN", credit.name, names)) << credit.name;
    int letters = 0, shown = 0;
    for (int y = 0; y < names.height; ++y)
      for (int x = 0; x < names.width; ++x) {
        if (names.At(x, y) == 127) continue;  // see-through
        ++letters;
        const int sx = credit.left + x, sy = credit.bottom - (names.height - 1) + y;
        ASSERT_TRUE(sx >= 0 && sx < sky.width && sy >= 0 && sy < sky.height) << credit.name;
        if (sky.At(sx, sy) != 0) ++shown;
      }
    EXPECT_GT(letters, 100) << credit.name;
    // A star or two may lie under a letter (it goes out while the name is faded); a shape
    // would need many.
    EXPECT_LT(shown * 50, letters) << credit.name << ": " << shown << " letter pixels over a lit sky";
  }
}

TEST(GameDataTest, TheIntroAnimationsHaveTheirFrames) {
  for (const auto& [name, frames, width] : {std::tuple{"CHESS1.FLI", 320, 320}, std::tuple{"TOLM.FLC", 45, 640}}) {
    SCOPED_TRACE(name);
    std::FILE* file = std::fopen((kGame + "/" + name).c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    const int handle = platform::FliOpen(file, size);
    ASSERT_GE(handle, 0);
    EXPECT_GE(platform::FliFrameCount(handle), frames);
    EXPECT_EQ(platform::FliWidth(handle), width);
    platform::FliClose(handle);
    std::fclose(file);
  }
}

// The screens draw the chosen setting, a failing condition bar and a course's new legs in the
// mark ink, a red: a picture that took it for a grey of its own would show red specks.
TEST(GameDataTest, NoPictureTakesTheMarkInk) {
  const auto check = [](const std::string& name, std::span<const uint8_t> data) {
    int width = 0, height = 0;
    ASSERT_TRUE(platform::PcxSize(data, width, height)) << name;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
    ASSERT_EQ(platform::PcxDecode(data, platform::kKeepPalette, platform::Surface{pixels.data(), width, height}), 0)
        << name;
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), colour::kMarkInk), 0) << name;
  };
  int pictures = 0;
  for (const std::string& library : StartupNames(kImageLibraryNames)) {
    const std::string fgi = ReadText(kGame + "/" + library + ".FGI");
    for (const FgiEntry& e : Directory(fgi)) {
      if (e.type != kFgiPcx) continue;
      ASSERT_LE(static_cast<size_t>(e.offset) + e.length, fgi.size()) << library;
      const char* name = reinterpret_cast<const char*>(e.name);
      check(library + " " + std::string(name, strnlen(name, kFgiNameBytes)),
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(fgi.data()) + e.offset, e.length));
      ++pictures;
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(kGame)) {
    if (entry.path().extension() != ".pcx") continue;
    const std::string bytes = ReadText(entry.path().string());
    check(entry.path().filename().string(),
          std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ++pictures;
  }
  EXPECT_GT(pictures, 100);
}

}  // namespace
