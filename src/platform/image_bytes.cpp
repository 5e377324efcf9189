/*
 * Reads a picture's bytes in full or not at all: the whole-file reader passes the file's size on
 * as the budget, which is checked before the buffer grows.
 */
#include "platform/image_bytes.h"

#include "platform/host_files.h"

namespace platform {

bool ReadImageBytes(std::FILE* file, long budget, std::vector<uint8_t>& out) {
  out.clear();
  if (!file || budget < 0 || budget > kMaxImageBytes) return false;
  out.resize(static_cast<size_t>(budget));
  // A budget of 0 skips the read and succeeds with out empty.
  if (budget > 0 && std::fread(out.data(), 1, out.size(), file) != out.size()) {
    out.clear();
    return false;
  }
  return true;
}

bool ReadImageFile(const std::string& dosName, std::vector<uint8_t>& out) {
  out.clear();
  const long size = FileSize(dosName);
  if (size < 0) return false;
  std::FILE* file = OpenFile(dosName, "rb");
  if (!file) return false;
  const bool ok = ReadImageBytes(file, size, out);
  std::fclose(file);
  return ok;
}

}  // namespace platform
