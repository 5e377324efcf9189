// Image library files: the directory walk and its cache, the type checks, and the two
// run-length picture types, on small libraries built here.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "platform/pcx.h"
#include "platform/video.h"
#include "services/fgi_format.h"
#include "services/image_library.h"
#include "test_support.h"

namespace {

using test_support::Row;

FgiImage Runs(const std::string& name, uint8_t type, uint16_t width, std::vector<uint8_t> data) {
  FgiImage image;
  image.name = name;
  image.type = type;
  image.width = width;
  image.data = std::move(data);
  return image;
}

// A 2x2 PCX of colours 1, 2 / 3, 4.
std::vector<uint8_t> SmallPcx() {
  const uint8_t pixels[4] = {1, 2, 3, 4};
  uint8_t palette[768] = {};
  return platform::PcxEncode(pixels, 2, 2, palette);
}

class ImageLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::FreshScreen(); }
  void TearDown() override {
    if (handle_) CloseImageLibrary(handle_);
  }
  int Open(const std::vector<uint8_t>& file) {
    // Written in capitals, opened in small letters.
    std::string name = test_support::Own(".FGI");
    test_support::WriteFile(name, file);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    handle_ = OpenImageLibrary(name.c_str());
    return handle_;
  }
  int handle_ = 0;
};

TEST_F(ImageLibraryTest, LookupIgnoresCaseAndBytesPastTwelveAndWalksTheChain) {
  // 70 pictures fill three blocks; the one sought is in the last.
  std::vector<FgiImage> images;
  for (int i = 0; i < 70; ++i) images.push_back(Runs("PIC" + std::to_string(i), kFgiByteRuns, 1, {7, 1}));
  images.push_back(Runs("LONGNAME.PCXZ", kFgiPcx, 0, SmallPcx()));
  ASSERT_NE(Open(BuildFgiFile(images)), 0);

  platform::MoveTo(5, 5);
  EXPECT_EQ(fgi_showpcx("longname.pcx", 3, handle_), 0);  // 13th character dropped
  EXPECT_EQ(test_support::Pixel(5, 5), 1);
  EXPECT_EQ(test_support::Pixel(6, 6), 4);

  // A name absent from every block walks all three and comes back -2; the cache then holds
  // the last block, so the next lookup reads the first block again.
  const uint64_t before = image_library_for_test::BlockReads();
  EXPECT_EQ(fgi_display("nothing", 3, handle_), kFgiNoSuchName);
  EXPECT_EQ(image_library_for_test::BlockReads() - before, 3u);
  EXPECT_EQ(fgi_display("pic3", 3, handle_), 0);
  EXPECT_EQ(image_library_for_test::BlockReads() - before, 4u);
  EXPECT_EQ(fgi_display("pic4", 3, handle_), 0);  // first block cached: no read
  EXPECT_EQ(image_library_for_test::BlockReads() - before, 4u);
}

TEST_F(ImageLibraryTest, PcxCallsRefuseOtherTypesAndDrawNothing) {
  std::vector<FgiImage> images = {Runs("ANIM.GIF", kFgiGif, 0, {'G', 'I', 'F'}),
                                  Runs("RUNS", kFgiByteRuns, 4, {5, 6}), Runs("ODD", 9, 0, {1, 2})};
  ASSERT_NE(Open(BuildFgiFile(images)), 0);
  platform::MoveTo(0, 10);
  EXPECT_EQ(fgi_loadpcx("anim.gif", 3, handle_), kFgiWrongType);
  EXPECT_EQ(fgi_showpcx("runs", 3, handle_), kFgiWrongType);
  EXPECT_EQ(fgi_display("odd", 3, handle_), kFgiWrongType);
  EXPECT_EQ(Row(10, 0, 3), "....");
  EXPECT_EQ(fgi_display("nope", 3, 99), kFgiReadFailed);
}

TEST_F(ImageLibraryTest, RunLengthPicturesFillRowsUpwardsFromTheCursor) {
  std::vector<FgiImage> images = {
      Runs("BYTES", kFgiByteRuns, 4, {5, 6, 0, 0, 9, 2}),  // a run of 0 moves nothing
      Runs("NIBBLES", kFgiNibbleRuns, 3, {0x3A, 2, 0, 0x12, 1, 2}),
      Runs("NOWIDTH", kFgiByteRuns, 0, {5, 6}),
  };
  ASSERT_NE(Open(BuildFgiFile(images)), 0);
  platform::SetColor(7);
  platform::MoveTo(10, 20);
  EXPECT_EQ(fgi_display("bytes", 3, handle_), 0);
  EXPECT_EQ(Row(20, 9, 14), ".5555.");
  EXPECT_EQ(Row(19, 9, 14), ".5599.");
  EXPECT_EQ(Row(18, 9, 14), "......");
  // The cursor and the drawing colour are as they were.
  EXPECT_EQ(platform::GetCursor().x, 10);
  EXPECT_EQ(platform::GetCursor().y, 20);
  EXPECT_EQ(platform::GetColor(), 7);

  platform::MoveTo(30, 20);
  EXPECT_EQ(fgi_display("nibbles", 3, handle_), 0);
  EXPECT_EQ(Row(20, 30, 32), "331");
  EXPECT_EQ(Row(19, 30, 32), "22.");

  EXPECT_EQ(fgi_display("nowidth", 3, handle_), kFgiWrongType);
}

TEST_F(ImageLibraryTest, ALoopingChainOrABlockWithoutALinkEndsTheWalk) {
  FgiEntry entry;
  FgiNameKey("B", entry.name);
  auto slot = [](std::vector<uint8_t>& file, int block, int s) { return file.data() + block * kFgiBlockBytes + s * kFgiSlotBytes; };

  // Block 0 links to block 1, which links to itself.
  std::vector<uint8_t> looping(2 * kFgiBlockBytes, 0);
  EncodeFgiEntry(entry, slot(looping, 0, 0));
  EncodeFgiLink(kFgiBlockBytes, slot(looping, 0, 1));
  EncodeFgiEntry(entry, slot(looping, 1, 0));
  EncodeFgiLink(kFgiBlockBytes, slot(looping, 1, 1));
  ASSERT_NE(Open(looping), 0);
  EXPECT_EQ(fgi_display("absent", 3, handle_), kFgiNoSuchName);
  CloseImageLibrary(handle_);

  // 33 picture slots and no link.
  std::vector<uint8_t> unlinked(kFgiBlockBytes, 0);
  for (int s = 0; s < kFgiSlotsPerBlock; ++s) EncodeFgiEntry(entry, slot(unlinked, 0, s));
  ASSERT_NE(Open(unlinked), 0);
  EXPECT_EQ(fgi_display("absent", 3, handle_), kFgiNoSuchName);
  CloseImageLibrary(handle_);

  // A link past the end of the file is a failed read.
  std::vector<uint8_t> dangling(kFgiBlockBytes, 0);
  EncodeFgiLink(5000, slot(dangling, 0, 0));
  ASSERT_NE(Open(dangling), 0);
  EXPECT_EQ(fgi_display("absent", 3, handle_), kFgiReadFailed);
}

TEST_F(ImageLibraryTest, OpeningNeedsAWholeFirstBlock) {
  EXPECT_EQ(Open(std::vector<uint8_t>(kFgiBlockBytes - 1, 0)), 0);
  EXPECT_EQ(OpenImageLibrary("absent.fgi"), 0);
}

}  // namespace
