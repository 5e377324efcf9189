// The battle screen's pictures in the generated game directory: every picture the command
// panel, the information panel and the side flag name by reference is there with the size its
// place on the screen gives it, and the compass panel's pictures keep off the colours the panel
// leaves see-through, but where they mean to be seen through.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/pcx.h"
#include "services/fgi_format.h"
#include "services/library.h"
#include "library_pictures.h"

namespace {

// Checks pictures stored in the SHIPICON, SCENARIO and BATLWIN libraries against fixed tables of
// sizes and colour rules. A Library reads its whole .FGI file once; each Find then settles on a
// name, matches it in the directory, and decodes the entry into a Picture of palette indices. Find
// reports any failure as false, so the tests assert on it before they look at sizes or pixels.
const std::string kGame = TOLM_GAME_DIR;

// Pixels are colour indices stored row by row without padding, so (x, y) sits at y * width + x.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

class Library {
 public:
  // A file that cannot be read leaves fgi_ and entries_ empty; nothing fails here, and the fault
  // shows up later as Find returning false.
  explicit Library(const std::string& stem) {
    std::ifstream in(kGame + "/" + stem + ".FGI", std::ios::binary);
    fgi_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    entries_ = Directory(fgi_);
    const std::string path = kGame + "/" + stem;
    const char* names[1] = {path.c_str()};
    names_.Open(names, 1);
  }
  // The picture of a reference (a name-file offset), or of a directory name when reference < 0.
  bool Find(int reference, const std::string& byName, Picture& out) {
    const std::string name = reference >= 0 ? names_.GetName(0, reference) : byName;
    uint8_t key[kFgiNameBytes];
    // The name is turned into the directory's fixed-width form, because the compare below covers
    // all kFgiNameBytes and not just the letters.
    FgiNameKey(name, key);
    for (const FgiEntry& e : entries_) {
      if (std::memcmp(e.name, key, kFgiNameBytes) != 0) continue;
      // Checked before the span is built, which would otherwise reach past the end of a truncated
      // file.
      if (static_cast<size_t>(e.offset) + e.length > fgi_.size()) return false;
      const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(fgi_.data()) + e.offset, e.length);
      if (!platform::PcxSize(data, out.width, out.height)) return false;
      // The buffer must have its final size before decoding, since the Surface only borrows its
      // pointer.
      out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
      return platform::PcxDecode(data, platform::kKeepPalette, platform::Surface{out.pixels.data(), out.width, out.height}) == 0;
    }
    return false;
  }

 private:
  // Offsets in entries_ count from the start of these bytes, so both must come from the same file.
  std::string fgi_;
  std::vector<FgiEntry> entries_;
  ImageLib names_;
};

struct Use {
  int reference, width, height;
};

TEST(BattleScreenPictures, PanelPicturesAreAtTheirReferencesWithTheirSizes) {
  Library shipIcon("SHIPICON");
  // Each row is reference, width, height: {100, 201, 480} wants the name at offset 100 to lead to
  // a 201 by 480 picture. References are positions in the name file, so moving a name there breaks
  // its row.
  const Use panel[] = {
      {100, 201, 480}, {599, 201, 231}, {494, 38, 38}, {504, 38, 38}, {146, 38, 38}, {155, 38, 38}, {164, 38, 38},
      {0, 38, 38},     {14, 38, 38},    {27, 38, 38},  {41, 38, 38},  {332, 38, 38}, {344, 38, 38}, {173, 38, 38},
      {183, 38, 38},   {444, 38, 38},   {457, 38, 38}, {239, 38, 38}, {252, 38, 38}, {469, 38, 38}, {482, 38, 38},
      {419, 38, 38},   {432, 38, 38},   {534, 38, 27}, {547, 38, 27}, {110, 92, 158}, {354, 92, 158},
      {192, 92, 158},  {320, 92, 158},  {366, 92, 158}, {204, 92, 158}, {276, 33, 12}, {64, 29, 61}, {76, 29, 61},
      {54, 29, 61},    {225, 9, 9},     {86, 2, 3},    {298, 195, 52}, {379, 97, 30}, {405, 97, 30}, {392, 97, 30},
      {559, 97, 30},   {585, 97, 30},   {572, 97, 30}, {308, 28, 20}, {513, 28, 20}, {134, 28, 20}, {122, 28, 20},
      {264, 28, 20},
  };
  for (const Use& use : panel) {
    Picture p;
    ASSERT_TRUE(shipIcon.Find(use.reference, "", p)) << use.reference;
    EXPECT_EQ(p.width, use.width) << use.reference;
    EXPECT_EQ(p.height, use.height) << use.reference;
  }
  // The nation flags over the sails and the side flags under the panel stay small.
  for (int reference : {612, 290, 217, 526}) {
    Picture p;
    ASSERT_TRUE(shipIcon.Find(reference, "", p)) << reference;
    // Only upper limits: 38 by 26 passes, 41 by 20 fails on width.
    EXPECT_TRUE(p.width <= 40 && p.height <= 28) << reference;
  }
  Library scenario("SCENARIO");
  for (int reference : {458, 26, 116, 368}) {
    Picture p;
    ASSERT_TRUE(scenario.Find(reference, "", p)) << reference;
    EXPECT_TRUE(p.width <= 46 && p.height <= 38) << reference;
  }
  Picture back;
  // A negative reference makes Find use the name; in the calls above the empty name is ignored.
  ASSERT_TRUE(shipIcon.Find(-1, "bkgnd.pcx", back));
  EXPECT_EQ(back.width, 201);
  EXPECT_EQ(back.height, 480);
}

TEST(BattleScreenPictures, TheCompassPanelsPicturesShowWhereTheyMeanTo) {
  Library batlwin("BATLWIN");
  const char* const points[] = {"Compass.pcx", "CompN.pcx",  "CompNE.pcx", "CompE.pcx", "CompSE.pcx",
                                "CompS.pcx",   "CompSW.pcx", "CompW.pcx",  "CompNW.pcx"};
  for (const char* name : points) {
    Picture p;
    ASSERT_TRUE(batlwin.Find(-1, name, p)) << name;
    // Fatal, because the fixed index used for the centre below relies on 88 by 88 pixels.
    ASSERT_EQ(p.width, 88);
    ASSERT_EQ(p.height, 88);
    // The rose is solid: no holes of the colours the panel skips; its corners are see-through.
    for (size_t i = 0; i < p.pixels.size(); ++i) ASSERT_TRUE(p.pixels[i] != 6 && p.pixels[i] != 14) << name << " " << i;
    EXPECT_EQ(p.pixels[0], 214) << name;
    // Index 44 * 88 + 44 = 3916 is column 44 of row 44, the middle of the rose.
    EXPECT_NE(p.pixels[44 * 88 + 44], 214) << name;
  }
  const char* const winds[] = {"cc_n.pcx", "cc_ne.pcx", "cc_e.pcx", "cc_se.pcx",
                               "cc_s.pcx", "cc_sw.pcx", "cc_w.pcx", "cc_nw.pcx"};
  for (const char* name : winds) {
    Picture p;
    ASSERT_TRUE(batlwin.Find(-1, name, p)) << name;
    ASSERT_EQ(p.width, 88);
    size_t ground = 0;
    for (uint8_t c : p.pixels) ground += c == 6;
    // For 88 by 88 pixels, 7744 * 9 / 10 gives 6969 in whole numbers, so at least 6970 must be
    // colour 6.
    EXPECT_GT(ground, p.pixels.size() * 9 / 10) << name << ": the arrow lies over the rose";
    EXPECT_LT(ground, p.pixels.size()) << name << ": and there is an arrow";
  }
  for (int k = 0; k < 8; ++k) {
    const std::string name = "shead" + std::to_string(k) + ".pcx";
    Picture p;
    ASSERT_TRUE(batlwin.Find(-1, name, p)) << name;
    ASSERT_EQ(p.width, 32);
    ASSERT_EQ(p.height, 32);
    // Stricter than for the rose: 214 is barred too, even in the corners.
    for (uint8_t c : p.pixels) ASSERT_TRUE(c != 6 && c != 14 && c != 214 && c != 215) << name;
  }
  // Only sizes are held for these; their colours are free.
  const struct {
    const char* name;
    int width, height;
  } others[] = {{"zx1.pcx", 48, 12}, {"zx3.pcx", 48, 12}, {"zxBIRD.pcx", 48, 12}, {"chest.pcx", 37, 86}, {"wheel.pcx", 118, 125}};
  for (const auto& o : others) {
    Picture p;
    ASSERT_TRUE(batlwin.Find(-1, o.name, p)) << o.name;
    EXPECT_EQ(p.width, o.width) << o.name;
    EXPECT_EQ(p.height, o.height) << o.name;
  }
}

}  // namespace
