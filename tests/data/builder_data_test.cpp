// The scenario builder's pictures: each at the reference its window, panels and editor use,
// with the size they are placed by; the sea chest is found by its name.
#include <gtest/gtest.h>

#include "library_pictures.h"

namespace {

TEST(BuilderDataTest, EveryPictureIsAtItsReferenceWithItsSize) {
  struct Use {
    long reference;
    int width, height;
  } const uses[] = {
      {66, 640, 480},  {78, 350, 288}, {315, 255, 420}, {242, 19, 19}, {140, 19, 19}, {230, 19, 19},
      {128, 19, 19},   {458, 38, 26},  {26, 38, 26},    {116, 38, 26}, {368, 38, 26},
  };
  for (const Use& use : uses) {
    LibraryPicture picture;
    ASSERT_TRUE(ReadLibraryPicture(std::string(TOLM_GAME_DIR) + "/SCENARIO", use.reference, picture)) << use.reference;
    EXPECT_EQ(picture.width, use.width) << picture.name;
    EXPECT_EQ(picture.height, use.height) << picture.name;
  }
}

TEST(BuilderDataTest, TheSeaChestIsInTheLibraryByName) {
  std::ifstream in(std::string(TOLM_GAME_DIR) + "/SCENARIO.FGI", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bool found = false;
  for (const FgiEntry& e : Directory(bytes)) found = found || std::string(reinterpret_cast<const char*>(e.name), strnlen(reinterpret_cast<const char*>(e.name), kFgiNameBytes)) == "SCNCHEST.PCX";
  EXPECT_TRUE(found);
}

}  // namespace
