// Damaged pictures of every format: each decoder answers with a result code and never reads or
// writes outside its bytes or its target (the sanitizer build checks the second half).
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/gif.h"
#include "platform/pcx.h"

using namespace platform;

namespace {

class Hostile : public platform_test::Headless {};

std::vector<uint8_t> SmallPicture() {
  std::vector<uint8_t> p(23 * 17);
  for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>((i * 7) ^ (i >> 3));
  return p;
}

// Every tenth byte set to a few telling values, and the file cut there as well.
template <typename Decode>
void Mangle(const std::vector<uint8_t>& good, Decode decode) {
  std::vector<uint8_t> target(9 * 7, 0);
  const Surface s{target.data(), 9, 7};
  for (size_t at = 0; at < good.size(); at += 10) {
    for (const int v : {0x00, 0x01, 0x7F, 0xC0, 0xFF}) {
      auto bad = good;
      bad[at] = static_cast<uint8_t>(v);
      const int r1 = decode(bad, s);
      bad.resize(at);
      const int r2 = decode(bad, s);
      ASSERT_TRUE(r1 <= 0 && r1 >= kImageNoRoom && r2 <= 0 && r2 >= kImageNoRoom) << at;
    }
  }
}

TEST_F(Hostile, DamagedPcxAndGifGiveCodesOnly) {
  const std::vector<uint8_t> pal(768, 9);
  const auto pcx = PcxEncode(SmallPicture().data(), 23, 17, pal.data());
  Mangle(pcx, [](const std::vector<uint8_t>& d, const Surface& s) { return PcxDecode(d, kAtCursor, s); });
  // The 2x2 GIF of gif_test.cpp, stretched to claim 30x30 so that codes overrun the picture.
  const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 30, 0, 30, 0, 0x80, 0, 0,
                                    0, 0, 0, 63, 63, 63, 0x21, 0xF9, 4, 0, 0, 0, 0, 0,
                                    0x2C, 0, 0, 0, 0, 30, 0, 30, 0, 0x40, 2, 3, 0x8C, 0x14, 0x05, 0, 0x3B};
  Mangle(gif, [](const std::vector<uint8_t>& d, const Surface& s) { return GifDecode(d, 0, s); });
}

}  // namespace
