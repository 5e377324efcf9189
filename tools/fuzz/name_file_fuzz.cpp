// A name file of any bytes, read at every offset.
#include "fuzz_file.h"
#include "services/name_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name = FuzzInputFile("fuzz.nam", data, size);
  std::FILE* f = std::fopen(name.c_str(), "rb");
  for (size_t offset = 0; offset <= size && offset < 64; ++offset) {
    std::fseek(f, static_cast<long>(offset), SEEK_SET);
    std::string entry;
    if (ReadNameEntry(f, entry) && entry.size() > kMaxNameEntry) std::abort();
  }
  std::fclose(f);
  return 0;
}
