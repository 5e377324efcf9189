// A headless input script of any text: parsed into steps or refused with the line named.
#include <string>
#include <vector>

#include "fuzz_file.h"
#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CatchFatalEnds();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<platform::headless::ScriptStep> steps;
  std::string error;
  if (!platform::headless::ParseScript(text, steps, error) && error.rfind("line ", 0) != 0) std::abort();
  return 0;
}
