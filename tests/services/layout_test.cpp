// The byte layouts of the services' files, pinned byte for byte.
#include <gtest/gtest.h>

#include <vector>

#include "services/fgi_format.h"
#include "services/font_file.h"

namespace {

TEST(LayoutTest, ImageLibrarySlotsAndLinks) {
  FgiEntry entry;
  FgiNameKey("box.pcx", entry.name);
  // Each byte of the numbers is different, so a swapped field or byte order shows at once.
  // 0x04030201 must be stored low byte first as 1, 2, 3, 4, directly after the 12 name bytes,
  // which are padded with zeros.
  entry.offset = 0x04030201;
  entry.length = 0x08070605;
  entry.type = kFgiNibbleRuns;
  entry.width = 0x0A09;
  uint8_t slot[kFgiSlotBytes];
  EncodeFgiEntry(entry, slot);
  const std::vector<uint8_t> expected = {'B', 'O', 'X', '.', 'P', 'C', 'X', 0, 0, 0, 0, 0,
                                         1,   2,   3,   4,   5,   6,   7,   8, 4, 0, 9, 10};
  EXPECT_EQ(std::vector<uint8_t>(slot, slot + kFgiSlotBytes), expected);
  EncodeFgiLink(0x0318, slot);
  EXPECT_EQ(slot[0], 0xFF);
  EXPECT_EQ(slot[12], 0x18);
  EXPECT_EQ(slot[13], 0x03);

  // Two pictures: one block, the link after them, the data after the block.
  const std::vector<uint8_t> file =
      BuildFgiFile({{"A", kFgiByteRuns, 2, {1, 2}}, {"B", kFgiPcx, 0, {3}}});
  // The 3 extra bytes are the two of "A" and the one of "B", so B's data starts 2 bytes past the
  // block.
  ASSERT_EQ(file.size(), static_cast<size_t>(kFgiBlockBytes + 3));
  EXPECT_EQ(DecodeFgiEntry(file.data()).offset, static_cast<uint32_t>(kFgiBlockBytes));
  EXPECT_EQ(DecodeFgiEntry(file.data() + kFgiSlotBytes).offset, static_cast<uint32_t>(kFgiBlockBytes + 2));
  EXPECT_TRUE(IsFgiLink(file.data() + 2 * kFgiSlotBytes));
  EXPECT_EQ(FgiLinkTarget(file.data() + 2 * kFgiSlotBytes), 0u);
  EXPECT_EQ(file[kFgiBlockBytes + 2], 3);
}

TEST(LayoutTest, FontFileFieldsSitAtTheirOffsets) {
  FontFileData font;
  font.a = 2;
  font.b = 3;
  // '!' is glyph 1, so it takes index 1 of each 96-entry table: widths start at byte 2, heights at
  // 2 + 96 = 98 and cells at 98 + 96 = 194, where glyph 1 begins 6 bytes in.
  font.widths[1] = 7;   // '!'
  font.heights[1] = 2;
  font.cells.assign(kFontGlyphs * 6, 0);
  font.cells[6] = 0xFE;  // the first row of '!'
  const std::vector<uint8_t> bytes = EncodeFontFile(font);
  ASSERT_EQ(bytes.size(), 2u + 96u * (6 + 2));
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[1], 3);
  EXPECT_EQ(bytes[2 + 1], 7);
  EXPECT_EQ(bytes[98 + 1], 2);
  EXPECT_EQ(bytes[194 + 6], 0xFE);
}

}  // namespace
