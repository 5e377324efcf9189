/*
 * Seeds the generator once and prints its draws one to a line; a negative count is a usage error,
 * zero prints nothing.
 */
#include <cstdio>

#include "commands.h"
#include "services/random.h"

int RunDraws(const SimArgs& args) {
  long long seed = 0, draws = 0;
  if (!FlagNumber(args, "--seed", seed) || !FlagNumber(args, "--draws", draws) || draws < 0) {
    std::fputs("usage: tolm-sim --seed S --draws N\n", stderr);
    return 2;
  }
  SeedRandom(static_cast<int32_t>(seed));
  for (long long i = 0; i < draws; ++i) std::printf("%d\n", lrand());
  return 0;
}
