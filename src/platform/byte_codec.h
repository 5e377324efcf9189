/*
 * Reads beyond the end of the span give 0 instead of failing, so a caller that must tell damage
 * from a real zero checks lengths itself. PutLe16 and PutLe32 append, while SetLe16 and SetLe32
 * overwrite bytes that must already exist.
 */
#pragma once
// Little-endian fields of the published picture formats, read from bounded byte spans.
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

inline uint16_t Le16(std::span<const uint8_t> d, size_t at) {
  return at + 2 <= d.size() ? static_cast<uint16_t>(d[at] | d[at + 1] << 8) : 0;
}
inline uint32_t Le32(std::span<const uint8_t> d, size_t at) {
  // Bytes 78 56 34 12 give 0x5678 | 0x1234 << 16 = 0x12345678.
  return at + 4 <= d.size() ? static_cast<uint32_t>(Le16(d, at) | Le16(d, at + 2) << 16) : 0;
}
inline void PutLe16(std::vector<uint8_t>& out, unsigned v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  PutLe16(out, v & 0xFFFF);
  PutLe16(out, v >> 16);
}
inline void SetLe16(std::vector<uint8_t>& out, size_t at, unsigned v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void SetLe32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  SetLe16(out, at, v & 0xFFFF);
  SetLe16(out, at + 2, v >> 16);
}

}  // namespace platform
