/*
 * Gives out random numbers from one 64-bit state shared by all callers, so one extra draw shifts
 * those that follow. Scripted values are used up first and leave the state untouched.
 */
#include "services/random.h"

#include <deque>

namespace {
constexpr uint64_t kMultiplier = (uint64_t{0x15A4} << 32) | 0x4E35;
uint64_t state = 0;
std::deque<int32_t> scripted;
uint64_t draws = 0;
}  // namespace

void SeedRandom(int32_t seed) {
  state = static_cast<uint32_t>(seed);
  scripted.clear();
  draws = 0;
}

int32_t lrand() {
  ++draws;
  if (!scripted.empty()) {
    int32_t v = scripted.front();
    scripted.pop_front();
    return v;
  }
  state = state * kMultiplier + 1;
  // Seed 0 makes the state 1, so the first draw is 0.
  return static_cast<int32_t>((state >> 32) & 0x7FFFFFFF);
}

int32_t RandomMod(int32_t n) { return lrand() % n; }

int32_t Die(int32_t n) { return lrand() % n + 1; }

namespace random_for_test {
void Script(std::vector<int32_t> values) {
  scripted.assign(values.begin(), values.end());
  draws = 0;
}
uint64_t DrawCount() { return draws; }
}  // namespace random_for_test
