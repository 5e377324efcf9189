// The pictures of the battle's side screens: each at its reference with the size its screen
// places it by, the icons and labels using their see-through colours only where they mean
// it, and the repair screen's empty label made of the background's own pixels.
#include <gtest/gtest.h>

#include "library_pictures.h"
#include "services/palette_tables.h"

namespace {

// Library paths are built as this directory, a slash and a stem without extension, because the
// reader appends ".FGI" itself.
const std::string kGame = TOLM_GAME_DIR;

struct Use {
  const char* library;
  long reference;
  int width, height;
};

TEST(SideScreensDataTest, EveryPictureIsAtItsReferenceWithItsSize) {
  const Use uses[] = {
      {"STATSCRN", 243, 640, 480}, {"STATSCRN", 12, 640, 480},  {"STATSCRN", 282, 38, 19}, {"STATSCRN", 295, 38, 19},
      {"STATSCRN", 362, 29, 25},   {"STATSCRN", 375, 29, 25},   {"STATSCRN", 349, 33, 13}, {"STATSCRN", 336, 33, 13},
      {"STATSCRN", 429, 33, 13},   {"STATSCRN", 416, 33, 13},   {"STATSCRN", 309, 21, 13}, {"STATSCRN", 323, 21, 13},
      {"STATSCRN", 389, 21, 13},   {"STATSCRN", 403, 21, 13},   {"STATSCRN", 51, 140, 24}, {"STATSCRN", 38, 20, 16},
      {"STATSCRN", 442, 27, 17},   {"STATSCRN", 0, 27, 17},     {"STATSCRN", 26, 27, 17},  {"STATSCRN", 257, 27, 17},
      {"BATLWIN", 187, 640, 480},  {"BATLWIN", 233, 22, 21},    {"BATLWIN", 212, 22, 21},  {"BATLWIN", 221, 22, 21},
      {"BATLWIN", 200, 22, 21},    {"SCENARIO", 432, 92, 62},   {"SCENARIO", 0, 92, 62},   {"SCENARIO", 90, 92, 62},
      {"SCENARIO", 342, 92, 62},   {"SCENARIO", 444, 92, 62},   {"SCENARIO", 12, 92, 62},  {"SCENARIO", 102, 92, 62},
      {"SCENARIO", 354, 92, 62},
  };
  // A picture that cannot be read ends the whole test, since its size would mean nothing. A wrong
  // size is only recorded, so the remaining pictures are still checked.
  for (const Use& use : uses) {
    LibraryPicture picture;
    ASSERT_TRUE(ReadLibraryPicture(kGame + "/" + use.library, use.reference, picture)) << use.library << " " << use.reference;
    EXPECT_EQ(picture.width, use.width) << picture.name;
    EXPECT_EQ(picture.height, use.height) << picture.name;
  }
}

TEST(SideScreensDataTest, TheDamageIconsKeepTheirSeeThroughColourForTheirGround) {
  for (long reference : {282, 295, 362, 375, 349, 336, 429, 416, 309, 323, 389, 403}) {
    LibraryPicture icon;
    ASSERT_TRUE(ReadLibraryPicture(kGame + "/STATSCRN", reference, icon));
    int ground = 0, drawn = 0;
    // The conditional picks which counter to increment, so each pixel lands in exactly one and the
    // two sum to width times height.
    for (int c : icon.pixels) (c == colour::kIconSeeThrough ? ground : drawn)++;
    EXPECT_GT(ground, 0) << icon.name;  // the strip's own rows show through
    // The division is integral: a 38 by 19 icon has 722 pixels, 722 / 5 is 144, so at least 145
    // must be drawn.
    EXPECT_GT(drawn, icon.width * icon.height / 5) << icon.name;
  }
  // The backgrounds and pictures drawn opaque never use the labels' see-through colour.
  for (long reference : {243, 12, 51, 38}) {
    LibraryPicture picture;
    ASSERT_TRUE(ReadLibraryPicture(kGame + "/STATSCRN", reference, picture));
    // The assertion stops at the first bad pixel; a 640 by 480 background could otherwise report
    // up to 307200 failures.
    for (int c : picture.pixels) ASSERT_NE(c, colour::kLabelSeeThrough) << picture.name;
  }
}

TEST(SideScreensDataTest, RepairLabelsAreSeeThroughOnlyAtTheirCorners) {
  for (long reference : {64, 102, 114, 76, 126, 152, 206, 193, 231, 218, 140, 90, 180, 166}) {
    LibraryPicture label;
    ASSERT_TRUE(ReadLibraryPicture(kGame + "/STATSCRN", reference, label));
    ASSERT_EQ(label.width, 274);
    ASSERT_EQ(label.height, 35);
    for (int y = 0; y < label.height; ++y)
      for (int x = 0; x < label.width; ++x) {
        // Each corner is a 6 by 6 square. At 274 by 35 that means x below 6 or from 268, together
        // with y below 6 or from 29; a pixel at (3, 10) is on the edge but in no corner.
        const bool corner = (x < 6 || x >= label.width - 6) && (y < 6 || y >= label.height - 6);
        if (label.At(x, y) == colour::kLabelSeeThrough && !corner) {
          ADD_FAILURE() << label.name << " is see-through at " << x << "," << y;
          // Leaves the whole test at the first stray pixel, so labels later in the list are not
          // looked at after a failure.
          return;
        }
      }
  }
}

TEST(SideScreensDataTest, TheEmptyLabelIsTheRepairBackgroundsOwnPlate) {
  LibraryPicture blank, background;
  ASSERT_TRUE(ReadLibraryPicture(kGame + "/STATSCRN", 269, blank));
  ASSERT_TRUE(ReadLibraryPicture(kGame + "/STATSCRN", 12, background));
  // At() does no bounds check, so the fixed 274 by 35 loops below rely on these two sizes.
  ASSERT_EQ(blank.width, 274);
  ASSERT_EQ(blank.height, 35);
  // Counting gives one failure with the number of differing pixels. The plate compared is the
  // background's columns 182 to 455 and rows 133 to 167.
  int differ = 0;
  for (int y = 0; y < 35; ++y)
    for (int x = 0; x < 274; ++x) differ += blank.At(x, y) != background.At(182 + x, 133 + y);
  EXPECT_EQ(differ, 0);
}

}  // namespace
