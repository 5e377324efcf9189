/*
 * Saves the screen as an RGB PNG without compressing it. SavePng gets the screen as RGB bytes,
 * PngEncodeRgb wraps them in stored blocks and checksums, and Chunk frames each part of the file.
 * The finished bytes then replace the target file.
 */
#include "platform/png.h"

#include <array>

#include "platform/host_files.h"
#include "platform/present.h"
#include "platform/video.h"

namespace platform {
namespace {

// Table-driven CRC-32 that returns the running value; the caller applies the final inversion, as
// Chunk does.
uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFFu) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  PutBe32(out, static_cast<uint32_t>(body.size()));
  // Marked after the length field, because the checksum covers the type and body but not the
  // length.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  PutBe32(out, Crc(out.data() + start, out.size() - start) ^ 0xFFFFFFFFu);
}

}  // namespace

std::vector<uint8_t> PngEncodeRgb(const uint8_t* rgb, int width, int height) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBe32(header, static_cast<uint32_t>(width));
  PutBe32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  Chunk(out, "IHDR", header);
  // The rows, each after filter byte 0, in stored deflate blocks inside a zlib stream.
  std::vector<uint8_t> raw;
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  raw.reserve((rowBytes + 1) * height);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgb + y * rowBytes, rgb + (y + 1) * rowBytes);
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  // The test for at == 0 lets even empty data produce one block, since a deflate stream needs a
  // final one.
  for (size_t at = 0; at < raw.size() || at == 0;) {
    // A stored block's length has 16 bits. 70000 bytes become blocks of 65535 and 4465, and just
    // the second is flagged as last.
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    const bool last = at + n >= raw.size();
    z.push_back(last ? 1 : 0);
    // The length goes low byte first, followed by its complement, unlike the big-endian numbers
    // elsewhere in the file.
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
    at += n;
    if (last) break;
  }
  // Adler-32, which closes the zlib stream, is taken over the raw rows with their filter bytes,
  // not over the block headers.
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  PutBe32(z, b << 16 | a);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

int SavePng(const std::string& dosName) {
  const std::vector<uint8_t> rgb = ScreenToRgb();
  const std::vector<uint8_t> bytes = PngEncodeRgb(rgb.data(), kScreenWidth, kScreenHeight);
  return ReplaceFile(dosName, bytes) ? 0 : -1;
}

}  // namespace platform
