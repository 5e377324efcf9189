/*
 * Computes both checksums a byte at a time from 256-entry tables filled at program start. CRC-16
 * runs from the top bit down and CRC-32 from the lowest bit up, so their shifts and table indexes
 * go opposite ways.
 */
#include "platform/serial/crc.h"

#include <array>

namespace serial {
namespace {

std::array<uint16_t, 256> MakeCrc16() {
  std::array<uint16_t, 256> t{};
  for (int i = 0; i < 256; ++i) {
    uint16_t c = static_cast<uint16_t>(i << 8);
    // Entry 1 starts as 0x0100, reaches 0x8000 after seven shifts and ends as 0x1021.
    for (int k = 0; k < 8; ++k) c = static_cast<uint16_t>(c & 0x8000 ? (c << 1) ^ 0x1021 : c << 1);
    t[static_cast<size_t>(i)] = c;
  }
  return t;
}

std::array<uint32_t, 256> MakeCrc32() {
  std::array<uint32_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = c & 1 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    t[i] = c;
  }
  return t;
}

const std::array<uint16_t, 256> kCrc16 = MakeCrc16();
const std::array<uint32_t, 256> kCrc32 = MakeCrc32();

}  // namespace

uint16_t Crc16Update(uint16_t crc, uint8_t byte) {
  return static_cast<uint16_t>(kCrc16[static_cast<size_t>((crc >> 8) ^ byte)] ^ (crc << 8));
}

uint32_t Crc32Update(uint32_t crc, uint8_t byte) { return kCrc32[(crc ^ byte) & 0xFF] ^ (crc >> 8); }

}  // namespace serial
