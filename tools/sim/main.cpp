// tolm-sim: a developer's window onto the game's rules without a display.
//   tolm-sim --seed S --draws N   prints the first N draws of the generator seeded with S
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "services/random.h"

namespace {

int Usage() {
  std::fputs("usage: tolm-sim --seed S --draws N\n", stderr);
  return 2;
}

bool ParseNumber(const char* text, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text, &end, 10);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  long long seed = 0, draws = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    long long* target = arg == "--seed" ? &seed : arg == "--draws" ? &draws : nullptr;
    if (!target || !ParseNumber(argv[++i], *target)) return Usage();
  }
  if (draws < 0) return Usage();
  SeedRandom(static_cast<int32_t>(seed));
  for (long long i = 0; i < draws; ++i) std::printf("%d\n", lrand());
  return 0;
}
