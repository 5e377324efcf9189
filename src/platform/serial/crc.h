#pragma once
// The two checksums of ZModem frames: CRC-16 (polynomial 0x1021, start 0, as XMODEM) and
// CRC-32 (the reflected 0xEDB88320 of Ethernet and zip, start and final inversion).
#include <cstddef>
#include <cstdint>

namespace serial {

uint16_t Crc16Update(uint16_t crc, uint8_t byte);
uint32_t Crc32Update(uint32_t crc, uint8_t byte);  // on the running, not yet inverted value

inline uint16_t Crc16(const uint8_t* p, size_t n, uint16_t crc = 0) {
  for (size_t i = 0; i < n; ++i) crc = Crc16Update(crc, p[i]);
  return crc;
}
inline uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) crc = Crc32Update(crc, p[i]);
  return ~crc;
}

}  // namespace serial
