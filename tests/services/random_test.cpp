#include "services/random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Draws worked out from the generator's definition (state = state x 0x15A400004E35 + 1 mod 2^64,
// result bits 32..62), independently of the implementation.
struct Vector {
  int32_t seed;
  int32_t first[4];
};

TEST(Random, MatchesTheDefinition) {
  const Vector cases[] = {
      {1, {5540, 221838220, 695693412, 1410949376}},
      {0, {0, 5540, 221838220, 695693412}},
      {-1, {14480, 179013300, 1975543360, 1172946425}},
      {12345, {68391300, 482790092, 218732710, 77805671}},
  };
  for (const Vector& v : cases) {
    SeedRandom(v.seed);
    for (int32_t expected : v.first) EXPECT_EQ(lrand(), expected) << "seed " << v.seed;
  }
}

TEST(Random, SameSeedGivesTheSameDraws) {
  SeedRandom(77);
  int32_t first[100];
  for (int32_t& value : first) {
    value = lrand();
    ASSERT_GE(value, 0);
  }
  SeedRandom(77);
  for (int32_t value : first) EXPECT_EQ(lrand(), value);
}

TEST(Random, DiceAndScripts) {
  random_for_test::Script({0, 5, 11, 12});
  EXPECT_EQ(Die(6), 1);
  EXPECT_EQ(Die(6), 6);
  EXPECT_EQ(RandomMod(6), 5);
  EXPECT_EQ(RandomMod(6), 0);
  EXPECT_EQ(random_for_test::DrawCount(), 4u);
  // Past the script the generator goes on from its state.
  SeedRandom(1);
  random_for_test::Script({3});
  EXPECT_EQ(lrand(), 3);
  EXPECT_EQ(lrand(), 5540);
}

}  // namespace
