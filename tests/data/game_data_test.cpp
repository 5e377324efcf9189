// The generated game directory holds every library, font and message file the program
// opens at start-up, each readable by the game's own readers. The names are taken from
// the program's source, so a name added there is checked here too.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <span>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "platform/pcx.h"
#include "services/fgi_format.h"
#include "services/font.h"
#include "services/font_file.h"
#include "services/game_settings.h"
#include "services/image_library.h"
#include "services/library.h"
#include "services/message.h"
#include "library_pictures.h"

namespace {

const std::string kGame = TOLM_GAME_DIR;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The quoted names of an array `const char* const <array>[] = {...};` in the program's main.
std::vector<std::string> NamesInMain(const std::string& array) {
  const std::string source = ReadText(std::string(TOLM_SOURCE_DIR) + "/src/frontend/main.cpp");
  std::smatch list;
  if (!std::regex_search(source, list, std::regex(array + R"(\[\]\s*=\s*\{([^}]*)\})"))) return {};
  std::vector<std::string> names;
  const std::string body = list[1];
  const std::regex quoted("\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), quoted); it != std::sregex_iterator(); ++it) {
    names.push_back((*it)[1]);
  }
  return names;
}

TEST(GameDataTest, EveryImageLibraryAndItsNameFileIsThere) {
  const std::vector<std::string> libraries = NamesInMain("kLibraries");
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
  const std::vector<std::string> fonts = NamesInMain("kFonts");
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

}  // namespace
