#include "platform/gif.h"

namespace platform {

int GifDecode(std::span<const uint8_t>, int, const Surface&) { return kImageUnsupported; }

int GifDisplay(std::FILE* file, long budget, int options) {
  std::vector<uint8_t> bytes;
  if (!ReadImageBytes(file, budget, bytes)) return kImageReadError;
  return GifDecode(bytes, options, Target());
}

}  // namespace platform
