// A message file of any bytes, read at every offset and past its end.
#include "fuzz_file.h"
#include "services/message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInputFile("fuzz.msg", data, size);
  Message file("fuzz");
  for (long offset = -1; offset <= static_cast<long>(size) + 2 && offset < 300; ++offset) {
    if (file.Get(offset).size() > 255) std::abort();
  }
  return 0;
}
