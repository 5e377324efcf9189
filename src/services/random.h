#pragma once
// The game's one random generator. E-mail games carry its seed, so both machines must draw
// the very same numbers: a 64-bit linear congruential state, multiplier 0x15A4'00004E35,
// increment 1, each draw giving bits 32..62 of the new state.
#include <cstdint>
#include <vector>

// Seeding sets the low 32 bits of the state to the seed and the high 32 bits to 0.
void SeedRandom(int32_t seed);
// The next draw, 0 .. 2^31-1.
int32_t lrand();
// lrand() modulo n (n > 0).
int32_t RandomMod(int32_t n);
// A die of n faces: lrand() modulo n, plus 1.
int32_t Die(int32_t n);

namespace random_for_test {
// The next draws come from `values` in order; then the generator goes on from its state.
void Script(std::vector<int32_t> values);
// Draws made since the last seed or script (scripted ones included).
uint64_t DrawCount();
}  // namespace random_for_test
