/*
 * Decodes GIF files and compares the result with pixels known from elsewhere. For large pictures
 * WriteSource makes a PPM, ImageMagick and netpbm turn it into GIFs, and ImageMagick's own
 * decoding is the reference. A tiny GIF built by hand covers placing and damage without outside
 * tools.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fixture.h"
#include "platform/gif.h"
#include "platform/palette.h"

using namespace platform;

namespace {

std::vector<uint8_t> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class Gif : public platform_test::Headless {};

// The RGB bytes of a binary PPM that ImageMagick writes for a picture.
std::vector<uint8_t> DecodedByImageMagick(const std::string& name) {
  // The rgb: output is bare, three bytes a pixel with no header. A failed command gives an empty
  // vector, and the caller's size check then stops the test.
  if (platform_test::Shell("convert " + name + " -depth 8 rgb:decoded.rgb 2>/dev/null") != 0) return {};
  return Slurp("decoded.rgb");
}

// A 203x45 picture of 200 colours as PPM.
void WriteSource(int w, int h) {
  std::vector<uint8_t> rgb;
  std::ofstream out("gifsource.ppm", std::ios::binary);
  out << "P6 " << w << " " << h << " 255\n";
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // c runs from 0 to 199 and is itself the first channel, so there are at most 200 colours;
      // they fit a GIF's 256 and need no reduction.
      const int c = (x / 3 + y * 13) % 200;
      for (uint8_t v : {static_cast<uint8_t>(c), static_cast<uint8_t>(c ^ 0x5C), static_cast<uint8_t>(255 - c)}) rgb.push_back(v);
    }
  out.write(reinterpret_cast<const char*>(rgb.data()), rgb.size());
}

TEST_F(Gif, PicturesWrittenByImageMagickAndNetpbmDecodeToTheirPixels) {
  if (!platform_test::HaveTool("convert") || !platform_test::HaveTool("ppmtogif"))
    GTEST_SKIP() << "ImageMagick or netpbm missing";
  const int w = 203, h = 45;
  WriteSource(w, h);
  ASSERT_EQ(platform_test::Shell("convert gifsource.ppm GIF:magick.gif 2>/dev/null"), 0);
  // Interlaced files store their rows out of order, so the decoder has to put them back in place.
  ASSERT_EQ(platform_test::Shell("convert gifsource.ppm -interlace GIF GIF:laced.gif 2>/dev/null"), 0);
  ASSERT_EQ(platform_test::Shell("ppmtogif gifsource.ppm > netpbm.gif 2>/dev/null"), 0);
  for (const char* name : {"magick.gif", "laced.gif", "netpbm.gif"}) {
    // The reference is ImageMagick's own reading of each file.
    const std::vector<uint8_t> source = DecodedByImageMagick(name);
    ASSERT_EQ(source.size(), static_cast<size_t>(w) * h * 3) << name;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h);
    ASSERT_EQ(GifDecode(Slurp(name), 0, Surface{out.data(), w, h}), kImageOk) << name;
    int wrong = 0;
    // Colours are compared through the loaded palette, not by index, since each writer may order
    // its colour table differently. The shift brings 8-bit values to the palette's six bits: 255
    // becomes 63.
    for (int i = 0; i < w * h; ++i)
      for (int k = 0; k < 3; ++k) wrong += DisplayPalette()[out[i] * 3 + k] != (source[i * 3 + k] >> 2);
    EXPECT_EQ(wrong, 0) << name;
  }
}

TEST_F(Gif, PlacedAtTheCursorAndDamageIsReported) {
  // A hand-made 2x2 GIF: codes (3 bits) clear, 1, 2, 2, 1, end.
  const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0,
                                    0, 0, 0, 63, 63, 63,  // two colours
                                    0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, 2, 3, 0x8C, 0x14, 0x05, 0, 0x3B};
  const int handle = VBDefine(nullptr, 4, 3);
  VBMakeCurrent(handle);
  MoveTo(1, 1);
  // Here the cursor marks the upper-left corner: the picture fills columns 1 to 2 of rows 1 and 2.
  ASSERT_EQ(GifDecode(gif, kAtCursor | kKeepPalette, Target()), kImageOk);
  EXPECT_EQ(platform_test::Rows(Target(), 0, 0, 4, 3), (std::vector<std::string>{"0000", "0120", "0210"}));
  auto cut = gif;
  // Keeps only the first of the three bytes of code data.
  cut.resize(32);
  EXPECT_EQ(GifDecode(cut, kKeepPalette, Target()), kImageBadData);
  auto badCode = gif;
  // The low three bits now read 7, while clear is 4 and end is 5, so no entry exists for it yet.
  badCode[31] = 0xFF;  // a code not yet defined
  EXPECT_EQ(GifDecode(badCode, kKeepPalette, Target()), kImageBadData);
  // Long enough for the fixed header, but without the signature.
  EXPECT_EQ(GifDecode(std::vector<uint8_t>(13, 'G'), 0, Target()), kImageBadData);
}

}  // namespace
