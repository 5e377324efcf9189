/*
 * Encodes made-up animations with FliEncode, writes them to the working directory and plays them
 * back, comparing pixels, palettes and timing. MakeFrames and Palettes supply the input, Spit
 * stores the file, and PlayAll steps through it one frame at a time. Pillow serves as a second
 * decoder, since a mistake shared by the encoder and the player would cancel out in a round trip.
 * The other tests cover pacing, damaged files and the limit on open animations.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fixture.h"
#include "platform/clock.h"
#include "platform/fli.h"
#include "platform/palette.h"

using namespace platform;

namespace {

using Frames = std::vector<std::vector<uint8_t>>;

// The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
// closed before a caller opens it.
void Spit(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A file that cannot be opened gives an empty vector, which the callers' size checks catch.
std::vector<uint8_t> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Frames that exercise every coding path: a first picture with runs and noise, then a
// moving block (short changes), a flat fill (long runs), an unchanged frame, and noise.
Frames MakeFrames(int w, int h) {
  Frames frames;
  std::vector<uint8_t> f(static_cast<size_t>(w) * h);
  // A fixed seed gives the same frames on every run, so a failure can be repeated.
  uint32_t seed = 12345;
  auto noise = [&] { return static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16); };
  // The left half of each row holds the row number, one long run; the right half is noise with
  // hardly any runs.
  for (int i = 0; i < w * h; ++i) f[i] = (i % w) < w / 2 ? static_cast<uint8_t>(i / w) : noise();
  frames.push_back(f);
  for (int step = 0; step < 3; ++step) {
    for (int y = 10; y < 30; ++y)
      for (int x = 20 + step * 7; x < 45 + step * 7; ++x) f[y * w + x] = static_cast<uint8_t>(200 + step);
    f[5 * w + w - 1] = static_cast<uint8_t>(step);  // the last column (odd widths)
    frames.push_back(f);
  }
  // Rows 40 to 59 are filled, so h must be at least 60. A width below 59 lets the moving block
  // spill into the next row, yet it stays in the buffer: for 32x60 the last index is 29 * 32 + 58
  // = 986 of 1920.
  std::fill(f.begin() + w * 40, f.begin() + w * 60, 77);
  frames.push_back(f);
  frames.push_back(f);
  for (int i = 0; i < w * h; i += 3) f[i] = noise();
  frames.push_back(f);
  return frames;
}

Frames Palettes(size_t n) {
  Frames pals(n, std::vector<uint8_t>(kPaletteBytes));
  // Frames 0 to 2 share one palette and the rest another, so the change at frame 3 has to be
  // noticed and then held. The mask keeps values within the six bits of a palette entry.
  for (size_t k = 0; k < n; ++k)
    for (int i = 0; i < kPaletteBytes; ++i) pals[k][i] = static_cast<uint8_t>((i * 5 + (k >= 3 ? 17 : 0)) & 63);
  return pals;
}

// Decodes every frame with our player into a surface of the animation's size.
Frames PlayAll(const std::string& file, int w, int h, std::vector<std::vector<uint8_t>>* dacs = nullptr) {
  Frames out;
  const int handle = FliOpenFile(file);
  EXPECT_GE(handle, 0);
  if (handle < 0) return out;
  const int surface = VBDefine(nullptr, w, h);
  VBMakeCurrent(surface);
  // The surface must stay current and untouched between calls, because a frame may hold only its
  // changes against the one before.
  for (int i = 0; i < FliFrameCount(handle); ++i) {
    EXPECT_EQ(FliPlay(handle, 1, 0), 1);
    const Surface s = Target();
    // Copied out now, as the next frame is drawn over the same pixels.
    out.emplace_back(s.pixels, s.pixels + w * h);
    if (dacs) dacs->emplace_back(DisplayPalette(), DisplayPalette() + kPaletteBytes);
  }
  FliClose(handle);
  VBRelease(surface);
  return out;
}

class Fli : public platform_test::Headless {};

TEST_F(Fli, OurFilesPlayBackFrameForFrameWithTheirPalettes) {
  for (const bool classic : {false, true}) {
    // The classic kind gets 320x200; the other an odd width, so that a last column without a
    // partner is coded too.
    const int w = classic ? 320 : 101, h = classic ? 200 : 64;
    const Frames frames = MakeFrames(w, h);
    const Frames pals = Palettes(frames.size());
    Spit("ours.fl", FliEncode(frames, pals, w, h, classic ? 5 : 70, classic));
    std::vector<std::vector<uint8_t>> dacs;
    const Frames back = PlayAll("ours.fl", w, h, &dacs);
    // Stops here on a mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(back.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
      EXPECT_EQ(back[i], frames[i]) << (classic ? "FLI" : "FLC") << " frame " << i;
      EXPECT_EQ(dacs[i], pals[i]) << "palette " << i;
    }
  }
}

TEST_F(Fli, PillowDecodesOurFilesToTheSameFrames) {
  const char* python = "/usr/bin/python3";
  if (platform_test::Shell(std::string(python) + " -c 'import PIL' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-pil is not installed";
  // The script writes 768 palette bytes, then the indexed pixels of each frame, until seeking past
  // the last one raises EOFError.
  std::ofstream("frames.py") << "import sys\nfrom PIL import Image\n"
                                "im = Image.open(sys.argv[1])\nout = open(sys.argv[2], 'wb')\n"
                                "out.write(bytes(im.getpalette()[:768]))\n"
                                "try:\n  while True:\n    out.write(im.tobytes())\n    im.seek(im.tell() + 1)\n"
                                "except EOFError:\n  pass\n";
  for (const bool classic : {false, true}) {
    const int w = classic ? 320 : 101, h = classic ? 200 : 64;
    const Frames frames = MakeFrames(w, h);
    const Frames pals = Palettes(frames.size());
    Spit(classic ? "ours.fli" : "ours.flc", FliEncode(frames, pals, w, h, 5, classic));
    const std::string name = classic ? "ours.fli" : "ours.flc";
    ASSERT_EQ(platform_test::Shell(std::string(python) + " frames.py " + name + " pillow.raw"), 0);
    const std::vector<uint8_t> raw = Slurp("pillow.raw");
    const size_t area = static_cast<size_t>(w) * h;
    ASSERT_EQ(raw.size(), 768 + area * frames.size()) << name;
    // Six bits become eight by a shift of two: 63 gives 252.
    for (int i = 0; i < kPaletteBytes; ++i) ASSERT_EQ(raw[i], pals[0][i] << 2) << i;  // Pillow gives 8-bit colours
    for (size_t f = 0; f < frames.size(); ++f)
      EXPECT_TRUE(std::equal(frames[f].begin(), frames[f].end(), raw.begin() + 768 + f * area))
          << name << " frame " << f;
  }
}

TEST_F(Fli, PlayIsPacedByTheFileSpeedAndGoesRoundAfterTheLastFrame) {
  const Frames frames = MakeFrames(64, 64);
  Spit("paced.flc", FliEncode(frames, Palettes(frames.size()), 64, 64, 40, false));
  const int handle = FliOpenFile("paced.flc");
  ASSERT_GE(handle, 0);
  MoveTo(100, 200);
  const uint32_t start = Millis();
  // One frame more than the file holds, so playing has to wrap to the start.
  EXPECT_EQ(FliPlay(handle, static_cast<int>(frames.size()) + 1, kAtCursor | kKeepPalette),
            static_cast<int>(frames.size()) + 1);
  // Eight frames have seven gaps between them: 7 * 40 = 280 ms.
  EXPECT_EQ(Millis() - start, 40u * frames.size());  // no wait before the first frame
  EXPECT_EQ(Screen().Row(200)[100], frames[0][0]);  // round to frame 1, at the cursor
  // kKeepPalette must stop the file's colours from being loaded at all.
  EXPECT_TRUE(DacLoads().empty());
  FliClose(handle);
  EXPECT_EQ(FliPlay(handle, 1, 0), kImageBadData);
}

TEST_F(Fli, DamagedFilesGiveErrorCodesAndStayInBounds) {
  const Frames frames = MakeFrames(101, 64);
  for (const bool classic : {false, true}) {
    const auto good = FliEncode(frames, Palettes(frames.size()), 101, 64, 1, classic);
    int refused = 0;
    // Every 37th byte is set to each of four values, and where its index divides by 3 the file
    // also ends right after it.
    for (size_t at = 0; at < good.size(); at += 37) {
      for (const int v : {0x00, 0x7F, 0x80, 0xFF}) {
        auto bad = good;
        bad[at] = static_cast<uint8_t>(v);
        if (at % 3 == 0) bad.resize(at + 1);
        Spit("bad.fl", bad);
        const int h = FliOpenFile("bad.fl");
        if (h < 0) {
          ++refused;
          continue;
        }
        // Not every damaged file must fail, as a changed pixel byte still decodes. Opening or
        // playing may refuse, and either one counts.
        if (FliPlay(h, static_cast<int>(frames.size()), 0) < 0) ++refused;
        FliClose(h);
      }
    }
    EXPECT_GT(refused, 0);
  }
  // Twenty zero bytes can be read but are no animation, hence a different code from that of a file
  // that is not there.
  std::vector<uint8_t> tiny(20, 0);
  Spit("tiny.fl", tiny);
  EXPECT_EQ(FliOpenFile("tiny.fl"), kImageBadData);
  EXPECT_EQ(FliOpenFile("missing.fl"), kImageReadError);
}

TEST_F(Fli, AtMostFourOpenAtOnce) {
  const Frames frames = MakeFrames(32, 60);
  Spit("four.flc", FliEncode(frames, Palettes(frames.size()), 32, 60, 1, false));
  int handles[kMaxAnimations];
  for (int& h : handles) ASSERT_GE(h = FliOpenFile("four.flc"), 0);
  EXPECT_EQ(FliOpenFile("four.flc"), kImageNoRoom);
  // Gives the slots back, so that later openings in the same process find room.
  for (int h : handles) FliClose(h);
}

}  // namespace
