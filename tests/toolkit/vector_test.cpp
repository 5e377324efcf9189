/*
 * Checks the containers at their limits: bit sets whose size is not a multiple of eight, a stack
 * that outgrows its first allocation, and indexes past the end. bitVector absorbs such input
 * quietly, while vStack and vector end the process, so those cases go through EXPECT_EXIT, which
 * runs them in a child process and leaves the test program alive.
 */
#include "toolkit/vector.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(BitVector, BitsAndBytesOutOfRangeAreIgnored) {
  // Ten bits round up to two bytes; byte 1 holds bits 8 and 9, so bit 9 alone reads as 0x02.
  bitVector bits(10);
  EXPECT_EQ(bits.byteCount(), 2u);
  bits.Set(9);
  EXPECT_EQ(bits.GetByte(1), 0x02);
  bits.Set(10);
  EXPECT_EQ(bits.Test(10), 0);
  EXPECT_EQ(bits.GetByte(1), 0x02);
  EXPECT_EQ(bits.GetByte(2), 0);
  bits.SetByte(2, 0xFF);
  EXPECT_EQ(bits.GetByte(2), 0);
  bits.Toggle(9);
  EXPECT_EQ(bits.Any(), 0);
}

TEST(BitVector, BitsPastTheSizeStayClearSoEqualSetsHaveEqualBytes) {
  bitVector a(10), b(10);
  a.SetByte(1, 0xFF);  // only bits 8 and 9 exist in byte 1
  b.Set(8);
  b.Set(9);
  EXPECT_EQ(a.GetByte(1), 0x03);
  EXPECT_EQ(a.Equals(b), 1);
  const unsigned char raw[] = {0x00, 0xFE};
  bitVector c(10, raw);
  EXPECT_EQ(c.GetByte(1), 0x02);
}

TEST(BitVector, RangesClampToTheSize) {
  bitVector other(16), target(16);
  for (uint32_t i = 0; i < 16; ++i) other.Set(i);
  // A range whose start lies past its end is empty: 9 to 4 copies nothing, and the ends are not
  // swapped.
  target.OrRange(other, 9, 4);
  EXPECT_EQ(target.Any(), 0);
  // The end of 1000 is cut to the size of the set, so bits 3 through 15 are copied.
  target.OrRange(other, 3, 1000);
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(target.Test(i), i >= 3 ? 1 : 0) << i;
  EXPECT_EQ(target.AnyInRange(0, 2), 0);
  EXPECT_EQ(target.AnyInRange(15, 4000), 1);

  bitVector empty(0);
  empty.OrRange(other, 0, 1000);
  EXPECT_EQ(empty.AnyInRange(0, 1000), 0);
  // A smaller other reads as clear past its end.
  bitVector small(4), wide(16);
  small.Set(3);
  wide.OrRange(small, 0, 15);
  EXPECT_EQ(wide.GetByte(0), 0x08);
  EXPECT_EQ(wide.GetByte(1), 0x00);
}

TEST(BitVector, SetOperationsNeedTheSameSize) {
  bitVector a(16), b(24), c(16);
  a.Set(1);
  b.Set(2);
  a.Union(b);
  EXPECT_EQ(a.GetByte(0), 0x02);
  EXPECT_EQ(a.Contains(b), 0);

  c.Set(1);
  c.Set(5);
  a.Union(c);
  EXPECT_EQ(a.GetByte(0), 0x22);
  EXPECT_EQ(a.Contains(c), 1);
  bitVector d(16);
  d.Set(5);
  a.Difference(d);
  EXPECT_EQ(a.GetByte(0), 0x02);
  a.Intersection(c);
  EXPECT_EQ(a.GetByte(0), 0x02);

  bitVector shortSet(8);
  shortSet.SetByte(0, 0x81);
  bitVector longSet(16);
  longSet.SetByte(1, 0x7F);
  // Assign takes a smaller source, where Union leaves the target alone: the one source byte
  // replaces byte 0, while byte 1 and the size of 16 stay.
  longSet.Assign(shortSet);
  EXPECT_EQ(longSet.count(), 16u);
  EXPECT_EQ(longSet.GetByte(0), 0x81);
  EXPECT_EQ(longSet.GetByte(1), 0x7F);
}

TEST(VStack, GrowsByFiveKeepingItsElements) {
  vStack<int> stack(5);
  // The sixth push finds the capacity of 5 used up and raises it to 10. peek counts from the
  // bottom: peek(0) is 0, peek(5) is 50.
  for (int i = 0; i < 6; ++i) stack.push(i * 10);
  EXPECT_EQ(stack.capacity(), 10u);
  EXPECT_EQ(stack.count(), 6u);
  for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(stack.peek(i), static_cast<int>(i) * 10);
  EXPECT_EQ(stack.top(), 50);
  EXPECT_EQ(stack.pop(), 50);
  EXPECT_EQ(stack.count(), 5u);
  stack.clear();
  EXPECT_TRUE(stack.isEmpty());
  EXPECT_EQ(stack.capacity(), 10u);  // never shrinks
}

TEST(VStackDeathTest, MisuseEndsTheProgramWithItsText) {
  vStack<int> stack(3);
  for (int i = 0; i < 3; ++i) stack.push(i);
  // Three pushes make 0 to 2 the valid indexes. The expected text is a regular expression, hence
  // the escaped asterisk.
  EXPECT_EXIT(stack.peek(3), testing::ExitedWithCode(1), "\\* ERROR: vStack peek: Index 3 is out of range\n");
  vStack<int> empty(3);
  EXPECT_EXIT(empty.pop(), testing::ExitedWithCode(1), "\\* ERROR: vStack pop: Stack is empty\n");
  EXPECT_EXIT(empty.top(), testing::ExitedWithCode(1), "\\* ERROR: vStack top: Stack is empty\n");
}

TEST(VectorDeathTest, IndexIsCheckedInEveryBuild) {
  vector<unsigned char> bytes(4, 7);
  EXPECT_EQ(bytes[3], 7);
  EXPECT_EXIT(bytes[4], testing::ExitedWithCode(3), "Assertion failed: index < size");
}

TEST(Vector, NewElementsAreClearAndResizeKeepsThePrefix) {
  vector<int> values(3);
  EXPECT_EQ(values[0], 0);
  values[0] = 4;
  values[2] = 9;
  // The second argument fills just the added elements, 3 and 4.
  EXPECT_EQ(values.resize(5, 1), 5u);
  EXPECT_EQ(values[0], 4);
  EXPECT_EQ(values[2], 9);
  EXPECT_EQ(values[4], 1);
  values.resize(1);
  EXPECT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0], 4);
}

}  // namespace
