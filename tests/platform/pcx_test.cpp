/*
 * Checks PCX writing and reading in three ways: a round trip, files with patched or damaged bytes,
 * and exchange with netpbm and ImageMagick. Most tests encode a small picture, alter the bytes if
 * needed, and decode into a Surface laid over a vector that the test owns and must keep alive. A
 * decode without kKeepPalette also loads the picture's palette into the display, so results are
 * read both from the surface and from DisplayPalette. Tests that need outside tools are skipped
 * where these are missing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "fixture.h"
#include "platform/draw.h"
#include "platform/host_files.h"
#include "platform/palette.h"
#include "platform/pcx.h"

using namespace platform;
using platform_test::HaveTool;
using platform_test::Shell;

namespace {

// A file that cannot be opened gives an empty vector, not an error, so the failure shows up in the
// caller's decode check.
std::vector<uint8_t> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void Spit(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before anyone reads it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A picture with long runs, single bytes above 0xC0 and an odd width.
std::vector<uint8_t> TestPicture(int w, int h) {
  // The left half of a row repeats y * 3 and forms the run. On the right, odd columns get the top
  // two bits set, which PCX also uses to mark a run count, so such a byte cannot be stored bare.
  // At x 19, y 0 the value is 133 | 0xC0 = 0xC5.
  std::vector<uint8_t> p(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p[y * w + x] = static_cast<uint8_t>(x < w / 2 ? y * 3 : (x * 7 + y) | (x & 1 ? 0xC0 : 0));
  return p;
}

std::vector<uint8_t> TestPalette() {
  std::vector<uint8_t> pal(kPaletteBytes);
  // The mask keeps components in the 6-bit range of the display palette; byte 3, for example, is
  // 111 & 63 = 47.
  for (int i = 0; i < kPaletteBytes; ++i) pal[i] = static_cast<uint8_t>((i * 37) & 63);
  return pal;
}

// A binary PPM's pixels (maxval 255 assumed).
bool ReadPpm(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgb) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  int maxval = 0;
  const bool ok = std::fscanf(f, "P6 %d %d %d", &w, &h, &maxval) == 3 && maxval == 255;
  // A single whitespace byte parts the header from the pixels. Skipping whitespace in the format
  // string instead could swallow first pixels that happen to look like blanks.
  std::fgetc(f);
  rgb.resize(static_cast<size_t>(w) * h * 3);
  const bool read = ok && std::fread(rgb.data(), 1, rgb.size(), f) == rgb.size();
  std::fclose(f);
  return read;
}

class Pcx : public platform_test::Headless {};

TEST_F(Pcx, EncodeDecodeRoundTripAndPaletteGoesToTheDisplay) {
  const int w = 37, h = 9;
  const auto pixels = TestPicture(w, h);
  const auto pal = TestPalette();
  const auto file = PcxEncode(pixels.data(), w, h, pal.data());
  int fw = 0, fh = 0;
  ASSERT_TRUE(PcxSize(file, fw, fh));
  EXPECT_EQ(fw, w);
  EXPECT_EQ(fh, h);
  std::vector<uint8_t> out(static_cast<size_t>(w) * h, 0);
  ASSERT_EQ(PcxDecode(file, 0, Surface{out.data(), w, h}), kImageOk);
  EXPECT_EQ(out, pixels);
  EXPECT_EQ(std::vector<uint8_t>(DisplayPalette(), DisplayPalette() + kPaletteBytes), pal);
}

TEST_F(Pcx, OptionBitsPlaceAtTheCursorAndKeepThePalette) {
  const uint8_t two[] = {5, 6, 7, 8};  // 2x2, rows top first
  auto file = PcxEncode(two, 2, 2, TestPalette().data());
  // The header holds 16-bit little-endian corners from byte 4: xmin, ymin, xmax, ymax. The corners
  // are inclusive, so two pixels from 3 end at 4, and two rows from 1 end at 2. The high bytes are
  // already zero.
  file[4] = 3;  // stored origin (3, 1)
  file[6] = 1;
  file[8] = 4;  // xmax, ymax follow the origin
  file[10] = 2;
  const int handle = VBDefine(nullptr, 6, 4);
  VBMakeCurrent(handle);
  ASSERT_EQ(PcxDecode(file, kKeepPalette, Target()), kImageOk);
  MoveTo(-1, 3);  // upper-left corner at the cursor; half of it off the surface
  ASSERT_EQ(PcxDecode(file, kKeepPalette | kAtCursor, Target()), kImageOk);
  // Rows 1 and 2 come from the first decode at the stored origin. In the second, 5 falls left of
  // the surface and 7 and 8 below it, so only the 6 lands, at (0, 3).
  EXPECT_EQ(platform_test::Rows(Target(), 0, 0, 6, 4), (std::vector<std::string>{"000000", "000560", "000780", "600000"}));
  EXPECT_TRUE(DacLoads().empty());
}

TEST_F(Pcx, ReadsOnlyItsBudgetFromInsideALargerFile) {
  const uint8_t one[] = {42};
  const auto pal = TestPalette();
  const auto pcx = PcxEncode(one, 1, 1, pal.data());
  std::vector<uint8_t> library;
  library.reserve(100 + pcx.size() + 900);
  library.assign(100, 0xEE);
  library.insert(library.end(), pcx.begin(), pcx.end());
  // 0x0C is the byte that marks a PCX palette 769 bytes before the end of the file. With 900 of
  // them, a decoder that measured from the library's end would find a false marker.
  library.insert(library.end(), 900, 0x0C);  // what follows must not be taken as its palette
  Spit("lib.bin", library);
  std::FILE* f = OpenFile("lib.bin", "rb");
  ASSERT_NE(f, nullptr);
  std::fseek(f, 100, SEEK_SET);
  MoveTo(10, 20);
  EXPECT_EQ(PcxDisplay(f, static_cast<long>(pcx.size()), kAtCursor), kImageOk);
  EXPECT_EQ(Screen().Row(20)[10], 42);
  EXPECT_EQ(DisplayPalette()[3], pal[3]);
  // Reading starts at the file position, so it has to be set again. From offset 100, a budget of
  // the whole library's size asks for 100 bytes more than are left.
  std::fseek(f, 100, SEEK_SET);
  EXPECT_EQ(PcxDisplay(f, static_cast<long>(library.size()), 0), kImageReadError);  // past the end
  std::fclose(f);
}

TEST_F(Pcx, DamagedPicturesGiveErrorCodes) {
  const auto pixels = TestPicture(16, 16);
  const auto good = PcxEncode(pixels.data(), 16, 16, TestPalette().data());
  std::vector<uint8_t> target(16 * 16);
  const Surface s{target.data(), 16, 16};
  struct Case {
    const char* what;
    size_t at;
    int value;  // -1: cut the file at `at`
    int result;
  } cases[] = {{"not a PCX", 0, 0x0B, kImageBadData},
               {"header cut short", 60, -1, kImageBadData},
               {"bytes per line below the width", 66, 4, kImageBadData},
               {"four planes", 65, 4, kImageUnsupported},
               {"uncoded", 2, 0, kImageUnsupported},
               {"pixels cut short", 200, -1, kImageBadData},
               {"xmax before xmin", 4, 0xF0, kImageBadData}};
  // Each case damages a fresh copy in one place, so the result code can be traced to that change
  // alone.
  for (const Case& c : cases) {
    auto bad = good;
    if (c.value < 0) bad.resize(c.at);
    else bad[c.at] = static_cast<uint8_t>(c.value);
    EXPECT_EQ(PcxDecode(bad, kKeepPalette, s), c.result) << c.what;
  }
}

TEST_F(Pcx, HugeDeclaredPictureIsCutToTheTarget) {
  // 65535 x 65536 declared, with a run that fills every line: drawing stays inside 4x4.
  std::vector<uint8_t> file(128, 0);
  file[0] = 0x0A, file[1] = 5, file[2] = 1, file[3] = 8, file[65] = 1;
  // xmax is 0xFFFE and ymax 0xFFFF; with both minimums at 0, adding one gives the declared size.
  file[8] = 0xFE, file[9] = file[10] = file[11] = 0xFF;
  file[66] = file[67] = 0xFF;
  // Each pair is a run of 63 nines, 315000 pixels in all, or about 4.8 lines of 65535. The four
  // target rows are therefore filled before the data runs out, which is why an error code and a
  // full target are both expected.
  for (int i = 0; i < 5000; ++i) file.insert(file.end(), {0xFF, 0x09});
  std::vector<uint8_t> target(16, 0);
  EXPECT_EQ(PcxDecode(file, kKeepPalette, Surface{target.data(), 4, 4}), kImageBadData);
  EXPECT_EQ(target, std::vector<uint8_t>(16, 9));
}

TEST_F(Pcx, SavePcxWritesTheScreenWithTheDisplayPaletteAndNetpbmReadsIt) {
  if (!HaveTool("pcxtoppm")) GTEST_SKIP() << "netpbm is not installed";
  const auto pal = TestPalette();
  SetDacs(0, 256, pal.data());
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) Screen().Row(y)[x] = static_cast<uint8_t>((x / 3 + y * 5) & 0xFF);
  ASSERT_EQ(SavePcx("SHOT.PCX", Rect{0, kScreenWidth - 1, 0, kScreenHeight - 1}), 0);
  ASSERT_EQ(Shell("pcxtoppm SHOT.PCX > shot.ppm 2>/dev/null"), 0);
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(ReadPpm("shot.ppm", w, h, rgb));
  ASSERT_EQ(w, kScreenWidth);
  ASSERT_EQ(h, kScreenHeight);
  int wrong = 0;
  // A 6-bit component is expected back shifted left by two, so 63 reads as 252 and not 255.
  for (int i = 0; i < w * h; ++i)
    for (int k = 0; k < 3; ++k) wrong += rgb[i * 3 + k] != (pal[Screen().pixels[i] * 3 + k] << 2);
  EXPECT_EQ(wrong, 0);
  EXPECT_FALSE(FileExists("SHOT.PCX.tmp"));
}

TEST_F(Pcx, PicturesWrittenByNetpbmAndImageMagickDecodeToTheirPixels) {
  if (!HaveTool("ppmtopcx") || !HaveTool("convert")) GTEST_SKIP() << "netpbm or ImageMagick missing";
  // A 41x23 picture of 200 colours: two tools write it as 256-colour PCX.
  const int w = 41, h = 23;
  std::FILE* f = std::fopen("source.ppm", "wb");
  std::fprintf(f, "P6 %d %d 255\n", w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // At most 200 different values, and red alone tells them apart, so a 256-colour palette can
      // hold the picture without loss.
      const int c = (x * 5 + y * 11) % 200;
      const uint8_t rgb[3] = {static_cast<uint8_t>(c), static_cast<uint8_t>(255 - c), static_cast<uint8_t>((c * 7) & 0xFC)};
      std::fwrite(rgb, 1, 3, f);
    }
  std::fclose(f);
  int sw = 0, sh = 0;
  std::vector<uint8_t> source;
  ASSERT_TRUE(ReadPpm("source.ppm", sw, sh, source));
  ASSERT_EQ(Shell("ppmtopcx -8bit source.ppm > netpbm.pcx 2>/dev/null"), 0);
  ASSERT_EQ(Shell("convert source.ppm -type Palette PCX:magick.pcx 2>/dev/null"), 0);
  for (const char* name : {"netpbm.pcx", "magick.pcx"}) {
    const auto file = Slurp(name);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h);
    ASSERT_EQ(PcxDecode(file, 0, Surface{out.data(), w, h}), kImageOk) << name;
    // Palette values are whole 8-bit colours, so compare at 6 bits.
    int wrong = 0;
    for (int i = 0; i < w * h; ++i)
      for (int k = 0; k < 3; ++k) wrong += DisplayPalette()[out[i] * 3 + k] != (source[i * 3 + k] >> 2);
    EXPECT_EQ(wrong, 0) << name;
  }
}

}  // namespace
