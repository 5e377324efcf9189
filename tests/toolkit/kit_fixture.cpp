/*
 * Builds the toolkit's font and picture libraries from code, then starts a System on them over the
 * headless backend. The files go to the current directory, which the fixture's ScratchDir member
 * has already made and entered by the time SetUp runs. SetUp first resets the platform state that
 * outlives a test, then writes the files, and only then initialises the System with their stems.
 * TearDown releases the System before it resets the platform underneath.
 */
#include "kit_fixture.h"

#include <cstdio>
#include <stdexcept>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/headless/script.h"
#include "platform/input.h"
#include "platform/pcx.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/fgi_format.h"
#include "services/font_file.h"
#include "services/globals.h"
#include "services/name_file.h"
#include "toolkit/click.h"

namespace kit_test {
namespace {

void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  // A failed ASSERT returns from this function only: the test is marked failed, but the caller
  // carries on without the file.
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Throwing turns a fatal end into an exception, which a test can expect with EXPECT_THROW, instead
// of ending the whole test run.
[[noreturn]] void ThrowOnFatal(int code) { throw std::runtime_error("fatal end " + std::to_string(code)); }

}  // namespace

void WriteTestFont(const std::string& stem) {
  FontFileData font;
  // Two bytes give 16 pixels a row, just enough for the 16-pixel "W".
  font.a = 2;  // cells of 2 bytes a row x 10 rows
  font.b = kFontHeight;
  font.cells.assign(static_cast<size_t>(kFontGlyphs) * font.CellSize(), 0);
  for (int g = 0; g < kFontGlyphs; ++g) {
    const char c = static_cast<char>(kFontFirstChar + g);
    const int w = c == 'W' ? kWideWidth : kCharWidth;
    font.widths[g] = static_cast<uint8_t>(w);
    font.heights[g] = kFontHeight;
    // The space keeps its width and height, so text still advances over it, but its cell stays
    // zero and draws nothing.
    if (c == ' ') continue;
    // Ink in every column but the last and every row but the top one: a block per letter.
    uint8_t* cell = font.cells.data() + static_cast<size_t>(g) * font.CellSize();
    // Rows are packed by the glyph's own width, not by the 2-byte cell. The highest bit is the
    // leftmost pixel, so an 8-pixel letter inks columns 0 to 6 and each of its rows holds 0xFE.
    const int rowBytes = GlyphRowBytes(w);
    for (int row = 1; row < kFontHeight; ++row)
      for (int x = 0; x < w - 1; ++x) cell[row * rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  }
  WriteFile(stem + ".FGF", EncodeFontFile(font));
}

std::vector<uint8_t> PlainPcx(int width, int height, uint8_t colour) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, colour);
  // 256 entries of three bytes, all black: the tests compare colour indices, so the palette's
  // contents do not matter.
  std::vector<uint8_t> palette(768, 0);
  return platform::PcxEncode(pixels.data(), width, height, palette.data());
}

void WriteLibrary(const std::string& stem, const std::vector<Picture>& pictures) {
  std::vector<FgiImage> images;
  std::vector<NameFileEntry> entries;
  for (const Picture& p : pictures) {
    FgiImage image;
    image.name = p.name;
    image.type = kFgiPcx;
    image.data = p.pcx;
    images.push_back(image);
    entries.push_back({p.offset, p.name});
  }
  WriteFile(stem + ".FGI", BuildFgiFile(images));
  std::vector<uint8_t> names;
  std::string why;
  ASSERT_TRUE(LayOutNameFile(entries, names, why)) << why;
  WriteFile(stem + ".nam", names);
}

namespace {

void WriteTestLibrary() {
  WriteLibrary("TESTLIB", {{kFullBack, "FULL.PCX", PlainPcx(640, 480, 20)},
                           {kSmallBack, "SMALL.PCX", PlainPcx(100, 60, 10)},
                           {kUp, "UP.PCX", PlainPcx(20, 10, 30)},
                           {kDown, "DOWN.PCX", PlainPcx(20, 10, 31)},
                           {kStates[0], "S0.PCX", PlainPcx(20, 10, 40)},
                           {kStates[1], "S1.PCX", PlainPcx(20, 10, 41)},
                           {kStates[2], "S2.PCX", PlainPcx(20, 10, 42)}});
}

// Width and height must each be at least 20, as the corner loops write their 20 x 20 block without
// checking.
std::vector<uint8_t> BoxPcx(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, kBoxColour);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) pixels[static_cast<size_t>(y) * width + x] = 214;
  std::vector<uint8_t> palette(768, 0);
  return platform::PcxEncode(pixels.data(), width, height, palette.data());
}

void WriteBoxLibrary() {
  std::vector<Picture> pictures = {{221, "BOX1.PCX", BoxPcx(283, 379)}, {234, "BOX2.PCX", BoxPcx(283, 379)}};
  // (up, pressed) references of the two sets: scroll up, scroll down, OK, Yes, No, Cancel.
  const int32_t refs[2][6][2] = {{{270, 248}, {80, 55}, {179, 154}, {322, 295}, {132, 107}, {28, 14}},
                                 {{282, 258}, {93, 67}, {189, 166}, {334, 308}, {142, 119}, {41, 0}}};
  const char* kinds[6] = {"SU", "SD", "OK", "YE", "NO", "CA"};
  for (int set = 0; set < 2; ++set) {
    for (int k = 0; k < 6; ++k) {
      // The first two kinds are the scroll arrows, 19 x 19; the other four are buttons of 86 x 29.
      const int w = k < 2 ? 19 : 86, h = k < 2 ? 19 : 29;
      // The set number keeps names unique: OK in the first set becomes OK1U.PCX at 179 and
      // OK1P.PCX at 154.
      const std::string stem = std::string(kinds[k]) + std::to_string(set + 1);
      pictures.push_back({static_cast<uint32_t>(refs[set][k][0]), stem + "U.PCX", PlainPcx(w, h, kUpColour)});
      pictures.push_back({static_cast<uint32_t>(refs[set][k][1]), stem + "P.PCX", PlainPcx(w, h, kPressedColour)});
    }
  }
  WriteLibrary("MSGBXRES", pictures);
}

}  // namespace

void KitTest::SetUp() {
  // Installed before anything else, so a fatal end during the rest of the setup also throws.
  fatal::SetTerminateForTest(ThrowOnFatal);
  platform::SetBackendForTest(platform::BackendKind::Headless);
  platform::ResetVideoForTest();
  platform::ResetInputForTest();
  platform::headless::ResetScriptForTest();
  platform::ResetClockForTest();
  ResetClickRecord();
  WriteTestFont("TESTFONT");
  WriteTestLibrary();
  WriteBoxLibrary();
  const char* libraries[] = {"TESTLIB", "TESTLIB", "TESTLIB", "TESTLIB", "MSGBXRES"};
  const char* fonts[] = {"TESTFONT", "TESTFONT", "TESTFONT", "TESTFONT"};
  theSystem = std::make_unique<System>();
  // The counts 5 and 4 must match the two arrays above; a stem's place in its array is the number
  // tests use for that library or font.
  theSystem->Init(libraries, 5, fonts, 4);
  platform::headless::LoadScriptForTest("");
}

void KitTest::TearDown() {
  // Destroyed first, while the screen and input state it was using are still in place.
  theSystem.reset();
  platform::headless::ResetScriptForTest();
  platform::ResetInputForTest();
  platform::ResetVideoForTest();
  fatal::SetTerminateForTest(nullptr);
}

void KitTest::Script(const std::string& text) { platform::headless::LoadScriptForTest(text); }

int KitTest::Pixel(int x, int y) {
  const platform::Surface screen = platform::Screen();
  // Colour indices run from 0 to 255, so -1 for a point off the screen cannot match an expected
  // colour.
  return screen.Contains(x, y) ? screen.Row(y)[x] : -1;
}

// Writes straight to the screen surface without going through the toolkit, so a test knows what
// lies beneath before any control draws.
void KitTest::PaintScreen(uint8_t colour) {
  const platform::Surface screen = platform::Screen();
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x) screen.Row(y)[x] = colour;
}

}  // namespace kit_test
